#pragma once

#include <cstdint>

#include "recorder/recording_output.h"

namespace tellurin {

/// Writes the installation keywords that `wanted` has, as the installed product gives them. `call_type` is RECORD's.
RecordResult RECORD_INSTALL_KEYWORDS(RecordingOutput& output, const RESPONSE_SETTINGS& wanted, uint16_t call_type);

}  // namespace tellurin
