// What the trace service does for each request that is posted to it.
#pragma once

#include "trace/area.h"

namespace tellurin::trace {

Result<> set_tracing(Area& area, const PostedControl& request);

/// Every chosen component gets its turn; the first failure is the answer.
Result<> dump_components(Area& area, const PostedDump& request, host::ProcessId requester);

Result<> change_registry(Area& area, const PostedChange& request);

}  // namespace tellurin::trace
