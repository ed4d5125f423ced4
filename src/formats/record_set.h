// A record set is one profile entry. Its base block holds the base record, a descriptor and the first record slots;
// each of its instances holds further slots.
#pragma once

#include "formats/profile_header.h"
#include "formats/record_header.h"

namespace tellurin {

/// Before this level every record has a description, and lists ignore filters.
constexpr PROFILE_LEVEL first_level_with_filters{1, 2, 0};

/// The start of a base record, and of every slot.
struct RecordPrefix {
    Le16 length;
    uint8_t type;
};

/// Follows the base record; `field_count` field descriptors follow it.
struct RECORD_DESCRIPTOR {
    static constexpr uint8_t described = 0x01;  ///< each record has a description behind its key

    Le16 length;  ///< with its field descriptors; the first slot follows
    uint8_t kind;
    uint8_t base_block_slots;
    uint8_t further_block_slots;
    uint8_t key_length;
    uint8_t flags;
    uint8_t field_count;
};
static_assert(sizeof(RECORD_DESCRIPTOR) == 8);

/// A field of the records that a list can be filtered by.
struct FIELD_DESCRIPTOR {
    Le16 offset;
    Le16 length;
};

}  // namespace tellurin
