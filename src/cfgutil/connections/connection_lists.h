// What the readers of an older and of a current profile share.
#pragma once

#include <vector>

#include "base/result.h"
#include "cfgutil/control_info.h"
#include "formats/connection_records.h"
#include "formats/luprof.h"
#include "formats/x25_records.h"

namespace tellurin::connections {

enum class Failure : uint16_t {
    NotOpened = NODEDEF_OPEN_FAILED,
    NotRead = NODEDEF_READ_FAILED,
    LevelTooLow = NODEDEF_LEVEL_TOO_LOW,
    NoStorage = NODEDEF_NO_VERB_STORAGE,
    NoDlcFile = NODEDEF_NO_DLC_FILE,
    NoSummaryEntry = NODEDEF_NO_SUMMARY_ENTRY,
    NoWorkstationEntry = NODEDEF_NO_WORKSTATION_ENTRY,
    NotClosed = NODEDEF_CLOSE_FAILED,
    NotReset = NODEDEF_RESET_FAILED,
};

template <class T = void>
using Outcome = Result<T, Failure>;

/// A zeroed record at the end of its list.
template <class Record>
Outcome<Record*> add(CONTROL_INFO& control) {
    Record* record = control.add<Record>(sizeof(Record), {}, Allocation::Parsing);
    if (!record) return Failure::NoStorage;
    return record;
}

Outcome<ADAPTER_RECORD*> add_adapter(CONTROL_INFO& control, const SnaName& dlc_name, uint8_t adapter_number);

/// The number in a field of decimal digits; all ones when it holds anything else.
uint16_t decimal_in(std::string_view field);

/// The rest of a file. A failure is reported as `message`, with the host's result.
Outcome<ByteBuffer> read_rest(BUFFERED_FILE& file, Apn message, const CONTROL_INFO& control);

/// The lines of LUPROF.DAT that describe a data link control.
Outcome<std::vector<LUPROF_DLC_LINE>> read_dlc_lines(BUFFERED_FILE& file, const CONTROL_INFO& control);
Outcome<DLC_PROFILE_RECORD*> add_dlc_profile(CONTROL_INFO& control, const LUPROF_DLC_LINE& line);

// The X.25 records are the same at both levels.
Outcome<> add_x25_directory_entry(CONTROL_INFO& control, const X25_DIRECTORY_RECORD& record);
Outcome<> add_x25_name(CONTROL_INFO& control, const X25_PVC_RECORD& record);
Outcome<> add_x25_link(CONTROL_INFO& control, const X25_LINK_RECORD& record);
Outcome<> add_x25_port(CONTROL_INFO& control, const X25_LINK_ADAPTER_RECORD& record);

/// Gives the X.25 adapters and directory entries the number of the port that their link uses.
void link_x25_records(CONTROL_INFO& control);

}  // namespace tellurin::connections
