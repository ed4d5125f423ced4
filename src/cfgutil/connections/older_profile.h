// The reader of a profile of an older level. Profile services cannot serve it: it needs the areas behind the directory
// and the records inside the entries.
#pragma once

#include "cfgutil/connections/connection_lists.h"
#include "formats/older_connections.h"

namespace tellurin::connections {

struct OlderOptions {
    bool with_adapters = true;  ///< and the node identifiers; without them there are no verbs either
    bool with_verbs = false;
};

/// Appends what the profile says to the connection lists. `dlc_file` is LUPROF.DAT, or null.
Outcome<> read_older_profile(BUFFERED_FILE& profile, BUFFERED_FILE* dlc_file, OlderOptions options,
                             CONTROL_INFO& control);

// Its parts.

/// Says that the profile ends too early or contradicts itself.
Failure refuse_damage(const CONTROL_INFO& control);

/// Makes a record for each data link control of LUPROF.DAT, and for each of its possible adapters one marked deleted.
Outcome<> add_possible_adapters(BUFFERED_FILE* dlc_file, CONTROL_INFO& control);

/// Whether entries of the type hold a run of records that `convert_older_record` knows.
bool holds_older_records(older::EntryType type, OlderOptions options);

/// `record` includes its prefix. One of another length than its type has, or not in use, is passed over.
Outcome<> convert_older_record(older::EntryType type, ByteView record, CONTROL_INFO& control);
Outcome<> convert_3270_sessions(const older::EMULATOR_3270_SETTINGS& settings, CONTROL_INFO& control);
Outcome<> convert_gateway_pools(const older::GATEWAY_POOL_SETTINGS& settings, CONTROL_INFO& control);

Outcome<> read_older_verbs(ByteView file, size_t area_offset, CONTROL_INFO& control);

}  // namespace tellurin::connections
