// The two unnamed items that describe the workstation as a whole.
#pragma once

#include <cstddef>
#include <optional>

#include "formats/profile_contents.h"
#include "formats/record_header.h"

namespace tellurin {

/// The workstation's role, also called the profile level. A client has no data links and no node definitions.
enum class WorkstationLevel : uint16_t { Client = 32, Server = 64, Standalone = 128 };

/// The levels in the order of their workstation types, 1 to 3, by which TL.INI and response files name them.
constexpr WorkstationLevel levels_by_type[] = {WorkstationLevel::Standalone, WorkstationLevel::Server,
                                               WorkstationLevel::Client};

constexpr std::optional<WorkstationLevel> level_of_workstation_type(int64_t type) {
    if (type < 1 || type > std::ssize(levels_by_type)) return std::nullopt;
    return levels_by_type[type - 1];
}

constexpr std::optional<uint16_t> workstation_type_of(WorkstationLevel level) {
    for (uint16_t type = 1; level_of_workstation_type(type); ++type) {
        if (level_of_workstation_type(type) == level) return type;
    }
    return std::nullopt;
}

/// Which services start with the product, and the configuration's key lock. This is the first of the item's two
/// blocks; the second holds nothing of ours.
struct SERVICE_LOAD_ITEM {
    static constexpr ItemType type = ItemType::ServiceLoad;
    static constexpr size_t block_count = 2;

    enum LockFlag : uint8_t { Locked = 0x01, LockedBeforeUpgrade = 0x80 };

    RecordHeader header;
    Reserved<8> reserved;
    FlagWord load_acdi;
    FlagWord load_sna_appc;
    FlagWord load_srpi;
    FlagWord load_x25_api;
    Bytes<8> first_lock_value;  ///< a scrambled key; either value opens the lock
    Bytes<8> second_lock_value;
    uint8_t lock_flags;
    Reserved<463> unused;

    bool is_locked() const { return lock_flags & Locked; }
};
static_assert(sizeof(SERVICE_LOAD_ITEM) == 512 && offsetof(SERVICE_LOAD_ITEM, lock_flags) == 48);

struct WORKSTATION_ITEM {
    static constexpr ItemType type = ItemType::Workstation;

    RecordHeader header;
    Reserved<8> reserved;
    ProfileComment comment;
    Text<12> trans_table;
    char trans_table_end;    ///< a NUL from the writer, a blank from an upgrade
    uint8_t second_setting;  ///< the interactive configuration program's: a ZAN_SECOND_SETTING less 1
    Reserved<2> reserved_2;
    char pause_char;  ///< this and the next three are the special characters of modem strings
    char control_char;
    char escape_char;
    char cr_char;
    Le16 acdi_redirection;  ///< not 0 when asynchronous ports are redirected over the LAN
    Text<16> netbios_name;
    LittleEndian<WorkstationLevel> level;
    Reserved<388> unused;
};
static_assert(sizeof(WORKSTATION_ITEM) == 512 && offsetof(WORKSTATION_ITEM, pause_char) == 100 &&
              offsetof(WORKSTATION_ITEM, level) == 122);

}  // namespace tellurin
