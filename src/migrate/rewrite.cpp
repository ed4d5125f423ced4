/*
 * Carries a response file over to the current level in one pass. Rewriter takes entry after entry,
 * copies comments, and looks the other names up first among the old keywords and then among the
 * current ones. An old keyword is dropped with a warning, written at once through state.out, or
 * kept in a member or in the state until the last line has been read. Converters take the line for
 * their messages from findings_.place, which is therefore set before each translation.
 */
#include "migrate/rewrite.h"

#include <utility>

#include "base/dbcs.h"
#include "base/text.h"
#include "groups/keywords.h"
#include "migrate/gateway.h"
#include "migrate/group_copy.h"
#include "migrate/old_keywords.h"
#include "migrate/old_values.h"
#include "migrate/sessions.h"
#include "response/response_syntax.h"

namespace tellurin::migration {
namespace {

class Rewriter {
public:
    Rewriter(MIGRATION_STATE& state, std::string refused_drives)
        : state_(state),
          findings_(state.findings),
          reader_({.keep_comments = true, .refused_drives = std::move(refused_drives)}) {}

    void rewrite(std::string_view file);

private:
    void take(ResponseEntry entry);
    void TRANSLATE_KEYWORD(const ResponseEntry& entry);
    void translate_current(const ResponseEntry& entry, KeywordId id);
    void APPLY_OLD_KEYWORD(const ResponseEntry& entry, const OLD_KEYWORD& old);
    void drop(const ResponseEntry& entry, KeywordRule rule);
    void write(const ResponseEntry& entry, KeywordId id, GroupLevel level);
    bool has_form(const ResponseEntry& entry, bool of_group);
    void finish();

    MIGRATION_STATE& state_;
    Findings& findings_;
    ResponseReader reader_;
    // Set by the first dropped database keyword, so that one warning stands for all of them.
    bool database_reported_ = false;

    // What these become depends on the whole file.
    std::optional<std::string> acdi_redirection_;
    // Unset means that the keyword never came. When it comes again, the later value replaces the
    // earlier one.
    std::optional<std::string> netbios_name_;
    std::optional<std::string> attach_manager_;
    // Where the kept value stood; by the time it is converted, findings_.place has moved on to
    // later lines.
    Place attach_manager_place_;
};

void Rewriter::rewrite(std::string_view file) {
    if (!reader_.RSP_OPEN(file)) return findings_.raise(StepResult::Stop);
    while (auto entry = reader_.RSP_NEXT_KEYWORD()) {
        take(std::move(*entry));
        // An ordinary error lets the loop go on, so that one run reports as much as it can. After
        // a stop nothing further is written, and finish() does not run.
        if (findings_.stopped()) return;
    }
    // The loop also ends on a read error; the finishing steps must not draw conclusions from a
    // part of the file.
    if (reader_.failed()) return findings_.raise(StepResult::Stop);
    finish();
}

void Rewriter::take(ResponseEntry entry) {
    // The error is raised before the next test, so a malformed line that is a bare name counts as
    // one too, although it is left out of the output. Other malformed lines are copied as they
    // stand.
    if (entry.kind == EntryKind::Malformed) findings_.raise(StepResult::Error);
    // A keyword without a value says nothing that a current file could say either.
    if (entry.kind == EntryKind::Malformed && classify_line(entry.text).kind == EntryKind::NameOnly) return;
    if (entry.kind == EntryKind::Malformed || entry.kind == EntryKind::Comment) return state_.out.copy(entry.text);
    findings_.place = {reader_.line_number(), reader_.RSP_CURRENT_FILE()};
    // The prefix test in TRANSLATE_KEYWORD respects case, and messages and unknown keywords show
    // the name in this form.
    entry.name = DBCS_STRUPR(entry.name);
    TRANSLATE_KEYWORD(entry);
}

void Rewriter::TRANSLATE_KEYWORD(const ResponseEntry& entry) {
    // This stands before both lookups, so the prefix alone decides, whether or not the keyword is
    // known.
    if (entry.name.starts_with("GATEWAY")) state_.current_gateway_seen = true;
    const OLD_KEYWORD* old = find_old_keyword(entry.name);
    // The old table comes first: a name that it holds is treated as old even if LOOKUP_KEYWORD
    // would know it.
    if (!old) return translate_current(entry, LOOKUP_KEYWORD(entry.name));

    // Dropped keywords leave before the form check, since it does not matter how something was
    // written that is not carried over.
    if (old->rule == KeywordRule::Dropped || old->rule == KeywordRule::DroppedDatabase) return drop(entry, old->rule);
    // A GWW group may turn out to be a mere model.
    if (is_node_group(old->successor) && old->rule != KeywordRule::GatewayLu) state_.node_groups_seen = true;
    if (has_form(entry, is_group(old->successor))) APPLY_OLD_KEYWORD(entry, *old);
}

void Rewriter::translate_current(const ResponseEntry& entry, KeywordId id) {
    // An unknown keyword with a value goes on and is written under its own name; without a value
    // it is left out silently.
    if (id == KeywordId::Unknown && entry.value.empty()) return;
    // A keyword that none of the three tests claims has no fixed form and goes on unchecked.
    const bool has_one_form = is_group(id) || is_number_setting(id) || is_text_setting(id);
    if (has_one_form && !has_form(entry, is_group(id))) return;
    if (is_node_group(id) && id != KeywordId::AttachManager) state_.node_groups_seen = true;
    write(entry, id, GroupLevel::Current);
}

void Rewriter::APPLY_OLD_KEYWORD(const ResponseEntry& entry, const OLD_KEYWORD& old) {
    // The walk is constant here, while SectionWalk::next moves its cursor; the session converters
    // therefore take the walk by value and read from their own copy.
    const SectionWalk walk(findings_, reader_, old.name, entry.items);
    switch (old.rule) {
    case KeywordRule::ModelConfig: return convert_model_configuration(state_, entry.value);
    case KeywordRule::StopCommunications: return convert_stop_communications(state_, entry.value);
    case KeywordRule::AcdiApi: return convert_acdi_api(state_, entry.value);
    case KeywordRule::AcdiRedirection: acdi_redirection_ = entry.value; return;
    case KeywordRule::NetbiosName: netbios_name_ = entry.value; return;
    case KeywordRule::AttachManager:
        attach_manager_ = entry.value;
        attach_manager_place_ = findings_.place;
        return;
    case KeywordRule::DftSession: return CONVERT_DFTSESSION(state_, walk);
    case KeywordRule::SnaSession: return CONVERT_SNASESSION(state_, walk);
    case KeywordRule::SnaConnect: return CONVERT_SNACONNECT(state_, walk);
    case KeywordRule::GatewayHost: return CONVERT_GWH(state_, walk);
    case KeywordRule::GatewayLu: return CONVERT_GWW(state_, walk);
    default:
        // The remaining rules come down to a new name. The level tells copy_group that the items
        // of the group are still old ones.
        if (old.successor == KeywordId::LocalCp) state_.old_local_cp_seen = true;
        return write(entry, old.successor, GroupLevel::Previous);
    }
}

void Rewriter::drop(const ResponseEntry& entry, KeywordRule rule) {
    if (rule == KeywordRule::Dropped) {
        findings_.warn(Msg::OldKeywordDropped, {entry.name, findings_.place.line, findings_.place.file});
    } else if (!std::exchange(database_reported_, true)) {
        findings_.warn(Msg::DatabaseKeywordsDropped);
    }
}

// A plain setting has no use for the level. A known keyword gets the spelling of keyword_name,
// whatever the file used.
void Rewriter::write(const ResponseEntry& entry, KeywordId id, GroupLevel level) {
    if (entry.kind == EntryKind::Group) return copy_group(state_, reader_, entry, id, level);
    state_.out.setting(id == KeywordId::Unknown ? entry.name : keyword_name(id), entry.value);
}

// True when group or setting is what the keyword calls for. Otherwise the message has been given,
// and the caller leaves the entry out.
bool Rewriter::has_form(const ResponseEntry& entry, bool of_group) {
    if ((entry.kind == EntryKind::Group) == of_group) return true;
    const Msg message = of_group ? Msg::GroupExpected : Msg::SettingAsGroup;
    return findings_.fail(message, {entry.name, findings_.place.line, findings_.place.file});
}

// Runs only after a complete read, when no later line can change the kept values any more.
void Rewriter::finish() {
    FINISH_ACDI_KEYWORDS(state_, acdi_redirection_, netbios_name_);
    if (attach_manager_) {
        findings_.place = attach_manager_place_;
        convert_attach_manager(state_, *attach_manager_);
    }
    write_workstation_settings(state_);
}

}  // namespace

void REWRITE_RESPONSE_FILE(MIGRATION_STATE& state, std::string_view file, std::string refused_drives) {
    Rewriter(state, std::move(refused_drives)).rewrite(file);
}

}  // namespace tellurin::migration
