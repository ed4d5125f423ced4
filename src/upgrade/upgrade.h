#pragma once

#include <tellurin/liftcfg.h>

#include <cstdint>

namespace tellurin::upgrade {

/// The body of LIFTCFG. Returns the result for the block, or throws when the upgrade cannot even start.
uint16_t lift_configuration(UPGRADE_CONTROL_BLOCK& block);

}  // namespace tellurin::upgrade
