// The handlers, each of which carries the old entries of one type, and what belongs to them, into the new profile.
#pragma once

#include "upgrade/sections/conversion.h"

namespace tellurin::upgrade {

/// Runs them all.
void convert_sections(Conversion& conversion);

using UPGRADE_HANDLER = void(Conversion& conversion, EntryType type);

UPGRADE_HANDLER LFTDSYS;   ///< the workstation, its lock and its vital product data
UPGRADE_HANDLER LFTDSDL;   ///< the SDLC adapters
UPGRADE_HANDLER LFTDLAN;   ///< the LAN adapters
UPGRADE_HANDLER LFTDEMU;   ///< the 3270 sessions
UPGRADE_HANDLER LFTD5250;  ///< the 5250 sessions
UPGRADE_HANDLER LFTDKSUP;  ///< keyboard definitions
UPGRADE_HANDLER LFTDACDI;  ///< the asynchronous ports and their modems
UPGRADE_HANDLER LFTDXFER;  ///< the file-transfer hosts
UPGRADE_HANDLER LFTDXADT;  ///< the X.25 links and their adapters
UPGRADE_HANDLER LFTDXDL;   ///< SNA over X.25
UPGRADE_HANDLER LFTDTWX;   ///< the twinax adapter

}  // namespace tellurin::upgrade
