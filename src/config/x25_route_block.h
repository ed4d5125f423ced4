// The order of the X.25 routes lies in the profile's file but outside its entries, so it is reached directly.
#pragma once

#include "config/cfg_file.h"
#include "formats/x25_records.h"

namespace tellurin {

/// Needs no write access. The count of a block that is returned is within its capacity.
CfgResult<X25_ROUTE_BLOCK> READ_X25_ROUTE_BLOCK(const CfgFile& config);

/// Reaches the disk with the rest of the profile, when that is closed.
CfgResult<> write_x25_route_block(CfgFile& config, const X25_ROUTE_BLOCK& block);

}  // namespace tellurin
