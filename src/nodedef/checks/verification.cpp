#include "nodedef/checks/verification.h"

namespace tellurin::nodedef {
namespace {

const NameSpace& name_space_of(Holder holder) {
    switch (holder) {
    case Holder::ConnectionNetwork: return names::connection_network;
    case Holder::AdjacentCp: return names::adjacent_cp;
    case Holder::Lu3270: return names::lu_3270;
    case Holder::Lua: return names::lua;
    case Holder::WorkstationLu: return names::workstation_lu;
    case Holder::PartnerLu: return names::partner_lu;
    case Holder::LocatedLu: return names::located_lu;
    case Holder::LocalLu: return names::local_lu;
    case Holder::OwningCp: return names::owning_cp;
    case Holder::ServingNode: break;
    }
    return names::serving_node;
}

template <class Holder>
const SnaName* lu_name_of(const Holder* holder) {
    return holder ? &holder->lu_name : nullptr;
}

}  // namespace

void Verification::require_host_link(const SnaName& name, Apn if_missing, const SnaName& user) {
    const LOGICAL_LINK_VERB* host_link = link(name);
    if (!host_link) {
        error(Finding::HostLink, if_missing, name, user);
    } else if (!host_link->solicit_sscp_session) {
        error(Finding::HostLink, Apn::LinkWithoutPu, name, user);
    }
}

void Verification::require_free(const QualifiedName& name, std::initializer_list<NameRule> rules) {
    require_free(name, field_text(name), rules);
}

void Verification::require_free(const QualifiedName& name, std::string_view shown,
                                std::initializer_list<NameRule> rules) {
    for (const NameRule& rule : rules) apply(rule, name, shown);
}

void Verification::apply(const NameRule& rule, const QualifiedName& name, std::string_view shown) {
    const Found found = lookups.find(name_space_of(rule.holder), name, self());
    if (!found) {
        if (rule.holder == Holder::LocalLu) apply({Holder::Lu3270, rule.other_message}, name, shown);
    } else if (rule.holder == Holder::AdjacentCp) {
        error(Finding::NameInUse, rule.message, shown, found.as<LOGICAL_LINK_VERB>()->link_name);
    } else if (rule.holder == Holder::OwningCp || rule.holder == Holder::ServingNode) {
        location_error(*found.as<PARTNER_LU_LOCATION_VERB>(), rule.message, rule.other_message, shown);
    } else {
        error(Finding::NameInUse, rule.message, shown);
    }
}

void Verification::location_error(const PARTNER_LU_LOCATION_VERB& location, Apn message, Apn unnamed,
                                  std::string_view first) {
    if (is_given(location.partner_lu_name)) {
        error(Finding::NameInUse, message, first, location.partner_lu_name);
    } else {
        error(Finding::NameInUse, unnamed, first);
    }
}

void Verification::require_free(const Nau& nau, const SnaName* user, std::initializer_list<NauRule> rules) {
    for (const NauRule& rule : rules) {
        const SnaName* holder = name_at(rule.holder, nau);
        if (!holder) continue;
        if (user) {
            error(Finding::AddressInUse, rule.message, nau.address, *user, *holder);
        } else {
            error(Finding::AddressInUse, rule.message, nau.address, *holder);
        }
    }
}

const SnaName* Verification::name_at(NauHolder holder, const Nau& nau) {
    switch (holder) {
    case NauHolder::LocalLu: return lu_name_of(local_lu_at(lookups, nau, self()));
    case NauHolder::Lua: return lu_name_of(lua_at(lookups, nau, self()));
    case NauHolder::WorkstationLu: return lu_name_of(workstation_lu_at(lookups, nau, self()));
    case NauHolder::Lu3270: return static_cast<const SnaName*>(lu_3270_at(lookups, nau).entry);
    case NauHolder::Pool: break;
    }
    const GATEWAY_POOL_ENTRY* pool = pool_at(lookups, nau);
    return pool ? &pool->pool_name : nullptr;
}

}  // namespace tellurin::nodedef
