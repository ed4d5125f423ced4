// The directory of a configuration profile, in the long layout of level 2 and the short one of the levels before it.
#pragma once

#include "formats/profile_header.h"
#include "formats/record_header.h"

namespace tellurin {

constexpr size_t min_directory_blocks = 10;
constexpr size_t max_directory_blocks = 381;

/// What the bytes of a new directory block hold where they mean nothing.
constexpr uint8_t directory_filler = 0x22;

constexpr bool has_short_layout(PROFILE_LEVEL level) {
    return level.version < 2;
}

/// Any other value means in use as well.
enum class EntryState : uint8_t {
    InUse = 0,
    Hidden = 0xAA,   ///< in use, and listed only on request
    Empty = 0xFE,    ///< never used; it has no data area
    Deleted = 0xFF,  ///< keeps its data area for the next entry that takes the slot
};

constexpr bool is_in_use(EntryState state) {
    return state != EntryState::Empty && state != EntryState::Deleted;
}

/// The start of a directory block. Its entries follow, all of them base entries or all of them instances.
template <size_t LinkSize>
struct PROFILE_DIRECTORY_BLOCK {
    static constexpr auto valid_signature = Text<4>::padded("PDIR");

    Text<4> signature;
    Le32 next;  ///< file offset; 0 in the last block
    Le32 own_offset;
    Reserved<LinkSize + 1> links;
    uint8_t entry_count;
    uint8_t entry_length;
    Reserved<17 - LinkSize> reserved;
};

struct LONG_DIRECTORY_ENTRY {
    EntryName name;
    uint8_t type;
    uint8_t reserved1;
    Le16 instance;        ///< 0 for a base entry
    Le16 instance_count;  ///< of a base entry; an instance keeps the number it was created with
    EntryState state;
    uint8_t reserved2;
    Le32 data_offset;
    Le16 data_length;
    WriteStamp written;
    Reserved<8> links;
    Le16 entry_length;
};
static_assert(sizeof(LONG_DIRECTORY_ENTRY) == 38);

struct SHORT_DIRECTORY_ENTRY {
    EntryName name;
    uint8_t type;
    uint8_t instance;
    uint8_t instance_count;
    EntryState state;
    Le32 data_offset;
    Le16 data_length;
    WriteStamp written;
    Reserved<4> links;
    Le16 entry_length;
    Reserved<2> reserved;
};
static_assert(sizeof(SHORT_DIRECTORY_ENTRY) == 32);

// A base entry is an `Entry`, an `EntryDescription` and padding up to `base_length`; an instance is an `Entry` alone.

struct LongLayout {
    using Block = PROFILE_DIRECTORY_BLOCK<4>;
    using Entry = LONG_DIRECTORY_ENTRY;
    static constexpr uint8_t base_length = 100;
    static constexpr uint8_t base_padding = ' ';
    static constexpr uint16_t max_instances = 65535;
};

struct ShortLayout {
    using Block = PROFILE_DIRECTORY_BLOCK<2>;
    using Entry = SHORT_DIRECTORY_ENTRY;
    static constexpr uint8_t base_length = 96;
    static constexpr uint8_t base_padding = directory_filler;
    static constexpr uint16_t max_instances = 255;
};

static_assert(sizeof(LongLayout::Block) == 32 && offsetof(LongLayout::Block, entry_count) == 17);
static_assert(sizeof(ShortLayout::Block) == 32 && offsetof(ShortLayout::Block, entry_count) == 15);

}  // namespace tellurin
