// What a new verb holds before a file or a caller says otherwise.
#pragma once

#include "cfgutil/verb_lists.h"

namespace tellurin {

constexpr uint8_t default_sna_channels = 255;

/// Gives a zeroed fixed part, whose opcode has been stored, the defaults of that opcode. Other fields are not touched,
/// nor is anything beyond the end of a fixed part that is too short.
void set_defaults(ByteSpan fixed_part);

/// Labels the header by the opcode of its body, and sets the body's defaults.
void BUILD_DEFAULT_VERB_RECORD(VERB_HEADER& header, uint16_t fixed_length, uint16_t sub_record_length);

}  // namespace tellurin
