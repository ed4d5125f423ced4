/*
 * Reads a whole response file without writing anything and gathers what a later conversion has to
 * know beforehand. PRESCAN_RESPONSE_FILE pulls the entries one by one and hands values and groups
 * to take_note, which either marks the file as one of the previous level or stores the entry in
 * the Prescan. A repeated single value replaces the one before it, while keyboard names and given
 * settings add up.
 */
#include "migrate/prescan.h"

#include "base/text.h"
#include "groups/keywords.h"
#include "migrate/old_keywords.h"
#include "response/response_reader.h"

namespace tellurin::migration {
namespace {

// A known keyword can still be old by its value, so those two cases look at the value; a name
// unknown today is old only if the table of old keywords has it.
bool is_of_previous_level(KeywordId id, const ResponseEntry& entry) {
    switch (id) {
    case KeywordId::ModelConfig: return is_old_model_name(entry.value);
    case KeywordId::StopCommunications: return entry.value == old_stop_value;
    case KeywordId::Unknown: return find_old_keyword(entry.name) != nullptr;
    default: return false;
    }
}

/// Only the keyboards are looked into.
bool passes_over(std::string_view group_name) {
    const KeywordId id = LOOKUP_KEYWORD(group_name);
    return id != KeywordId::AtKeyboard && id != KeywordId::EnhancedKeyboard;
}

void collect_names(const ResponseReader& reader, GroupCursor items, KeyboardList& keyboards) {
    while (const auto item = reader.RSP_NEXT_SUBKEYWORD(items)) {
        if (item->kind == EntryKind::Value && equals_ignoring_case(item->name, "NAME")) keyboards.define(item->value);
    }
}

void take_note(Prescan& scan, const ResponseReader& reader, const ResponseEntry& entry) {
    const KeywordId id = LOOKUP_KEYWORD(entry.name);
    // An old entry sets the flag and nothing more, so an old model name does not end up in
    // model_configuration.
    if (is_of_previous_level(id, entry)) {
        scan.needs_migration = true;
        return;
    }
    // Given at all, even empty, it is the file's own say, and no old workstation value stands in for it.
    if (is_text_setting(id)) scan.given_settings.insert(id);
    if (entry.value.empty()) return;  // The parser passes over it too.
    switch (id) {
    case KeywordId::ModelConfig: scan.model_configuration = entry.value; break;
    case KeywordId::UserConfig: scan.user_configuration = entry.value; break;
    case KeywordId::UpdateType:
        scan.update_type = entry.value;
        scan.update_type_line = entry.number;
        // Taken while this entry is the current one, as the reader moves on through the included
        // files.
        scan.update_type_file = reader.RSP_CURRENT_FILE();
        break;
    case KeywordId::AtKeyboard: collect_names(reader, entry.items, scan.at_keyboards); break;
    case KeywordId::EnhancedKeyboard: collect_names(reader, entry.items, scan.enhanced_keyboards); break;
    default: break;
    }
}

}  // namespace

std::optional<Prescan> PRESCAN_RESPONSE_FILE(std::string_view file, std::string refused_drives) {
    ResponseReader reader(
        {.report_syntax_errors = false, .refused_drives = std::move(refused_drives), .passes_over = passes_over});
    if (!reader.RSP_OPEN(file)) return std::nullopt;
    Prescan scan;
    while (const auto entry = reader.RSP_NEXT_KEYWORD()) {
        if (entry->kind == EntryKind::Value || entry->kind == EntryKind::Group) take_note(scan, reader, *entry);
    }
    // The loop ends in the same way after a read error, so a half-filled scan has to be turned
    // away here.
    if (reader.failed()) return std::nullopt;
    return scan;
}

}  // namespace tellurin::migration
