// What the users of the verb lists need to know about adapters and link destinations.
#pragma once

#include "cfgutil/control_info.h"
#include "formats/verbs/link_verbs.h"

namespace tellurin {

/// The first DLC profile of exactly that name decides.
bool is_lan_adapter(const Text<8>& dlc_name, const CONTROL_INFO& control);

/// Makes `link` a logical link to that destination. An X.25 address becomes the name of its directory entry, or blanks.
void set_link_destination(LOGICAL_LINK_VERB& link, const Text<8>& dlc_name, uint8_t adapter_number, ByteView address,
                          const CONTROL_INFO& control);

/// Gives a new link the settings of a LINK_KIND.
void apply_link_kind(LOGICAL_LINK_VERB& link, uint16_t kind, const CONTROL_INFO& control);

}  // namespace tellurin
