#pragma once

#include <type_traits>

#include "formats/verbs.h"

namespace tellurin {

template <class... Verbs>
struct VerbTypes {
    /// Calls `visitor(std::type_identity<Verb>())` for the type with that opcode; false when there is none.
    static bool visit(Opcode opcode, auto&& visitor) {
        return ((opcode == Verbs::opcode && (visitor(std::type_identity<Verbs>()), true)) || ...);
    }
};

/// Every verb of a configuration, by the type that describes all of its fixed part.
using ConfigurationVerbs =
    VerbTypes<LOCAL_CP_VERB, ConnectionNetwork, USER_PASSWORD_VERB, LogicalLink, LOCAL_LU_VERB, LU_LU_PASSWORD_VERB,
              GatewayHost, GatewayWorkstation, LUA_VERB, PartnerLu, PARTNER_LU_LOCATION_VERB, Cos, MODE_VERB,
              DEFAULTS_VERB, Verb100, VERB_103, Verb105, TP_VERB, SIDE_INFO_VERB, SIDE_INFO_SECURITY_VERB,
              ATTACH_MANAGER_VERB, LINK_ACTIVATION_VERB, CNOS_VERB, VERB_110_DATA, LuaPool, ClientLuaAccess,
              ClientDepAppcAccess, ClientIndepAppcAccess, AppcAttachRoute>;

}  // namespace tellurin
