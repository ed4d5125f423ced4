// What a new verb holds before a file or a caller says otherwise.
#pragma once

#include "cfgutil/verb_lists.h"
#include "formats/verbs/node_verbs.h"

namespace tellurin {

constexpr uint8_t default_sna_channels = 255;

/// Gives a zeroed fixed part, whose opcode has been stored, the defaults of that opcode. Other fields are not touched,
/// nor is anything beyond the end of a fixed part that is too short.
void set_defaults(ByteSpan fixed_part);

using DataFileName = decltype(LOCAL_CP_VERB::data_file_name);

/// NODEDEF2 keeps the directory of the data file that a new node verb names, and gives its own namer here when it is
/// loaded. Every other library takes the name from NODEDEF2's default node verb, or the bare file name when NODEDEF2
/// cannot be loaded. A name longer than the field is cut.
void name_data_file_with(DataFileName (*namer)());
DataFileName data_file_in(std::string_view directory);

/// Labels the header by the opcode of its body, and sets the body's defaults.
void BUILD_DEFAULT_VERB_RECORD(VERB_HEADER& header, uint16_t fixed_length, uint16_t sub_record_length);

}  // namespace tellurin
