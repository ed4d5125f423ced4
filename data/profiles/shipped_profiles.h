// The contents of the two profiles that ship with the product. Each source file here holds one family of entries,
// written with the layouts of src/formats/ and, through default_values.h, the field tables of src/groups/.
#pragma once

#include "profile/skeleton.h"

namespace tellurin {

struct ShippedProfiles {
    /// OVKCFGT.DAT, of which every new configuration is a copy.
    ProfileBuilder new_configuration = profile_skeleton();
    /// OVKCFG.DAT, from which a new definition takes every value that its keyword group does not give.
    ProfileBuilder defaults = profile_skeleton();

    template <Layout T>
    void put_item_in_both(const T& item, std::string_view name = {}) {
        new_configuration.put_item(item, name);
        defaults.put_item(item, name);
    }
};

ShippedProfiles shipped_profiles();

void add_workstation(ShippedProfiles& profiles);
void add_emulators(ShippedProfiles& profiles);
void add_data_links(ShippedProfiles& profiles);
void add_x25(ShippedProfiles& profiles);
void add_servers(ShippedProfiles& profiles);
void add_acdi(ShippedProfiles& profiles);
void add_keyboards(ShippedProfiles& profiles);

}  // namespace tellurin
