// What the kernel and its clients exchange, apart from the status segment: requests, and the table of sessions.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/fields.h"

namespace tellurin {

constexpr std::string_view kernel_queue_name = R"(\QUEUES\OVK\KERNELQ)";
/// The starter sets it; the kernel clears it when it is ready or has failed.
constexpr std::string_view kernel_start_event = R"(\SEM\OVK\INIT)";

/// The kernel's first argument, which tells a start by the environment manager from one by mistake.
constexpr std::string_view kernel_launch_word_setting = "KERNEL_LAUNCH_WORD";
constexpr std::string_view KERNEL_LAUNCH_WORD = "TLSTART";

/// The high byte of a queue message's request word; the low byte is the service type.
enum class KernelOperation : uint8_t { Activate = 0x21, Deactivate = 0x22, DeactivateNow = 0x23 };

constexpr uint16_t kernel_request_word(KernelOperation operation, uint16_t type) {
    return static_cast<uint16_t>(to_number(operation) << 8 | type);
}
constexpr KernelOperation operation_of(uint16_t request_word) {
    return static_cast<KernelOperation>(request_word >> 8);
}
constexpr uint8_t service_type_of(uint16_t request_word) {
    return static_cast<uint8_t>(request_word & 0xFF);
}

/// The data of a queue message.
struct KernelQueueElement {
    uint8_t block;     ///< of the KERNEL_REQUEST_SEGMENT
    uint8_t priority;  ///< higher ones are served first
};

struct KERNEL_REQUEST {
    enum Completion : uint32_t { Done = 0, Pending = 1 };

    uint32_t completion;  ///< both sides wait on it and change it atomically
    Reserved<12> reserved;
    Le16 result;
    Le16 count;
    Bytes<65536 - 20> entries;
};
static_assert(offsetof(KERNEL_REQUEST, result) == 16 && offsetof(KERNEL_REQUEST, entries) == 20);

struct KERNEL_REQUEST_SEGMENT {
    static constexpr std::string_view segment_name = R"(\SHAREMEM\OVK\KERNELQ)";
    static constexpr size_t block_count = 32;

    uint16_t owners[block_count];  ///< the process that uses each block, or 0; changed atomically
    KERNEL_REQUEST blocks[block_count];
};

/// All zeros for a letter without a session.
struct SESSION_TABLE_ENTRY {
    enum Flag : uint8_t { Printer = 0x10 };

    Text<8> long_name;
    char letter;
    uint8_t flags;
    int8_t status;  ///< the kernel keeps it up to date
    uint8_t kind;
    Text<60> comment;
    Reserved<2> reserved;
    Text<10> workstation_id;  ///< like the last three, of a 5250 session only
    Reserved<4> reserved_2;
    uint8_t autostart;
    uint8_t show_window;
    Text<17> partner_lu;
    Text<8> mode_name;
    uint8_t auto_logon;
    Reserved<27> unused;
};
static_assert(sizeof(SESSION_TABLE_ENTRY) == 143 && offsetof(SESSION_TABLE_ENTRY, workstation_id) == 74 &&
              offsetof(SESSION_TABLE_ENTRY, partner_lu) == 90);

/// A row for each letter from A to Z.
using SessionTable = std::array<SESSION_TABLE_ENTRY, 26>;
constexpr std::string_view session_table_name = R"(\SHAREMEM\OVK\AE\FTID_SEG)";

}  // namespace tellurin
