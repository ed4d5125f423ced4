// WKST said which 3270 sessions start with the product. Now each session says so itself.
#pragma once

#include <optional>
#include <string_view>

#include "migrate/migration_state.h"

namespace tellurin::migration {

/// Only the first character counts.
std::optional<bool> YES_NO_VALUE(std::string_view value);

/// `subkeyword` is in upper case, and one that the table of old subkeywords gives that rule.
void keep_start_switch(MIGRATION_STATE& state, std::string_view subkeyword, std::string_view value);
void keep_start_list_entry(MIGRATION_STATE& state, std::string_view subkeyword, std::string_view value);

/// Writes a group for each session whose SESSION_AUTOSTART changes.
void FINISH_START_VALUES(MIGRATION_STATE& state);

}  // namespace tellurin::migration
