#pragma once

#include <string_view>

#include "migrate/migration_state.h"

namespace tellurin::migration {

/// Writes each line of the file, and of those it includes, at the current level, or keeps what it says for the
/// finishing steps.
void REWRITE_RESPONSE_FILE(MIGRATION_STATE& state, std::string_view file, std::string refused_drives);

}  // namespace tellurin::migration
