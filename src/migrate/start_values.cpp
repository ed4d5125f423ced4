/*
 * Turns the start switches and start lists of the old workstation group into SESSION_AUTOSTART of
 * the single sessions. The keep functions collect answers and names in state.starts as the
 * subkeywords come up; FINISH_START_VALUES, which needs state.starts to be set, weighs them
 * against the known sessions, writes those that change, and warns of list entries that no session
 * used up.
 */
#include "migrate/start_values.h"

#include "base/dbcs.h"
#include "migrate/installed_configuration.h"

namespace tellurin::migration {
namespace {

StartValues& start_values(MIGRATION_STATE& state) {
    return state.starts ? *state.starts : state.starts.emplace();
}

SessionStarts& kind_named_by(std::string_view subkeyword, StartValues& values) {
    // START_DFT_SESS_2 belongs to the DFT values; a name without _DFT goes to the SNA ones.
    return subkeyword.find("_DFT") != npos ? values.dft : values.sna;
}

/// Nothing leaves the session as it is. A list entry is used up by the session that it names.
std::optional<bool> wants_start(SessionStarts& starts, const SESSION_NODE& session) {
    // The order is the precedence: a "no" for the kind beats everything, and a "yes" for all makes
    // the list needless.
    if (starts.any == false) return false;
    if (starts.all == true) return true;
    for (std::string& entry : starts.listed) {
        if (!names_match(entry, session.long_name)) continue;
        // An emptied entry is also what keeps REPORT_LEFTOVER_START_ENTRIES from warning about it.
        entry.clear();
        return true;
    }
    // Only "no" or unset is left here: "no" turns off a session that is not listed, unset leaves
    // it alone.
    return starts.all;
}

void SET_SESSION_AUTOSTART(MigWriter& out, const SESSION_NODE& session, bool wanted) {
    // A present value that reads as neither yes nor no equals neither answer, so the wanted one is
    // written out.
    if (YES_NO_VALUE(session.autostart) == wanted) return;
    out.group(KeywordId::Session3270, {{"NAME", session.name}, {"SESSION_AUTOSTART", wanted ? "1" : "0"}});
}

void REPORT_LEFTOVER_START_ENTRIES(Findings& findings, const SessionStarts& starts, std::string_view list) {
    // In these two cases wants_start never looks at the list, so a leftover entry says nothing
    // about unknown sessions.
    if (starts.any == false || starts.all == true) return;
    for (size_t i = 0; i < starts.listed.size(); ++i) {
        if (!starts.listed[i].empty()) findings.warn(Msg::StartedSessionUnknown, {starts.listed[i], list, i + 1});
    }
}

}  // namespace

std::optional<bool> YES_NO_VALUE(std::string_view value) {
    // Only the first character counts, so "YES" is judged as "Y". An empty value stays empty here.
    return yes_or_no(value.substr(0, 1));
}

void keep_start_switch(MIGRATION_STATE& state, std::string_view subkeyword, std::string_view value) {
    const auto answer = YES_NO_VALUE(value);
    // An empty value brings no warning, and its answer is stored like any other, in place of an
    // earlier one.
    if (!answer && !value.empty()) {
        return state.findings.warn(Msg::InvalidValue, keyword_inserts("WKST", "", subkeyword, takes_yes_or_no));
    }
    StartValues& values = start_values(state);
    SessionStarts& kind = kind_named_by(subkeyword, values);
    (subkeyword == "QUICK_START"           ? values.quick_start
     : subkeyword.starts_with("START_ALL") ? kind.all
                                           : kind.any) = answer;
}

void keep_start_list_entry(MIGRATION_STATE& state, std::string_view subkeyword, std::string_view value) {
    if (value.empty()) return;
    // The last character is the position counted from 1: START_SNA_SESS_3 goes to index 2. For an
    // index beyond the list, at() throws.
    kind_named_by(subkeyword, start_values(state)).listed.at(static_cast<size_t>(subkeyword.back() - '1')) = value;
}

void FINISH_START_VALUES(MIGRATION_STATE& state) {
    StartValues& values = *state.starts;
    // A "no" to QUICK_START overrides the switches of both kinds, so it must be applied before any
    // session is judged.
    if (values.quick_start == false) values.dft.any = values.sna.any = false;
    if (!LOAD_EXISTING_SESSIONS(state)) return;

    for (const SESSION_NODE& session : state.known.sessions) {
        if (session.deleted || !(session.is_sna() || session.is_dft())) continue;
        const auto wanted = wants_start(session.is_dft() ? values.dft : values.sna, session);
        if (wanted) SET_SESSION_AUTOSTART(state.out, session, *wanted);
    }
    REPORT_LEFTOVER_START_ENTRIES(state.findings, values.sna, "START_SNA_SESS_");
    REPORT_LEFTOVER_START_ENTRIES(state.findings, values.dft, "START_DFT_SESS_");
}

}  // namespace tellurin::migration
