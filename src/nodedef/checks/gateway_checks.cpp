// The gateway and LUA: each address on a host's PU may be taken once.
#include <bitset>
#include <limits>
#include <set>

#include "formats/dlc_records.h"
#include "nodedef/checks/checks.h"
#include "nodedef/lookup/entries.h"

namespace tellurin::nodedef {
namespace {

void check_pool_names(Verification& v, const GatewayHost& host) {
    std::set<std::string_view> seen;
    for (const GatewayPool& pool : host.pools) {
        if (!seen.insert(pool.head.pool_name.view()).second) {
            v.error(Finding::PoolNameInUse, Apn::PoolDefinedTwice, pool.head.pool_name);
        }
    }
}

void check_pool_against_3270(Verification& v, const SnaName& link_name, const GatewayPool& pool) {
    const LU_3270_ENTRIES* lus = v.control.verbs<LU_3270_ENTRIES>().first();
    if (!lus) return;
    for (const ByteRange range : pool.nau_ranges) {
        for (size_t i = 0; i < linked_lu_count(*lus); ++i) {
            if (!range.holds(lus->nau_addresses[i]) || !same_name(lus->link_names[i], link_name)) continue;
            v.error(Finding::AddressInUse, Apn::PoolNauOf3270Lu, lus->nau_addresses[i], lus->lu_names[i],
                    pool.head.pool_name);
        }
    }
}

/// One bit for each NAU address that a byte can hold.
using NauAddresses = std::bitset<std::numeric_limits<uint8_t>::max() + 1>;

void check_range_overlaps(Verification& v, const GatewayHost& host) {
    NauAddresses taken;
    for (const GatewayPool& pool : host.pools) {
        for (const ByteRange range : pool.nau_ranges) {
            NauAddresses wanted;
            for (size_t address = range.low; address <= range.high; ++address) wanted.set(address);
            if ((taken & wanted).any()) v.error(Finding::AddressInUse, Apn::NauRangesOverlap, host.head.host_link_name);
            taken |= wanted;
        }
    }
}

bool has_leased_line(Verification& v, const LOGICAL_LINK_VERB& link) {
    if (!same_name(link.dlc_name, dlc::sdlc) || link.adapter_number >= first_multi_line_adapter(dlc::sdlc))
        return false;
    const ADAPTER_RECORD* adapter = find_adapter(v.lookups, link.dlc_name, link.adapter_number);
    return adapter && adapter->sdlc_line_type == to_number(SdlcLineType::Leased) && adapter->over_isdn == 0;
}

void check_workstation_link(Verification& v, const SnaName& name) {
    if (LOGICAL_LINK_VERB* link = v.link(name)) {
        link->gateway_link = 1;
        if (link->solicit_sscp_session) v.error(Finding::WorkstationLinkHasPu, Apn::WorkstationLinkHasPu, name);
        if (has_leased_line(v, *link)) v.error(Finding::UnsuitableLine, Apn::WorkstationLineUnsuitable, name);
    } else {
        v.error(Finding::LinkMissing, Apn::WorkstationLinkMissing, name);
    }
    v.require_unique(names::workstation, name, Finding::GatewayLinkInUse, Apn::WorkstationDefinedTwice);
}

void check_workstation_lu(Verification& v, const WORKSTATION_LU_ENTRY& lu) {
    v.entry = &lu;
    if (is_given(lu.lu_name)) {
        v.require_free(v.lookups.qualified(lu.lu_name),
                       {
                           {Holder::AdjacentCp, Apn::WorkstationLuIsAdjacentCp},
                           {Holder::WorkstationLu, Apn::WorkstationLuDefinedTwice},
                           {Holder::Lu3270, Apn::WorkstationLuIs3270Lu},
                           {Holder::PartnerLu, Apn::WorkstationLuIsPartnerLu},
                           {Holder::LocatedLu, Apn::WorkstationLuIsLocated},
                           {Holder::OwningCp, Apn::WorkstationLuIsOwner, Apn::WorkstationLuIsWildcardOwner},
                           {Holder::ServingNode, Apn::WorkstationLuIsServer, Apn::WorkstationLuIsWildcardServer},
                       });
    }
    if (lu.nau_address_at_host != 0) {
        v.require_free(Nau{lu.nau_address_at_host, lu.host_link_name}, &lu.lu_name,
                       {
                           {NauHolder::WorkstationLu, Apn::WorkstationLuNauOfWorkstationLu},
                           {NauHolder::Lu3270, Apn::WorkstationLuNauOf3270Lu},
                           {NauHolder::Pool, Apn::WorkstationLuNauOfPool},
                       });
    } else if (!has_pool(v.lookups, lu.host_link_name, lu.pool_name)) {
        v.error(Finding::PoolMissing, Apn::WorkstationPoolMissing, lu.pool_name, lu.lu_name);
    }
    v.require_host_link(lu.host_link_name, Apn::WorkstationLuLinkMissing, lu.lu_name);
    v.entry = nullptr;
}

}  // namespace

void check(Verification& v, const GatewayHost& host) {
    const SnaName& link_name = host.head.host_link_name;
    v.require_host_link(link_name, Apn::GatewayHostLinkMissing, link_name);
    v.require_unique(names::gateway_host, link_name, Finding::GatewayLinkInUse, Apn::GatewayHostDefinedTwice);
    check_pool_names(v, host);
    for (const GatewayPool& pool : host.pools) check_pool_against_3270(v, link_name, pool);
    check_range_overlaps(v, host);
}

void check(Verification& v, const LUA_VERB& lu) {
    v.require_host_link(lu.host_link_name, Apn::LuaLinkMissing, lu.lu_name);
    v.require_free(v.lookups.qualified(lu.lu_name),
                   {
                       {Holder::Lua, Apn::LuaDefinedTwice},
                       {Holder::Lu3270, Apn::LuaIs3270Lu},
                       {Holder::WorkstationLu, Apn::LuaIsWorkstationLu},
                       {Holder::AdjacentCp, Apn::LuaIsAdjacentCp},
                       {Holder::PartnerLu, Apn::LuaIsPartnerLu},
                       {Holder::LocatedLu, Apn::LuaIsLocated},
                       {Holder::OwningCp, Apn::LuaIsOwner, Apn::LuaIsWildcardOwner},
                       {Holder::ServingNode, Apn::LuaIsServer, Apn::LuaIsWildcardServer},
                   });
    v.require_free(Nau{lu.nau_address, lu.host_link_name}, &lu.lu_name,
                   {
                       {NauHolder::Lua, Apn::LuaNauOfLua},
                       {NauHolder::Lu3270, Apn::LuaNauOf3270Lu},
                       {NauHolder::WorkstationLu, Apn::LuaNauOfWorkstationLu},
                       {NauHolder::Pool, Apn::LuaNauOfPool},
                   });
}

void check(Verification& v, const GatewayWorkstation& station) {
    const SnaName& name = station.head.workstation_name;
    const SnaName& dlc_name = station.head.dlc_name;
    if (is_given(name)) check_workstation_link(v, name);
    if (is_given(dlc_name) && !v.lookups.find(names::adapter_dlc, dlc_name)) {
        v.error(Finding::AdapterMissing, Apn::WorkstationDlcMissing, dlc_name);
    }
    if (!is_given(name))
        v.require_unique(names::workstation_dlc, dlc_name, Finding::WorkstationDlcInUse, Apn::WorkstationDlcInUse);

    const std::span<const WORKSTATION_LU_ENTRY> lus = lus_of(v.in_place<GATEWAY_WORKSTATION_VERB>());
    for (size_t i = 0; i < lus.size(); ++i) {
        check_workstation_lu(v, lus[i]);
        for (const WORKSTATION_LU_ENTRY& later : lus.subspan(i + 1)) {
            if (later.nau_address_at_workstation != lus[i].nau_address_at_workstation) continue;
            v.error(Finding::AddressInUse, Apn::WorkstationAddressInUse, later.nau_address_at_workstation, name);
        }
    }
}

}  // namespace tellurin::nodedef
