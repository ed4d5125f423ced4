#include "migrate/prescan.h"

#include <algorithm>

#include "base/text.h"
#include "driver/response_reader.h"
#include "groups/keywords.h"

namespace tellurin {

namespace {

/// The keywords that only the previous level has.
constexpr std::string_view old_keywords[] = {"DEFINE_CONNECTION_NETWORK",
                                             "DEFINE_COS",
                                             "DEFINE_CPIC_SIDE_INFO",
                                             "DEFINE_DEFAULTS",
                                             "DEFINE_LOCAL_CP",
                                             "DEFINE_LOCAL_LU",
                                             "DEFINE_LOGICAL_LINK",
                                             "DEFINE_MODE",
                                             "DEFINE_PARTNER_LU",
                                             "DEFINE_PARTNER_LU_LOCATION",
                                             "DEFINE_TP",
                                             "DFTCONNECT",
                                             "DFTSESSION",
                                             "GWH",
                                             "GWW",
                                             "LDLC",
                                             "SDLC",
                                             "SNACONNECT",
                                             "SNASESSION",
                                             "START_ATTACH_MANAGER",
                                             "TLINSTALLACDI",
                                             "TLINSTALLACDIREDIR",
                                             "TLINSTALLAPI",
                                             "TLINSTALLCONFIGFILES",
                                             "TLINSTALLCONFIGSERVICES",
                                             "TLINSTALLUTILITIES",
                                             "TLNETBIOSNAME",
                                             "WKST"};
static_assert(std::is_sorted(std::begin(old_keywords), std::end(old_keywords)));

bool is_of_previous_level(KeywordId id, const ResponseEntry& entry) {
    switch (id) {
    case KeywordId::ModelConfig:
        return equals_ignoring_case(entry.value, "*DEFAULT") || equals_ignoring_case(entry.value, "*CURRENT");
    case KeywordId::StopCommunications: return entry.value == "2";
    default: return std::binary_search(std::begin(old_keywords), std::end(old_keywords), to_upper(entry.name));
    }
}

void collect_names(const ResponseReader& reader, GroupCursor items, std::set<std::string>& names) {
    while (const auto item = reader.RSP_NEXT_SUBKEYWORD(items)) {
        if (item->kind == EntryKind::Value && equals_ignoring_case(item->name, "NAME")) names.insert(item->value);
    }
}

void take_note(Prescan& scan, const ResponseReader& reader, const ResponseEntry& entry) {
    const KeywordId id = LOOKUP_KEYWORD(entry.name);
    if (is_of_previous_level(id, entry)) {
        if (!scan.first_old_keyword) scan.first_old_keyword = entry.name;
        return;
    }
    if (is_text_setting(id)) scan.given_settings.insert(id);
    switch (id) {
    case KeywordId::ModelConfig: scan.model_configuration = entry.value; break;
    case KeywordId::UserConfig: scan.user_configuration = entry.value; break;
    case KeywordId::UpdateType: scan.update_type = entry.value; break;
    case KeywordId::AtKeyboard: collect_names(reader, entry.items, scan.at_keyboards); break;
    case KeywordId::EnhancedKeyboard: collect_names(reader, entry.items, scan.enhanced_keyboards); break;
    default: break;
    }
}

}  // namespace

std::optional<Prescan> PRESCAN_RESPONSE_FILE(std::string_view file, std::string refused_drives) {
    ResponseReader reader({.report_syntax_errors = false, .refused_drives = std::move(refused_drives)});
    if (!reader.RSP_OPEN(file)) return std::nullopt;
    Prescan scan;
    while (const auto entry = reader.RSP_NEXT_KEYWORD()) {
        if (entry->kind == EntryKind::Value || entry->kind == EntryKind::Group) take_note(scan, reader, *entry);
    }
    if (reader.failed()) return std::nullopt;
    return scan;
}

}  // namespace tellurin
