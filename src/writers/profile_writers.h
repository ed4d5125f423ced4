// The writers of the profile groups. Each applies one group and reports whatever is wrong with it; a group that fails
// changes nothing.
#pragma once

#include <vector>

#include "config/config_names.h"
#include "formats/profile_contents.h"
#include "groups/response_records.h"
#include "response/keyword_errors.h"

namespace tellurin {

class CfgFile;

/// What the writers remember for a whole run, which may apply more than one response file.
struct WriterMemory {
    /// The default X.25 routes that this run has added, and that no group has defined since.
    std::vector<ProfileName> provisional_routes;
};

/// What the writers work on.
struct ProfileChange {
    CfgFile& config;
    const CfgFile* defaults;  ///< OVKCFG.DAT, where the run applies profile groups
    const CONFIG_NAMES& names;
    KeywordErrors& errors;
    WriterMemory& memory;
};

using ProfileWriter = void(ProfileChange& change, const RESPONSE_SECTION& section);

ProfileWriter APPLY_WORKSTATION;
ProfileWriter APPLY_HOST_SESSION;
ProfileWriter APPLY_3270_CONNECT;
ProfileWriter APPLY_3270_COLOR;
ProfileWriter APPLY_5250_COLOR;
ProfileWriter APPLY_FILE_TRANSFER;
ProfileWriter APPLY_AT_KEYBOARD;
ProfileWriter APPLY_ENHANCED_KEYBOARD;
ProfileWriter APPLY_SDLC_DLC;
ProfileWriter APPLY_LAN_DLC;
ProfileWriter APPLY_TWINAX_DLC;
ProfileWriter APPLY_X25_DLC;
ProfileWriter APPLY_IDLC_DLC;
ProfileWriter APPLY_X25_LINK;
ProfileWriter APPLY_X25_LINK_PVC;
ProfileWriter APPLY_X25_LDIR;
ProfileWriter APPLY_X25_RDIR;
ProfileWriter APPLY_X25_ROUTE;
ProfileWriter APPLY_SRPI_SVRBASE;
ProfileWriter APPLY_SRPI_SERVER;
ProfileWriter APPLY_ACDI_PORT;
ProfileWriter APPLY_ACDI_REDIRECT;
ProfileWriter APPLY_ACDI_SPECIAL_CHARACTERS;
ProfileWriter APPLY_CLIENT_SERVER_CONNECTION;

}  // namespace tellurin
