// The forms that a record has in a file. See docs/formats/trace.md.
#pragma once

#include <string>

#include "trace/area.h"

namespace tellurin::trace {

/// Appends the record to `output` in a TRACE_FILE_FORMAT. The text form of a raw record is the formatter module's:
/// without the module nothing is added.
Result<> FORMAT_TRACE_RECORD(const Area& area, uint16_t format, const Record& record, std::string& output);

}  // namespace tellurin::trace
