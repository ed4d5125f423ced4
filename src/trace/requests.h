// One handler for each request code. The service is ready when they are called.
#pragma once

#include "trace/area.h"

namespace tellurin::trace {

Result<> WRITE_TRACE_RECORD(Area& area, TRACE_RECORD_REQUEST& request);
Result<> WRITE_BUFFERS_TO_FILE(Area& area, TRACE_WRITE_OUT_REQUEST& request);

Result<> TRACE_CONTROL(Area& area, TRACE_CONTROL_REQUEST& request);
Result<> DUMP_REQUEST(Area& area, TRACE_DUMP_REQUEST& request);
Result<> END_TRACE_SERVICE(Area& area, TRACE_REQUEST& request);

Result<> REGISTER_TRACE_COMPONENT(Area& area, TRACE_COMPONENT_REQUEST& request);
Result<> REGISTER_TRACE_GROUP(Area& area, TRACE_GROUP_REQUEST& request);
Result<> SET_NOTIFY_WINDOW(Area& area, TRACE_WINDOW_REQUEST& request);
Result<> QUERY_TRACE_REGISTRY(Area& area, TRACE_QUERY_REQUEST& request);

/// Whether a caller's area of that many elements is missing. A null pointer is the one mistake that can be seen.
constexpr bool is_missing(const void* area, size_t count = 1) {
    return area == nullptr && count != 0;
}

}  // namespace tellurin::trace
