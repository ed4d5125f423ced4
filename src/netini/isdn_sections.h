#pragma once

#include "netini/text_profile.h"

namespace tellurin::netini {

/// A profile of the adapters that the [ISDN] sections of a text describe: for each a section named by its PCMNAME, with
/// TITLE, PIF, DLL, ENTRY and D_MAC_NAME. Whatever is incomplete or out of order is passed over.
PROT_PROFILE read_isdn_sections(std::string_view text);

}  // namespace tellurin::netini
