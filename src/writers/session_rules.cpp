/*
 * Judges one host session against the limits on sessions and against the other sessions of the
 * configuration. Counting before a session is added is separate from judging its values, which a
 * short-lived SessionCheck does with the new record, the stored one and the configuration at hand.
 * Missing values are named first; conflicts are then looked for with filtered counts, or by
 * reading records where no filter serves. Findings go to the shared ProfileEdit, and a check that
 * fails does not keep the later ones from running.
 */
#include "writers/session_rules.h"

#include <algorithm>

#include "cfgutil/conversions.h"

namespace tellurin {
namespace {

using Record = EMULATOR_SESSION_RECORD;
using host_session::is_5250;

constexpr size_t most_sessions = 26;
constexpr size_t most_5250_sessions = 15;
constexpr size_t most_logical_terminals = 5;

// Starts with one slot for each filter field and fills the slots that are named. A call with only
// ByKind thus leaves the other slots at their default.
RECORD_KEY_LIST sessions_with(std::initializer_list<std::pair<Record::Filter, FieldValue>> values) {
    RECORD_KEY_LIST selection(Record::FilterCount);
    for (const auto& [filter, value] : values) selection[filter] = value;
    return selection;
}

class SessionCheck {
public:
    // Keeps references to its arguments, and `record_` refers into the session, so all of them
    // must outlive the object. check_session creates and runs it in one statement.
    SessionCheck(ProfileEdit& edit, const host_session::Session& session, const std::optional<Record>& stored)
        : edit_(edit), session_(session), record_(session.core), stored_(stored) {}

    void run() {
        check_required_values();
        if (is_by_terminal()) check_terminal();
        if (is_by_nau() && has_own_links()) check_nau_address();
        check_long_name();
        // Takes in the terminal sessions too, although only a session by NAU is required to have
        // an LUA name.
        if (!is_5250(record_) && !has_own_links()) check_lua_name();
    }

private:
    bool is_by_nau() const { return record_.kind == SessionKind::Host3270ByNau; }
    bool is_by_terminal() const { return record_.kind == SessionKind::Host3270ByTerminal; }
    /// The 3270 sessions of servers and clients reach their host through an LUA LU instead.
    bool has_own_links() const { return edit_.change().names.level == WorkstationLevel::Standalone; }

    /// Whether the session is new, or differs from the stored one in any of these fields.
    bool changes(auto... fields) const { return !stored_ || ((record_.*fields != *stored_.*fields) || ...); }

    // A count that cannot be made goes to `succeeded` and then reads as 0, so the caller does not
    // add a conflict to the read error.
    size_t count(RECORD_KEY_LIST selection, std::string_view subkeyword) {
        const auto counted = edit_.config().count_records(Record::type, std::move(selection));
        return edit_.succeeded(counted, subkeyword) ? *counted : 0;
    }

    void check_required_values() {
        const bool by_link = is_by_nau() && has_own_links();
        const bool to_5250 = is_5250(record_);
        const bool to_sys36 = to_5250 && record_.host_type == SessionHostType::Sys36;
        // Each condition is worked out before the first message, and each missing value gets a
        // message of its own, so one run can name several. A 5250 session needs colors only if it
        // has a display.
        const std::pair<std::string_view, bool> is_missing[] = {
            {"LOGICAL_TERM_NUMBER", is_by_terminal() && has_own_links() && record_.logical_term_number == 0},
            {"NAU_ADDRESS", by_link && record_.nau_address == 0},
            {"LUA_LU_NAME", is_by_nau() && !has_own_links() && record_.lua_lu_name.is_blank()},
            {"HOST_LINK_NAME", by_link && record_.host_link_name.is_blank()},
            {"COLOR_NAME", (!to_5250 || session_.has_display()) && record_.color_name.is_blank()},
            {"LOCAL_LU", to_5250 && session_.common.local_lu.is_blank()},
            {"PARTNER_LU", to_5250 && record_.partner_lu.is_blank()},
            {"AT_KEYBOARD_NAME", record_.at_keyboard_name.is_blank()},
            {"ENHANCED_KEYBOARD_NAME", record_.enhanced_keyboard_name.is_blank()},
            {"SYS36_WORKSTATION_ID", to_sys36 && record_.sys36_workstation_id.is_blank()},
        };
        for (const auto& [subkeyword, missing] : is_missing) {
            if (missing) edit_.fail(Msg::ValueMissing, subkeyword);
        }
    }

    void check_terminal() {
        constexpr std::string_view type = "EMU_TYPE";
        const auto terminals = sessions_with({{Record::ByKind, record_.kind}});
        // A stored session that keeps its kind is already in the count and takes no further place.
        // For a new or changed one, four others leave room for a fifth, while five are too many.
        if (changes(&Record::kind) && count(terminals, type) >= most_logical_terminals) {
            edit_.fail(Msg::TooManyDefinitions, type);
        }
        if (!has_own_links() || !has_new_address()) return;
        constexpr std::string_view number = "LOGICAL_TERM_NUMBER";
        const auto same =
            sessions_with({{Record::ByKind, record_.kind}, {Record::ByHostAddress, record_.host_address}});
        if (count(same, number) > 0) edit_.fail(Msg::TerminalNumberTaken, number);
    }

    void check_nau_address() {
        // The link is part of what must be unique, so a session that moves to another link is
        // compared even if its address stays the same.
        if (!has_new_address() && !changes(&Record::host_link_name)) return;
        constexpr std::string_view address = "NAU_ADDRESS";
        const auto same = sessions_with({{Record::ByKind, record_.kind},
                                         {Record::ByHostAddress, record_.host_address},
                                         {Record::ByHostLink, record_.host_link_name}});
        // The stored form of this session is not counted here, because at least one of the three
        // filter values differs from it.
        if (count(same, address) > 0) {
            edit_.fail(Msg::SessionAddressTaken, address, in_ascii(record_.host_link_name).trimmed());
        }
    }

    // Zero stands for no address and is not compared. The kind matters as well, because addresses
    // are compared within one kind.
    bool has_new_address() const { return record_.host_address != 0 && changes(&Record::kind, &Record::host_address); }

    void check_long_name() {
        if (!changes(&Record::long_session_name)) return;
        constexpr std::string_view name = "LONG_SESSION_NAME";
        // The letter is looked up only if no session has the long name. Both findings lead to the
        // same message, which is given once.
        if (count(sessions_with({{Record::ByLongName, record_.long_session_name}}), name) > 0 || is_other_letter()) {
            edit_.fail(Msg::LongSessionNameTaken, name);
        }
    }

    /// Programs name a session by either of its names.
    bool is_other_letter() {
        const std::string_view name = record_.long_session_name.trimmed();
        // A long name of one character can also be a session's key. "B" on session A is looked up
        // as session B, while "A" on session A is its own letter and passes.
        if (name.size() != 1 || name[0] == record_.letter) return false;
        const auto other = edit_.config().read<Record>(name);
        // A missing record means that the letter is free. Another read error goes to `succeeded`
        // and does not count as a clash.
        return (other || !other.error().is_missing()) && edit_.succeeded(other);
    }

    void check_lua_name() {
        if (record_.lua_lu_name.is_blank() || !changes(&Record::lua_lu_name)) return;
        if (!IS_LUA_LU_NAME_FREE()) edit_.fail(Msg::SessionLuTaken, "LUA_LU_NAME");
    }

    /// The name is not among the set's filter fields, so each session is read.
    bool IS_LUA_LU_NAME_FREE() {
        const auto letters = edit_.config().LIST_CFG_RECORDS(Record::type);
        // If the sessions cannot be listed, the name counts as free and the read error stands
        // alone. The session's own stored record is read too, but cannot match: check_lua_name
        // gets here only if the name differs from the stored one.
        return !edit_.succeeded(letters) || std::none_of(letters->begin(), letters->end(), [&](const auto& letter) {
            const auto other = edit_.config().read<Record>(letter);
            return edit_.succeeded(other) && other->lua_lu_name == record_.lua_lu_name;
        });
    }

    ProfileEdit& edit_;
    const host_session::Session& session_;
    const Record& record_;
    const std::optional<Record>& stored_;
};

}  // namespace

// A 5250 session has to fit two limits, the one for all sessions and the one for its kind. Fifteen
// 5250 sessions leave no room for another, even with fewer than 26 in all.
void check_room_for_session(ProfileEdit& edit) {
    edit.limit_count(Record::type, most_sessions);
    if (edit.section().group != KeywordId::Session5250) return;
    edit.limit_count(Record::type, most_5250_sessions, sessions_with({{Record::ByKind, SessionKind::Host5250}}));
}

void check_session(ProfileEdit& edit, const host_session::Session& session, const std::optional<Record>& stored) {
    SessionCheck(edit, session, stored).run();
}

}  // namespace tellurin
