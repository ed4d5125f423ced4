// The shared segment in which the running kernel describes itself. Only the kernel writes it, and readers take no lock.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/fields.h"

namespace tellurin {

/// The rows of the kernel's table of component names that have a reader.
enum class KernelComponent : uint8_t {
    Appc = 0,
    Emulator3270 = 1,
    Srpi = 2,
    SdlcDlc = 3,
    TrNetDlc = 4,
    PcNetDlc = 5,
    SpareDlc = 6,
    Acdi = 7,
    ProfileServices = 21,
    RecordServices = 22,
    X25 = 26,
    X25Dlc = 27,
    TwinaxDlc = 28,
    Emulator5250 = 30,
    KolvanetDlc = 33,
};

struct KERNEL_STATUS_SEGMENT {
    static constexpr std::string_view segment_name = R"(\SHAREMEM\OVK\RAS_SEG)";

    /// A client, or a server, is active when any bit of its mask is set.
    enum RoleActivity : uint8_t { ClientActive = 0x30, ServerActive = 0x5F };
    enum NodeFlag : uint8_t { NodeRunning = 0x20 };

    struct Component {
        Text<8> name;
        Reserved<2> reserved;
    };

    Reserved<30> reserved;
    uint8_t role_activity;
    Reserved<64> reserved_2;
    Text<13> config_file_name;  ///< "DEMO.CFG" and a NUL
    Text<8> config_name;        ///< written NUL-padded; read it with `active_name`
    Reserved<18> reserved_3;
    uint8_t node_flags;
    uint8_t appc_status;
    uint8_t emulator_3270_status;  ///< the service's status is this ORed with `emulator_3270_second_status`
    Reserved<1> reserved_4;
    uint8_t acdi_status;
    uint8_t srpi_status;
    Reserved<4> reserved_5;
    uint8_t emulator_3270_second_status;
    uint8_t emulator_5250_status;
    uint8_t x25_status;
    Reserved<38> reserved_6;
    uint8_t workstation_level;  ///< a WorkstationLevel
    Reserved<78> reserved_7;
    Text<22> error_log_name;  ///< all blanks while the kernel takes no error records
    Reserved<550> reserved_8;
    Component components[34];
    Reserved<284> reserved_9;
    Le16 config_directory_length;
    Text<65> config_directory;  ///< with its closing backslash and a NUL

    Text<8>& name_of(KernelComponent component) { return components[to_number(component)].name; }
    const Text<8>& name_of(KernelComponent component) const { return components[to_number(component)].name; }

    std::string_view active_name() const { return config_name.until_nul().substr(0, config_name.view().find(' ')); }
    std::string_view active_directory() const { return config_directory.until_nul(); }
};
static_assert(sizeof(KERNEL_STATUS_SEGMENT) == 1527 && offsetof(KERNEL_STATUS_SEGMENT, config_name) == 108 &&
              offsetof(KERNEL_STATUS_SEGMENT, node_flags) == 134 &&
              offsetof(KERNEL_STATUS_SEGMENT, x25_status) == 146 &&
              offsetof(KERNEL_STATUS_SEGMENT, workstation_level) == 185 &&
              offsetof(KERNEL_STATUS_SEGMENT, error_log_name) == 264 &&
              offsetof(KERNEL_STATUS_SEGMENT, components) == 836);

}  // namespace tellurin
