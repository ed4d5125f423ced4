/*
 * Turns the old DFT and SNA session groups into Session3270 groups. A DFT session is written as
 * soon as its group has been read, while SNA records wait in state.sna_sessions until
 * FINISH_SNASESSIONS, which needs state.session_link and so must run after FINISH_SNACONNECT_LINK.
 * SessionMatch ties a record to a known session, which tells a change from a new session, and
 * notes the outcome in state.known.sessions for the groups that follow.
 */
#include "migrate/sessions.h"

#include <set>

#include "base/dbcs.h"
#include "base/text.h"
#include "migrate/installed_configuration.h"
#include "migrate/old_session.h"

namespace tellurin::migration {
namespace {

// The bound of NAU, which is read as hexadecimal: FF is the highest value accepted.
constexpr int highest_nau_address = 255;

/// Matches one old group with the known sessions.
class SessionMatch {
public:
    // The record is held by reference, since find() may fill in its short id for the caller.
    SessionMatch(MIGRATION_STATE& state, SessionGroup group, OLD_SESSION_RECORD& record)
        : state_(state), group_(group), record_(record) {}

    /// By the short id or, without one, by `key`; the record then gets the short id. False after a message.
    bool find(std::string SESSION_NODE::*key, std::string_view value) {
        const bool has_id = !record_.short_id.empty();
        for (const SESSION_NODE& session : state_.known.sessions) {
            // A session that is defined anew after its deletion is a new one.
            if (session.deleted && !record_.deleting) continue;
            // A given short id decides alone; the key is then not compared, even if it would point
            // to another session.
            if (has_id ? names_match(session.name, record_.short_id) : names_match(session.*key, value)) {
                // The first match settles the search. If it is of the other kind, that is an error
                // and no reason to look further.
                return accept(session);
            }
        }
        // An unmatched short id names a new session. Without one there is nothing to name a new
        // session by, so the missing SHORT_ID is reported.
        return has_id || lacks("SHORT_ID");
    }

    /// Null for a new session.
    const SESSION_NODE* known() const { return known_; }

    bool lacks(std::string_view subkeyword) const {
        return state_.findings.fail(Msg::OldSubkeywordMissing, {subkeyword, keyword_of(group_), record_.place.file});
    }

    /// Notes what the group does to the session.
    void note() const {
        const bool is_dft = group_ == SessionGroup::Dft;
        // For an SNA session this stores the shared link, which must be settled by then. A DFT
        // session has no host link.
        state_.known.sessions.MERGE_SECTION_VALUES({
            .name = record_.short_id,
            .emulation_type = std::string(is_dft ? dft_emulation : sna_emulation),
            .long_name = record_.long_name,
            .host_link = is_dft ? "" : state_.session_link,
            .logical_terminal = record_.logical_terminal,
            .deleted = record_.deleting,
        });
    }

private:
    bool accept(const SESSION_NODE& session) {
        const bool is_dft = group_ == SessionGroup::Dft;
        // Only the opposite kind is refused; a known session that is neither SNA nor DFT is
        // accepted by both groups.
        if (is_dft ? session.is_sna() : session.is_dft()) {
            const std::string_view other = keyword_of(is_dft ? SessionGroup::Sna : SessionGroup::Dft);
            return state_.findings.fail(Msg::SessionOfOtherKind,
                                        {session.name, record_.place.file, other, keyword_of(group_)});
        }
        if (record_.short_id.empty()) record_.short_id = session.name;
        // Points into the list of known sessions, which note() changes; callers read from it
        // before they call note().
        known_ = &session;
        return true;
    }

    MIGRATION_STATE& state_;
    SessionGroup group_;
    OLD_SESSION_RECORD& record_;
    const SESSION_NODE* known_ = nullptr;
};

/// False after a message; nothing is written then.
bool write_sna_session(MIGRATION_STATE& state, OLD_SESSION_RECORD& record) {
    // The record is written long after its line was read, so the place of its messages has to be
    // put back.
    state.findings.place = record.place;
    SessionMatch match(state, SessionGroup::Sna, record);
    if (!match.find(&SESSION_NODE::long_name, record.long_name)) return false;
    const bool is_new = !match.known();
    // A known session may leave NAU out, and then no NAU_ADDRESS is written for it.
    if (is_new && record.nau_address.empty()) return match.lacks("NAU");
    // The old group may name a known session by its short id alone; its long name is then taken
    // over from there.
    if (!is_new && record.long_name.empty()) record.long_name = match.known()->long_name;
    if (record.long_name.empty()) return match.lacks("SESN_ID");

    GroupLines lines = {
        {"EMU_TYPE", std::string(sna_emulation)},
        {"HOST_LINK_NAME", padded_name(state.session_link)},
        {"NAME", record.short_id},
    };
    if (!record.nau_address.empty()) {
        // The old value is hexadecimal and the new one decimal: "1F" is written as 31.
        const auto address = PARSE_BOUNDED_NUMBER(state.findings, keyword_of(SessionGroup::Sna), "NAU",
                                                  record.nau_address, {highest_nau_address, /*hexadecimal=*/true});
        // This leaves before note(), so a refused record does not change what is known of the
        // session.
        if (!address) return false;
        lines.push_back({"NAU_ADDRESS", concat(*address)});
    }
    match.note();
    write_session(state, SessionGroup::Sna, record, std::move(lines), is_new);
    return true;
}

}  // namespace

void CONVERT_DFTSESSION(MIGRATION_STATE& state, SectionWalk walk) {
    auto record = read_old_session(walk, SessionGroup::Dft, state.findings.place).record;
    if (!record || !LOAD_EXISTING_SESSIONS(state)) return;
    SessionMatch match(state, SessionGroup::Dft, *record);
    // Without a short id, a DFT session is found by its logical terminal.
    if (!match.find(&SESSION_NODE::logical_terminal, record->logical_terminal)) return;
    const bool is_new = !match.known();
    match.note();
    write_session(state, SessionGroup::Dft, *record,
                  {{"NAME", record->short_id},
                   {"EMU_TYPE", std::string(dft_emulation)},
                   {"LOGICAL_TERM_NUMBER", record->logical_terminal}},
                  is_new);
}

void CONVERT_SNASESSION(MIGRATION_STATE& state, SectionWalk walk) {
    auto [record, gave_values] = read_old_session(walk, SessionGroup::Sna, state.findings.place);
    // Collected over all groups, and before the record is looked at, so a group without a usable
    // record counts as well.
    state.sna_session_values_given |= gave_values;
    if (!record) return;
    // One of the two names is enough here, because the matching step can find the other for a
    // known session.
    if (record->short_id.empty() && record->long_name.empty()) {
        state.findings.fail(Msg::OldSubkeywordMissing, {"SHORT_ID", walk.keyword(), record->place.file});
    } else {
        state.sna_sessions.push_back(std::move(*record));
    }
}

void FINISH_SNASESSIONS(MIGRATION_STATE& state) {
    if (!LOAD_EXISTING_SESSIONS(state)) return;
    std::set<std::string> written;
    for (OLD_SESSION_RECORD& record : state.sna_sessions) {
        // The short id is read after the writing, which may have filled it in. Upper case makes
        // the comparison below independent of spelling.
        if (write_sna_session(state, record)) written.insert(DBCS_STRUPR(record.short_id));
    }
    for (const SESSION_NODE& session : state.known.sessions) {
        // A session written above already carries the link. One whose record was refused is not in
        // the set, so its move is still written here.
        if (!session.has_moved || session.deleted || written.contains(DBCS_STRUPR(session.name))) continue;
        REPORT_MESSAGE(Msg::SessionMoved, {session.name, state.session_link});
        state.out.group(KeywordId::Session3270,
                        {{"NAME", session.name}, {"HOST_LINK_NAME", padded_name(state.session_link)}});
    }
}

}  // namespace tellurin::migration
