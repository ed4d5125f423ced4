// What a configuration profile holds, and the field types its items and records have in common. Each layout names its
// own `type`. The layouts themselves are in one header per family; docs/formats/profile-contents.md lists them.
#pragma once

#include <cstdint>

#include "base/fields.h"

namespace tellurin {

/// Entries of one or more whole blocks, reached through profile services.
enum class ItemType : uint8_t {
    ServiceLoad = 1,
    LanDlc = 3,
    Workstation = 5,
    AtKeyboard = 6,
    EnhancedKeyboard = 7,
    AcdiPort = 14,
    AcdiModem = 16,
};

/// Sets of keyed records, reached through record services. They share one range of numbers with the items.
enum class RecordType : uint8_t {
    SrpiServer = 37,
    FileTransfer = 41,
    EmulatorColor = 43,
    X25LinkAdapter = 44,
    X25Link = 45,
    X25Directory = 46,
    X25Route = 47,
    X25Dlc = 49,
    TwinaxDlc = 50,
    X25Pvc = 51,
    X25LocalAddress = 52,
    EmulatorSession = 62,
    SessionDisplay = 63,
    SessionPrint = 64,
    SdlcDlc = 67,
    IdlcDlc = 68,
    ClientServer = 71,
};

/// Upper case and blank-padded.
using ProfileName = Text<8>;
using ProfileComment = Text<60>;

/// The name of an entry in a connection directory: up to 15 characters and a NUL, or all blanks when never set.
using ConnectionName = Text<16>;

enum class YesNo : uint16_t { Yes = 1, No = 2 };
using YesNoWord = LittleEndian<YesNo>;

/// 1 for yes and 0 for no.
using FlagByte = uint8_t;
using FlagWord = Le16;

/// The three values of LINK_STATION_ROLE.
enum class StationRole : uint16_t { Secondary = 1, Primary = 2, Negotiable = 3 };

/// The upper byte of a segment address: 0xD0 stands for D000:0.
using MemoryLocation = Le16;
constexpr uint32_t memory_location_unit = 4096;

}  // namespace tellurin
