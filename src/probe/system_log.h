#pragma once

#include <string_view>

#include "host/error.h"

namespace tellurin::probe {

/// Appends a line, headed by the time and the process id, to one of the logs in `log_directory`.
host::Result<> append_to_system_log(std::string_view log, std::string_view line);

}  // namespace tellurin::probe
