// A client's way to the trace service.
#pragma once

#include "trace/area.h"

namespace tellurin::trace {

/// Starts the service unless it is ready or being started, and waits until it is ready.
Result<> start_service(const Area& area);

/// Hands the service a request that lies in shared storage, and waits for its answer or its end.
Result<> POST_TO_TRACE_PROCESS(Area& area, const SharedBlock& request);

/// The same for a request that is still to be copied there. Do not hold the registry: the service needs it.
template <Layout Request>
Result<> post(Area& area, const Request& request) {
    return POST_TO_TRACE_PROCESS(area, TRY(area.copy_of(bytes_of(request))));
}

}  // namespace tellurin::trace
