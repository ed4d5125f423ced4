#pragma once

#include "cfgutil/connections/connection_lists.h"

namespace tellurin::connections {

/// Replaces the connection lists with what a profile of the current level and LUPROF.DAT say.
Outcome<> read_current_profile(std::string_view file_name, CONTROL_INFO& control);

}  // namespace tellurin::connections
