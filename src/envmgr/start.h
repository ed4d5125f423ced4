#pragma once

#include "envmgr/errors.h"

namespace tellurin::envmgr {

/// See TLKKERNELREG.
Answer<> register_with_kernel(uint16_t flags, char* config_name, const char* parameters);

}  // namespace tellurin::envmgr
