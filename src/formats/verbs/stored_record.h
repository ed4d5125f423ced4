// A record of the .CF2 and .SEC files. See docs/formats/cf2.md.
#pragma once

#include "base/fields.h"

namespace tellurin {

/// The head of a record; `total_length` bytes of body follow it.
struct CFG_RECORD {
    static constexpr auto verb_tag = Text<8>::padded("DEF_VERB");
    static constexpr auto data_tag = Text<8>::padded("DEF_DATA");
    static constexpr auto closing_tag = Text<8>::padded("PAD_VERB");  ///< of the empty record that ends a .SEC file

    Text<8> tag;
    Le16 fixed_length;
    Le16 spare;
    Le16 total_length;  ///< the fixed part and the sub-records
    uint8_t deleted;    ///< ignored when read
    uint8_t change_state;
};
static_assert(sizeof(CFG_RECORD) == 16);

}  // namespace tellurin
