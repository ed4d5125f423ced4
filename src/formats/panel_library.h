// The containers of panels and message files, and the files of variables. See docs/formats/panel-library.md.
#pragma once

#include "base/fields.h"

namespace tellurin {

constexpr size_t library_record_size = 112;

struct LibraryIndexEntry {
    Text<16> name;
    Le32 first_record;
};

/// The first one starts the file, and its first entry is a dummy.
struct LibraryIndexRecord {
    Le32 next;
    Reserved<8> reserved;
    LibraryIndexEntry entries[5];
};
static_assert(sizeof(LibraryIndexRecord) == library_record_size && offsetof(LibraryIndexRecord, entries) == 12);

struct LibraryDataRecord {
    /// The data of a member's first record begins this much later.
    static constexpr size_t first_gap = 12;

    Le32 next;
    Le16 length;
    Bytes<106> data;
};
static_assert(sizeof(LibraryDataRecord) == library_record_size);

/// Before a member that a program holds in its own storage.
struct ProgramImageHead {
    Text<12> name;
    Le16 length;
    Reserved<18> reserved;
};
static_assert(sizeof(ProgramImageHead) == 32);

/// Before each value of a profile pool (.PRO) or a runtime configuration (.CNF).
struct PoolRecordHead {
    static constexpr uint8_t variable = 1;

    uint8_t type;
    Text<8> name;
    Le16 length;
};
static_assert(sizeof(PoolRecordHead) == 11);

}  // namespace tellurin
