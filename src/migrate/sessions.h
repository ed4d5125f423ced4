// The old groups of the 3270 emulator: DFTSESSION, SNASESSION and SNACONNECT.
#pragma once

#include "migrate/migration_state.h"
#include "migrate/section_walk.h"

namespace tellurin::migration {

/// Writes the session, with its colours and keyboards, in the place of the old group.
void CONVERT_DFTSESSION(MIGRATION_STATE& state, SectionWalk walk);

// These two only keep the values: the sessions' link depends on the whole file.
void CONVERT_SNASESSION(MIGRATION_STATE& state, SectionWalk walk);
void CONVERT_SNACONNECT(MIGRATION_STATE& state, SectionWalk walk);

/// Settles the link of all SNA sessions, and gives it to those that have another. False after an error.
bool FINISH_SNACONNECT_LINK(MIGRATION_STATE& state);

/// Writes the SNASESSION groups, and the move of the other SNA sessions to that link.
void FINISH_SNASESSIONS(MIGRATION_STATE& state);

}  // namespace tellurin::migration
