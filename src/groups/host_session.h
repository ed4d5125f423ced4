// The groups 3270_SESSION and 5250_SESSION, which share one table, and 3270_CONNECT.
#pragma once

#include "formats/session_records.h"
#include "groups/keyword_id.h"
#include "groups/record_group.h"

namespace tellurin::host_session {

/// All that the subkeywords of one session reach.
struct Session {
    EMULATOR_SESSION_RECORD core;
    SESSION_DISPLAY_RECORD display;
    SESSION_PRINT_RECORD print;
    EMULATOR_COMMON_RECORD common;

    /// Whether the profile holds that record for such a session.
    bool has_display() const { return core.session_type == SessionType::Display; }
    bool has_print() const { return core.session_type == SessionType::Printer || core.activate_ps_print == 1; }
};

inline bool is_5250(const EMULATOR_SESSION_RECORD& record) {
    return record.kind == SessionKind::Host5250;
}

extern const Fields<Session> fields;

/// The session records of one of the two groups. Of the table it has only the NAME row.
const RecordGroup<EMULATOR_SESSION_RECORD>& core_records(KeywordId group);

constexpr std::string_view shared_ram_location = "SHARED_RAM_LOCATION";

inline constexpr Field<EMULATOR_COMMON_RECORD> connect_fields[] = {
    {shared_ram_location, at<&EMULATOR_COMMON_RECORD::shared_ram_location>, coded(1, {0xCE, 0xD0, 0xD2, 0xD4}),
     single_byte_countries},
};

}  // namespace tellurin::host_session
