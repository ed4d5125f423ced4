// The verify log and the upgrade log.
#pragma once

#include <string>

#include "fileproc/failure.h"

namespace tellurin::fileproc {

/// For a ZAN_LOG_TYPE. A null directory is the product's.
Result<std::string> log_name(uint16_t type, const char* directory);

/// Returns when the user has left the viewer.
Result<> view_log(uint16_t type, const char* directory);

}  // namespace tellurin::fileproc
