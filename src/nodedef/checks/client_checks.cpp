// What clients may use. A pattern that matches nothing is only worth a warning.
#include "nodedef/checks/checks.h"

namespace tellurin::nodedef {
namespace {

void require_lua_matches(Verification& v, const std::vector<SnaName>& patterns, Apn message) {
    for (const SnaName& pattern : patterns) {
        if (!v.lookups.find_matching(names::lua, v.lookups.qualified(pattern).view())) v.warning(message, pattern);
    }
}

/// Only the first LU that matches is looked at.
LOCAL_LU_VERB* require_dependent_lu(Verification& v, const SnaName& pattern, Apn if_missing, Apn if_independent) {
    auto* lu = v.lookups.find_matching(names::local_alias, pattern.view()).as<LOCAL_LU_VERB>();
    if (lu && lu->nau_address != 0) return lu;
    v.warning(lu ? if_independent : if_missing, pattern);
    return nullptr;
}

}  // namespace

void check(Verification& v, const LuaPool& pool) {
    v.require_unique(names::lua_pool, pool.head.name, Finding::LuaPoolNameInUse, Apn::LuaPoolDefinedTwice);
    require_lua_matches(v, pool.lu_names, Apn::LuaPoolLuMissing);
}

void check(Verification& v, const ClientLuaAccess& access) {
    v.require_unique(names::lua_access, access.head.name, Finding::AccessNameInUse, Apn::LuaAccessDefinedTwice);
    require_lua_matches(v, access.lu_names, Apn::LuaAccessLuMissing);
    for (const SnaName& pattern : access.pool_names) {
        if (!v.lookups.find_matching(names::lua_pool, pattern.view())) v.warning(Apn::LuaAccessPoolMissing, pattern);
    }
}

void check(Verification& v, const ClientDepAppcAccess& access) {
    v.require_unique(names::dependent_access, access.head.name, Finding::AccessNameInUse, Apn::DepAccessDefinedTwice);
    for (const SnaName& pattern : access.lu_aliases) {
        require_dependent_lu(v, pattern, Apn::DepAccessLuMissing, Apn::DepAccessLuIndependent);
    }
}

void check(Verification& v, const ClientIndepAppcAccess& access) {
    v.require_unique(names::independent_access, access.head.name, Finding::AccessNameInUse,
                     Apn::IndepAccessDefinedTwice);
    const SnaName& lu_name = access.head.lu_name;
    const QualifiedName name = v.lookups.qualified(lu_name);
    if (same_name(name, v.node().fq_cp_name)) v.error(Finding::NameInUse, Apn::ClientLuIsCp, lu_name);
    v.require_free(name, field_text(lu_name),
                   {
                       {Holder::ConnectionNetwork, Apn::ClientLuIsNetwork},
                       {Holder::AdjacentCp, Apn::ClientLuIsAdjacentCp},
                       {Holder::LocalLu, Apn::ClientLuIsLocalLu, Apn::ClientLuIs3270Lu},
                       {Holder::Lua, Apn::ClientLuIsLua},
                       {Holder::WorkstationLu, Apn::ClientLuIsWorkstationLu},
                       {Holder::PartnerLu, Apn::ClientLuIsPartnerLu},
                       {Holder::LocatedLu, Apn::ClientLuIsLocated},
                       {Holder::OwningCp, Apn::ClientLuIsOwner, Apn::ClientLuIsWildcardOwner},
                       {Holder::ServingNode, Apn::ClientLuIsServer, Apn::ClientLuIsWildcardServer},
                   });
}

void check(Verification& v, const AppcAttachRoute& route) {
    v.require_unique(names::attach_route, route.head.name, Finding::RouteNameInUse, Apn::AttachRouteDefinedTwice);
    for (const SnaName& pattern : route.lu_aliases) {
        LOCAL_LU_VERB* lu = require_dependent_lu(v, pattern, Apn::AttachRouteLuMissing, Apn::AttachRouteLuIndependent);
        if (lu) lu->attach_route_mark = attach_route_lu_mark;
    }
}

}  // namespace tellurin::nodedef
