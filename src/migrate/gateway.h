// The old groups of the SNA gateway. GWH describes the host side, and each GWW one LU of a downstream workstation.
#pragma once

#include "migrate/migration_state.h"
#include "migrate/section_walk.h"

namespace tellurin::migration {

// These two only keep the values.
void CONVERT_GWH(MIGRATION_STATE& state, SectionWalk walk);
void CONVERT_GWW(MIGRATION_STATE& state, SectionWalk walk);

/// Deletes, moves or defines the gateway host. Sets the gateway's host link when the LUs must follow it there.
void FINISH_GATEWAY_HOST(MIGRATION_STATE& state);

/// Applies the GWW groups to the installed workstations, and writes each that changes as a whole.
void FINISH_GATEWAY_WORKSTATIONS(MIGRATION_STATE& state);

}  // namespace tellurin::migration
