#pragma once

#include <tellurin/respdrv.h>

#include <cstdint>

namespace tellurin {

/// The body of RUX_CLEANUP.
uint16_t clean_up_after_run(RUX_PARAMETERS& block);

}  // namespace tellurin
