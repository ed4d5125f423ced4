// The groups of the asynchronous interface: ACDI_PORT, ACDI_REDIRECT and ACDI_SPECIAL_CHARACTERS.
#pragma once

#include "formats/acdi_items.h"
#include "formats/workstation_items.h"
#include "groups/field.h"
#include "groups/keywords.h"
#include "groups/modem_strings.h"

namespace tellurin::acdi {

/// A port with its modem, and the characters that the modem's strings are written with.
struct Port {
    ACDI_PORT_ITEM item;
    ACDI_MODEM_ITEM modem;
    SpecialCharacters special;

    bool has_modem() const { return item.dce != dce_without_modem; }
};

/// The writer takes only the names of `ACDI_PORT_ITEM::port_names`.
constexpr Codec port_name = text(upper(CharClass::NameCharacters), 1, 8).in_words("COM1, COM2 or COM3");

/// The subkeywords from this one on describe the modem.
constexpr Slot first_modem_slot = 6;

extern const Fields<Port> port_fields;
/// ACDI_REDIRECT and ACDI_SPECIAL_CHARACTERS share this table.
extern const Fields<WORKSTATION_ITEM> workstation_fields;

}  // namespace tellurin::acdi
