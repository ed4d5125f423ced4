#pragma once

#include "profile/builder.h"

namespace tellurin {

/// What every profile of the current level has, and no writer can add later: the areas for the X.25 route order and the
/// twinax settings, and all record sets, empty. The shipped profiles add their entries to this.
ProfileBuilder profile_skeleton();

}  // namespace tellurin
