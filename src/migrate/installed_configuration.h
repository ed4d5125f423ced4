// Some old groups mean nothing without the configuration that they change. A migration precedes the run's own
// preparations, so the first of these calls copies that configuration into the work directory and upgrades it.
// Both are false when the migration must stop.
#pragma once

#include "migrate/migration_state.h"

namespace tellurin::migration {

/// Adds the links, the gateway and the control point to the known definitions. It is called once.
bool LOAD_EXISTING_NODE_DEFINITIONS(MIGRATION_STATE& state);

/// Adds the 3270 sessions and the keyboards, unless that has been done.
bool LOAD_EXISTING_SESSIONS(MIGRATION_STATE& state);

}  // namespace tellurin::migration
