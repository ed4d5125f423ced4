// Keyboard definitions: named items of one or more blocks, of the AT or the enhanced type.
#pragma once

#include <cstddef>

#include "formats/profile_contents.h"
#include "formats/record_header.h"

namespace tellurin {

/// What one key does in one shift state.
using KeyboardKey = Bytes<4>;

/// A key that stands for another.
using KeyboardAlias = Bytes<3>;

/// A key that plays a run of `key_count` keys.
struct KeyboardMacro {
    uint8_t key;
    uint8_t shift_state;
    Reserved<2> reserved;
    Le16 key_count;
};
static_assert(sizeof(KeyboardMacro) == 6);

/// The start of a definition. The key table, `key_rows` times `shift_states` keys, follows at once; then come the
/// aliases, the macros and the macros' keys. Offsets count from the start of the item, and the length in the header is
/// that of the whole definition.
struct KEYBOARD_DEFINITION {
    static constexpr ProfileName default_at_name = ProfileName::padded("OVKCATUS");
    static constexpr ProfileName default_enhanced_name = ProfileName::padded("OVKCENUS");

    RecordHeader header;
    ProfileName name;
    Reserved<3> reserved;
    Le16 hardware_id;
    Le16 code_page;
    uint8_t key_rows;
    uint8_t shift_states;
    uint8_t alias_count;
    Le16 macro_count;
    Le16 aliases_offset;
    Le16 macros_offset;
    Le16 macro_keys_offset;
    Bytes<4> layout_id;
    Le16 layout_options[2];
    Reserved<38> unused;
};
static_assert(sizeof(KEYBOARD_DEFINITION) == 0x58 && offsetof(KEYBOARD_DEFINITION, key_rows) == 0x1F &&
              offsetof(KEYBOARD_DEFINITION, layout_id) == 0x2A);

}  // namespace tellurin
