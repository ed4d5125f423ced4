#include "shipped_profiles.h"

namespace tellurin {

ShippedProfiles shipped_profiles() {
    ShippedProfiles profiles;
    add_workstation(profiles);
    return profiles;
}

}  // namespace tellurin
