/*
 * Builds both shipped profiles by passing one object through each family's function in turn, then
 * returns it.
 */
#include "shipped_profiles.h"

namespace tellurin {

ShippedProfiles shipped_profiles() {
    ShippedProfiles profiles;
    add_workstation(profiles);
    add_emulators(profiles);
    add_data_links(profiles);
    add_x25(profiles);
    add_servers(profiles);
    add_acdi(profiles);
    add_keyboards(profiles);
    return profiles;
}

}  // namespace tellurin
