#pragma once

#include <tellurin/respdrv.h>

#include <optional>

#include "change/change_driver.h"
#include "config/config_names.h"

namespace tellurin {

/// What the steps of one run share, the migration of its response file among them.
struct RunContext {
    RUX_PARAMETERS& block;
    ChangeState change = {};
    /// Set once the configuration's files lie in the work directory.
    std::optional<CONFIG_NAMES> names = {};
    /// Such a configuration needs no upgrade, and has no profile level of its own yet.
    bool created_from_template = false;
};

}  // namespace tellurin
