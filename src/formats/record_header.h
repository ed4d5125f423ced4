// What every typed record of a profile begins with.
#pragma once

#include "base/fields.h"

namespace tellurin {

/// When an entry or a record was last written, in local time.
struct WriteStamp {
    uint8_t hour;
    uint8_t minute;
    uint8_t day;
    uint8_t month;
    Le16 year;
};
static_assert(sizeof(WriteStamp) == 6);

/// The record's key follows it. Record services fill in all but `flags` and `caller_bytes`.
struct RecordHeader {
    /// As the `type` of a slot that holds no record.
    static constexpr uint8_t free_slot = 0xFF;

    /// Shipped with the product: kept when all records are deleted, and listed only on request.
    static constexpr uint8_t protected_record = 0x01;
    static constexpr uint8_t user_defined = 0x02;

    Le16 length;  ///< of the whole record
    uint8_t type;
    uint8_t flags;
    WriteStamp written;
    uint8_t state;  ///< cleared by a write, unless that asks to keep it
    Reserved<5> caller_bytes;

    constexpr bool is_protected() const { return (flags & protected_record) != 0; }

    constexpr void mark_user_defined() {
        set_flag(flags, protected_record, false);
        set_flag(flags, user_defined, true);
    }
};
static_assert(sizeof(RecordHeader) == 16 && offsetof(RecordHeader, state) == 10);

}  // namespace tellurin
