// Keeps the X.25 route records and the block with their order in step. See docs/formats/x25-routes.md.
#pragma once

#include "formats/x25_records.h"
#include "writers/profile_edit.h"

namespace tellurin {

/// Adds the default routes to a configuration that has never had them. False when the block cannot even be read.
bool UPDATE_X25_ROUTE_BLOCK(ProfileEdit& edit);

/// Stores the route and puts it where the group's ORDER says, or else last. A wrong ORDER changes nothing.
void POSITION_X25_ROUTE(ProfileEdit& edit, const X25_ROUTE_RECORD& route, WriteMode mode);

void REMOVE_X25_ROUTE(ProfileEdit& edit, const ProfileName& name);

}  // namespace tellurin
