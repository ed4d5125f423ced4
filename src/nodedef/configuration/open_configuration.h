// The one control info that the library creates for its callers at a time.
#pragma once

#include <memory>

#include "cfgutil/control_info.h"

namespace tellurin::nodedef {

struct CloseConfiguration {
    /// Frees any control info. Only the one that was created last lets the next creator in.
    void operator()(CONTROL_INFO* control) const;
};

using OpenConfiguration = std::unique_ptr<CONTROL_INFO, CloseConfiguration>;

/// Waits up to a minute for the one before to be closed, by any thread. Should the process end before this one is
/// closed, a message says so. Null when there is no memory.
OpenConfiguration open_configuration(uint16_t display_flags);

}  // namespace tellurin::nodedef
