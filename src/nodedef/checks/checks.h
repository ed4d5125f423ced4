// The checks of a node configuration. Every rule runs, in a fixed order, and reports each failure.
#pragma once

#include "nodedef/checks/verification.h"

namespace tellurin::nodedef {

struct Verdict {
    Finding result;
    bool warning_seen;
    bool information_seen;
};

/// Checks the configuration as a whole and then verb by verb. It also completes it: two verbs that the node needs are
/// added, links and LUs are marked, and a serving node is dropped where it cannot be used.
Verdict verify_configuration(CONTROL_INFO& control);

/// False when there is no node verb, without which nothing else can be checked.
bool CHECK_GLOBAL_VERBS(Verification& v);

// Each gets a decoded copy of `v.verb`.
void check(Verification& v, const LOCAL_CP_VERB& node);
void check(Verification& v, const ConnectionNetwork& network);
void check(Verification& v, const DEFAULTS_VERB& defaults);
void check(Verification& v, const LINK_ACTIVATION_VERB& activation);
void check(Verification& v, const LogicalLink& link);
void check(Verification& v, const LOCAL_LU_VERB& lu);
void check(Verification& v, const PartnerLu& partner);
void check(Verification& v, const PARTNER_LU_LOCATION_VERB& location);
void check(Verification& v, const Cos& cos);
void check(Verification& v, const MODE_VERB& mode);
void check(Verification& v, const CNOS_VERB& cnos);
void check(Verification& v, const TP_VERB& tp);
void check(Verification& v, const SIDE_INFO_VERB& side);
void check(Verification& v, const USER_PASSWORD_VERB& user);
void check(Verification& v, const LU_LU_PASSWORD_VERB& pair);
void check(Verification& v, const GatewayHost& host);
void check(Verification& v, const LUA_VERB& lu);
void check(Verification& v, const GatewayWorkstation& station);
void check(Verification& v, const Verb100& verb);
void check(Verification& v, const VERB_103& verb);
void check(Verification& v, const Verb105& verb);
void check(Verification& v, const LuaPool& pool);
void check(Verification& v, const ClientLuaAccess& access);
void check(Verification& v, const ClientDepAppcAccess& access);
void check(Verification& v, const ClientIndepAppcAccess& access);
void check(Verification& v, const AppcAttachRoute& route);

}  // namespace tellurin::nodedef
