#pragma once

#include "config/run_code.h"
#include "formats/workstation_items.h"
#include "groups/response_records.h"

namespace tellurin {

/// Turns the TLINSTALL keywords into the block's install flags, and copies the side files of the remote-operations
/// component into the product directory. At worst it warns.
RunCode COPY_ROPS_INI(const RESPONSE_SETTINGS& settings, RUX_PARAMETERS& block, WorkstationLevel level);

}  // namespace tellurin
