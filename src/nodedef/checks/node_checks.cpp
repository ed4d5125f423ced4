// The node, its connection networks and its defaults.
#include "cfgutil/verb_services.h"
#include "nodedef/checks/checks.h"
#include "nodedef/qualified_names.h"

namespace tellurin::nodedef {
namespace {

// Checks the node itself, its connection networks and the defaults. The node's names must be free
// of other uses, and its focal point link must exist and suit it. A network needs a permitted
// number of adapters, each defined and on a LAN. The defaults must point to a mode and a local LU
// that exist, and their check also counts the SDLC and IDLC lines. Findings are reported into the
// Verification and later rules go on, except where a rule needs something that was not found.
void check_cp_names(Verification& v, const LOCAL_CP_VERB& node) {
    if (find_local_alias(v.lookups, node.cp_alias, v.verb))
        v.error(Finding::AliasInUse, Apn::CpAliasInUse, node.cp_alias);
    v.require_free(node.fq_cp_name, {
                                        {Holder::ConnectionNetwork, Apn::CpIsNetwork},
                                        {Holder::AdjacentCp, Apn::CpIsAdjacentCp},
                                        {Holder::LocalLu, Apn::CpIsLocalLu, Apn::CpIs3270Lu},
                                        {Holder::Lua, Apn::CpIsLua},
                                    });
    if (v.lookups.find(names::plain_lua, node.cp_alias)) v.error(Finding::AliasInUse, Apn::CpAliasIsLua, node.cp_alias);
    // The CP name is tested against two lists of holders, with the alias test between them;
    // merging the lists would change the order in which messages are raised.
    v.require_free(node.fq_cp_name, {
                                        {Holder::WorkstationLu, Apn::CpIsWorkstationLu},
                                        {Holder::PartnerLu, Apn::CpIsPartnerLu},
                                        {Holder::LocatedLu, Apn::CpIsLocated},
                                        {Holder::OwningCp, Apn::CpIsOwner, Apn::CpIsWildcardOwner},
                                    });
}

void check_served_locations(Verification& v, const LOCAL_CP_VERB& node) {
    for (const auto& location : v.control.verbs<PARTNER_LU_LOCATION_VERB>()) {
        // A location may name this node as server if the node is a network node and the location
        // sets local_node_nn_server. If either is lacking, the location is reported.
        const bool may_serve = node.node_type == NodeType::NetworkNode && location.local_node_nn_server;
        if (same_name(location.fq_serving_nn_cp_name, node.fq_cp_name) && !may_serve) {
            v.location_error(location, Apn::CpIsServer, Apn::CpIsWildcardServer, field_text(node.fq_cp_name));
        }
    }
}

void check_focal_point_link(Verification& v, const LOCAL_CP_VERB& node) {
    const SnaName& name = node.host_fp_link_name;
    const LOGICAL_LINK_VERB* link = v.link(name);
    // The return is needed because the tests below read the link.
    if (!link) return v.error(Finding::HostLink, Apn::CpLinkMissing, name);
    if (!link->solicit_sscp_session) v.warning(Apn::CpLinkWithoutPu, name);
    // A blank PU name is accepted. Otherwise it must equal the node's name without its network
    // part, which is CP1 for a node NETA.CP1.
    if (is_given(link->pu_name) && link->pu_name != unqualified_name(node.fq_cp_name)) {
        v.error(Finding::PuName, Apn::CpLinkHasOtherPu, name);
    }
}

void check_network_adapters(Verification& v, const ConnectionNetwork& network) {
    // The first bad adapter ends the loop, so a network gets one adapter message at most. Being
    // defined is tested before being on a LAN. An empty list passes, which is why the caller tests
    // for that itself.
    for (const ADAPTER_ENTRY& adapter : network.adapters) {
        if (!find_adapter(v.lookups, adapter.dlc_name, adapter.adapter_number)) {
            return v.error(Finding::AdapterMissing, Apn::NetworkAdapterMissing, network.head.name);
        }
        if (!is_lan_adapter(adapter.dlc_name, v.control)) {
            return v.error(Finding::AdapterNotLan, Apn::NetworkAdapterNotLan, network.head.name);
        }
    }
}

/// As many lines can be active as the DLC has adapters of one line.
void check_line_count(Verification& v, const SnaName& dlc_name, Apn message) {
    // One number serves twice: adapters numbered from limit upwards have several lines, and limit
    // is also the highest permitted total. The value is taken without a test, so dlc_name must be
    // a DLC for which first_multi_line_adapter has one.
    const unsigned limit = first_multi_line_adapter(dlc_name).value();
    unsigned lines = 0;
    bool multi_line = false;
    for (const ADAPTER_RECORD& adapter : v.control.verbs<ADAPTER_RECORD>()) {
        if (!same_name(adapter.dlc_name, dlc_name)) continue;
        multi_line = multi_line || adapter.adapter_number >= limit;
        lines += adapter.adapter_number >= limit ? adapter.line_count : 1;
    }
    // Suppose limit were 4. Adapters 0 and 1 count one line each, and an adapter 4 with three
    // lines brings the total to 5, which gives the warning. Without an adapter numbered 4 or
    // higher there is none, whatever the total.
    if (multi_line && lines > limit) v.warning(message, lines, limit);
}

}  // namespace

void check(Verification& v, const LOCAL_CP_VERB& node) {
    check_cp_names(v, node);
    check_served_locations(v, node);
    if (is_given(node.host_fp_link_name)) check_focal_point_link(v, node);
    // An address of zero means the node has none to compare, so the check ends here.
    if (node.nau_address == 0) return;
    // The node is not a local LU verb, so a null pointer takes the place of the LU name that the
    // local LU check passes.
    v.require_free(Nau{node.nau_address, node.host_fp_link_name}, nullptr,
                   {
                       {NauHolder::LocalLu, Apn::CpNauOfLocalLu},
                       {NauHolder::Lu3270, Apn::CpNauOf3270Lu},
                       {NauHolder::Lua, Apn::CpNauOfLua},
                       {NauHolder::WorkstationLu, Apn::CpNauOfWorkstationLu},
                       {NauHolder::Pool, Apn::CpNauOfPool},
                   });
}

void check(Verification& v, const ConnectionNetwork& network) {
    const QualifiedName& name = network.head.name;
    v.require_free(name, {
                             {Holder::ConnectionNetwork, Apn::NetworkDefinedTwice},
                             {Holder::AdjacentCp, Apn::NetworkIsAdjacentCp},
                             {Holder::LocalLu, Apn::NetworkIsLocalLu, Apn::NetworkIs3270Lu},
                             {Holder::Lua, Apn::NetworkIsLua},
                             {Holder::WorkstationLu, Apn::NetworkIsWorkstationLu},
                             {Holder::PartnerLu, Apn::NetworkIsPartnerLu},
                             {Holder::LocatedLu, Apn::NetworkIsLocated},
                             {Holder::OwningCp, Apn::NetworkIsOwner, Apn::NetworkIsWildcardOwner},
                             {Holder::ServingNode, Apn::NetworkIsServer, Apn::NetworkIsWildcardServer},
                         });
    check_network_adapters(v, network);
    if (network.adapters.empty()) v.error(Finding::AdapterCount, Apn::NetworkWithoutAdapters, name);
    // Exactly max_connection_network_adapters is still allowed.
    if (network.adapters.size() > max_connection_network_adapters) {
        v.error(Finding::AdapterCount, Apn::NetworkHasTooManyAdapters, name);
    }
}

void check(Verification& v, const DEFAULTS_VERB& defaults) {
    // A blank default is not looked up, so leaving out the mode or the LU is no error.
    if (is_given(defaults.default_mode_name) && !v.lookups.find(names::mode, defaults.default_mode_name)) {
        v.error(Finding::DefaultModeMissing, Apn::DefaultModeMissing, defaults.default_mode_name);
    }
    if (is_given(defaults.default_local_lu_alias) && !find_local_alias(v.lookups, defaults.default_local_lu_alias)) {
        v.error(Finding::DefaultLuMissing, Apn::DefaultLuMissing, defaults.default_local_lu_alias);
    }
    // The counts cover the adapters of the whole configuration and use nothing from the defaults
    // verb, so they are repeated for each DEFAULTS verb that is checked.
    check_line_count(v, dlc::sdlc, Apn::TooManySdlcLines);
    check_line_count(v, dlc::idlc, Apn::TooManyIdlcLines);
}

}  // namespace tellurin::nodedef
