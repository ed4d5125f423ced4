// The verbs that the library adds to a configuration by itself. Each routine returns false, after a message, when the
// verb storage is used up; what it has added until then stays.
#pragma once

#include "cfgutil/control_info.h"

namespace tellurin::nodedef {

/// The result of an entry in that case.
constexpr uint16_t no_verb_storage = 73;

/// The seven architected classes of service, and each of the seven default modes that the user has not defined.
bool ADD_DEFAULT_MODES(CONTROL_INFO& control);

/// What a new configuration starts with: the SNA defaults, the attach manager and the above.
bool add_default_file_verbs(CONTROL_INFO& control);

/// A connection network for each one that the LAN adapters name and the configuration does not define.
bool add_default_connection_networks(CONTROL_INFO& control);

}  // namespace tellurin::nodedef
