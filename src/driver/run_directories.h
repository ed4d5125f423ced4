// The directories that a run installs from and to. Each check reports what it refuses.
#pragma once

#include "config/run_code.h"
#include "groups/response_records.h"

namespace tellurin {

/// Settles the block's source path and product directory from TLSOURCE and TLTARGET, and checks that the update type
/// suits what the product's drive holds. A first installation creates the directory.
[[nodiscard]] bool CREATE_TARGET_DIRECTORY(UpdateType type, const RESPONSE_SETTINGS& settings, RUX_PARAMETERS& block);

/// Whether the files that the new configuration will replace could be replaced now.
[[nodiscard]] bool CHECK_CONFIG_FILES_FREE(const RUX_PARAMETERS& block);

}  // namespace tellurin
