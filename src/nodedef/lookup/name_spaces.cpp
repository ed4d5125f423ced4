#include "nodedef/lookup/name_spaces.h"

#include "nodedef/lookup/entries.h"
#include "nodedef/lookup/lookups.h"
#include "nodedef/lookup/searches.h"

namespace tellurin::nodedef::names {
namespace {

template <class Verb, class Field>
Verb verb_type_of(Field Verb::*);

template <auto field>
using VerbOf = decltype(verb_type_of(field));

template <auto field>
constexpr NameSpace each(Case comparison = Case::Ignored) {
    return {VerbOf<field>::list, comparison, [](const VERB_HEADER& verb, Lookups&, KeySink& sink) {
                sink.offer(text_of(bytes_of(body_of<VerbOf<field>>(verb).*field)));
            }};
}

template <auto field>
constexpr NameSpace each_given() {
    return {VerbOf<field>::list, Case::Ignored, [](const VERB_HEADER& verb, Lookups&, KeySink& sink) {
                const auto& name = body_of<VerbOf<field>>(verb).*field;
                if (is_given(name)) sink.offer(name.view());
            }};
}

template <auto field>
constexpr NameSpace each_qualified() {
    return {VerbOf<field>::list, Case::Ignored, [](const VERB_HEADER& verb, Lookups& lookups, KeySink& sink) {
                sink.offer(lookups.qualified(body_of<VerbOf<field>>(verb).*field).view());
            }};
}

void names_of_3270_lus(const VERB_HEADER& verb, Lookups& lookups, KeySink& sink) {
    const auto& record = body_of<LU_3270_ENTRIES>(verb);
    for (size_t i = 0; i < linked_lu_count(record); ++i) sink.offer(lookups.qualified(record.lu_names[i]).view());
}

void addresses_of_3270_lus(const VERB_HEADER& verb, Lookups&, KeySink& sink) {
    const auto& record = body_of<LU_3270_ENTRIES>(verb);
    for (size_t i = 0; i < linked_lu_count(record); ++i) {
        sink.offer(address_key(record.nau_addresses[i]), &record.lu_names[i]);
    }
}

void names_of_workstation_lus(const VERB_HEADER& verb, Lookups& lookups, KeySink& sink) {
    for (const WORKSTATION_LU_ENTRY& lu : lus_of(body_of<GATEWAY_WORKSTATION_VERB>(verb))) {
        sink.offer(lookups.qualified(lu.lu_name).view(), &lu);
    }
}

void addresses_of_workstation_lus(const VERB_HEADER& verb, Lookups&, KeySink& sink) {
    for (const WORKSTATION_LU_ENTRY& lu : lus_of(body_of<GATEWAY_WORKSTATION_VERB>(verb))) {
        sink.offer(address_key(lu.nau_address_at_host), &lu);
    }
}

void dlc_of_nameless_workstation(const VERB_HEADER& verb, Lookups&, KeySink& sink) {
    const auto& station = body_of<GATEWAY_WORKSTATION_VERB>(verb);
    if (!is_given(station.workstation_name)) sink.offer(station.dlc_name.view());
}

void name_of_located_lu(const VERB_HEADER& verb, Lookups&, KeySink& sink) {
    const auto& location = body_of<PARTNER_LU_LOCATION_VERB>(verb);
    if (is_given(location.partner_lu_name)) sink.offer(located_name(location).view());
}

void aliases_of_partner(const VERB_HEADER& verb, Lookups&, KeySink& sink) {
    const auto& partner = body_of<PARTNER_LU_VERB>(verb);
    sink.offer(partner.partner_lu_alias.view());
    for (const SnaName& alias : additional_aliases_of(partner)) sink.offer(alias.view());
}

void pu_of_link(const VERB_HEADER& verb, Lookups& lookups, KeySink& sink) {
    const auto& host_link = body_of<LOGICAL_LINK_VERB>(verb);
    if (host_link.solicit_sscp_session == 1) sink.offer(lookups.pu_or_default(host_link.pu_name).view());
}

void triple_of_cnos(const VERB_HEADER& verb, Lookups& lookups, KeySink& sink) {
    sink.offer(text_of(bytes_of(resolve_cnos(lookups, body_of<CNOS_VERB>(verb)).key())));
}

}  // namespace

const NameSpace connection_network = each<&CONNECTION_NETWORK_VERB::name>();
const NameSpace adjacent_cp = each_given<&LOGICAL_LINK_VERB::fq_adjacent_cp_name>();
const NameSpace local_lu = each_qualified<&LOCAL_LU_VERB::lu_name>();
const NameSpace lu_3270 = {VerbList::Lu3270Entries, Case::Ignored, names_of_3270_lus};
const NameSpace lua = each_qualified<&LUA_VERB::lu_name>();
const NameSpace workstation_lu = {VerbList::GatewayWorkstations, Case::Ignored, names_of_workstation_lus};
const NameSpace partner_lu = each<&PARTNER_LU_VERB::fq_partner_lu_name>();
const NameSpace located_lu = {VerbList::PartnerLuLocations, Case::Ignored, name_of_located_lu};
const NameSpace owning_cp = each<&PARTNER_LU_LOCATION_VERB::fq_owning_cp_name>();
const NameSpace serving_node = each_given<&PARTNER_LU_LOCATION_VERB::fq_serving_nn_cp_name>();

const NameSpace cp_alias = each<&LOCAL_CP_VERB::cp_alias>(Case::Exact);
const NameSpace local_alias = each<&LOCAL_LU_VERB::lu_alias>(Case::Exact);
const NameSpace partner_alias = {VerbList::PartnerLus, Case::Exact, aliases_of_partner};
const NameSpace uninterpreted_name = each_given<&PARTNER_LU_VERB::partner_lu_uninterpreted_name>();
const NameSpace plain_lua = each<&LUA_VERB::lu_name>();
const NameSpace link = each<&LOGICAL_LINK_VERB::link_name>();
const NameSpace pu = {VerbList::LogicalLinks, Case::Ignored, pu_of_link};
const NameSpace cos = each<&COS_VERB::cos_name>();
const NameSpace mode = each<&MODE_VERB::mode_name>();
const NameSpace tp = each<&TP_VERB::tp_name>(Case::Exact);
const NameSpace destination = each<&SIDE_INFO_VERB::sym_dest_name>(Case::Exact);
const NameSpace user = each<&USER_PASSWORD_VERB::user_id>(Case::Exact);
const NameSpace lu_password_alias = each<&LU_LU_PASSWORD_VERB::lu_alias>(Case::Exact);
const NameSpace gateway_host = each<&GATEWAY_HOST_VERB::host_link_name>();
const NameSpace workstation = each<&GATEWAY_WORKSTATION_VERB::workstation_name>();
const NameSpace workstation_dlc = {VerbList::GatewayWorkstations, Case::Ignored, dlc_of_nameless_workstation};
const NameSpace verb_100 = each<&VERB_100::name>();
const NameSpace verb_103 = each<&VERB_103::name>();
const NameSpace verb_105 = each<&VERB_105::name>();
const NameSpace lua_pool = each<&LUA_POOL_DATA::name>();
const NameSpace lua_access = each<&CLIENT_LUA_ACCESS_DATA::name>();
const NameSpace dependent_access = each<&CLIENT_DEP_APPC_ACCESS_DATA::name>();
const NameSpace independent_access = each<&CLIENT_INDEP_APPC_ACCESS_DATA::name>();
const NameSpace attach_route = each<&APPC_ATTACH_ROUTE_DATA::name>();
const NameSpace adapter_dlc = each<&ADAPTER_RECORD::dlc_name>();
const NameSpace x25_entry = each<&X25_DIRECTORY_ENTRY::name>(Case::Exact);

const NameSpace local_lu_address = each<&LOCAL_LU_VERB::nau_address>(Case::Exact);
const NameSpace lua_address = each<&LUA_VERB::nau_address>(Case::Exact);
const NameSpace workstation_lu_address = {VerbList::GatewayWorkstations, Case::Exact, addresses_of_workstation_lus};
const NameSpace lu_3270_address = {VerbList::Lu3270Entries, Case::Exact, addresses_of_3270_lus};

const NameSpace session_limits = {VerbList::Cnos, Case::Exact, triple_of_cnos};

}  // namespace tellurin::nodedef::names
