// Logical links and their activation.
#include "cfgutil/verb_services.h"
#include "nodedef/checks/checks.h"
#include "nodedef/qualified_names.h"

namespace tellurin::nodedef {
namespace {

// Checks logical links against the adapters, the X.25 directory, the node and the other links, and
// link activations against the links. A link reaches its adapter either directly by DLC name and
// number or through a directory entry. A missing adapter is reported and leaves a null pointer,
// but the remaining checks still run. The pointer is carried to the end because the adapter can
// decide whether the link is a limited resource.
const ADAPTER_RECORD* check_adapter(Verification& v, const LOGICAL_LINK_VERB& link) {
    const ADAPTER_RECORD* adapter = find_adapter(v.lookups, link.dlc_name, link.adapter_number);
    if (!adapter) v.error(Finding::AdapterMissing, Apn::LinkAdapterMissing, link.link_name);
    return adapter;
}

const ADAPTER_RECORD* check_x25_entry(Verification& v, const LOGICAL_LINK_VERB& link) {
    const auto* entry = v.lookups.find(names::x25_entry, link.x25_dir_entry_name).as<X25_DIRECTORY_ENTRY>();
    if (!entry) {
        v.error(Finding::X25EntryMissing, Apn::LinkX25EntryMissing, link.link_name);
        return nullptr;
    }
    // The DLC name still comes from the link, but the number comes from the directory entry, cut
    // to eight bits; the link's own adapter number is not read on this path.
    const ADAPTER_RECORD* adapter = find_adapter(v.lookups, link.dlc_name, static_cast<uint8_t>(entry->adapter_number));
    if (!adapter) v.error(Finding::AdapterMissing, Apn::LinkX25AdapterMissing, link.link_name);
    return adapter;
}

void check_destination(Verification& v, const LOGICAL_LINK_VERB& link) {
    if (is_lan_adapter(link.dlc_name, v.control)) {
        const size_t length = link.destination_address_length;
        // A LAN link without an address is merely mentioned. Otherwise the length must be that of
        // a LAN address or one more.
        if (length == 0) {
            v.information(Apn::LinkWithoutAddress, link.link_name);
        } else if (length != lan_address_length && length != lan_address_length + 1) {
            v.error(Finding::AddressLength, Apn::LinkAddressLength, link.link_name);
        }
    }
    // This test is outside the LAN branch, so links on other DLCs are compared as well.
    if (const LOGICAL_LINK_VERB* other = find_same_destination(v.lookups, v.in_place<LOGICAL_LINK_VERB>())) {
        v.error(Finding::DestinationInUse, Apn::LinkDestinationInUse, link.link_name, other->link_name);
    }
}

void check_adjacent_node(Verification& v, const LOGICAL_LINK_VERB& link) {
    if (link.preferred_nn_server && v.node().node_type != NodeType::EndNode) {
        v.error(Finding::PreferredServer, Apn::PreferredServerOnNetworkNode, link.link_name);
    }
    const QualifiedName& adjacent = link.fq_adjacent_cp_name;
    const std::string_view network = network_id(v.node().fq_cp_name);
    // The comparison covers as many leading characters as the node's network id has: with NETA,
    // the name NETB.CP2 is reported and NETA.CP2 is not. A shorter adjacent name is no problem,
    // since substr stops at its end.
    if (v.on_network_node() && link.adjacent_node_type == AdjacentNodeType::NetworkNode && is_given(adjacent) &&
        !same_name(adjacent.view().substr(0, network.size()), network)) {
        v.error(Finding::OtherNetwork, Apn::AdjacentNetworkDiffers, link.link_name, adjacent, v.node().fq_cp_name);
    }
}

void check_pu(Verification& v, const LOGICAL_LINK_VERB& link) {
    // A link without a PU name stands for the default PU, so two such links clash with each other
    // just as two links with the same written name do.
    const SnaName pu_name = v.lookups.pu_or_default(link.pu_name);
    const bool is_default_pu = same_name(pu_name, v.lookups.default_pu_name());
    if (const auto* other = v.earlier(names::pu, pu_name).as<LOGICAL_LINK_VERB>()) {
        // The gateway test must come before the default PU test. If either link belongs to a
        // gateway host, sharing even the default PU is an error, while between other links it is
        // just a warning.
        if (v.lookups.find(names::gateway_host, link.link_name) ||
            v.lookups.find(names::gateway_host, other->link_name)) {
            v.error(Finding::PuName, Apn::GatewayPuShared, link.link_name);
        } else if (is_default_pu) {
            v.warning(Apn::DefaultPuShared, link.link_name);
        } else {
            v.error(Finding::PuName, Apn::PuShared, link.link_name);
        }
    }
    // This concerns a link that writes out the default PU's name; one that leaves the name blank
    // gets no warning here.
    if (is_given(link.pu_name) && is_default_pu && link.cp_cp_session_support == 1) {
        v.warning(Apn::CpSessionsOnDefaultPu, link.link_name, link.pu_name);
    }
}

bool is_limited_resource(const LOGICAL_LINK_VERB& link, const ADAPTER_RECORD* adapter) {
    if (link.limited_resource == LimitedResource::No) return false;
    // An explicit No or Yes on the link decides by itself. Other values defer to the adapter's
    // free_link, and a null adapter then counts as not limited.
    return link.limited_resource == LimitedResource::Yes || (adapter && adapter->free_link == 1);
}

}  // namespace

void check(Verification& v, const LogicalLink& verb) {
    const LOGICAL_LINK_VERB& link = verb.head;
    if (is_given(link.fq_adjacent_cp_name) && v.lookups.find(names::lu_3270, link.fq_adjacent_cp_name)) {
        v.error(Finding::NameInUse, Apn::AdjacentCpIs3270Lu, link.fq_adjacent_cp_name, link.link_name);
    }
    v.require_unique(names::link, link.link_name, Finding::LinkNameInUse, Apn::LinkDefinedTwice);

    const bool through_directory = is_given(link.x25_dir_entry_name);
    const ADAPTER_RECORD* adapter = through_directory ? nullptr : check_adapter(v, link);
    // The destination is checked after a direct adapter but before an X.25 entry, and the messages
    // are raised in that order.
    check_destination(v, link);
    if (through_directory) adapter = check_x25_entry(v, link);

    check_adjacent_node(v, link);
    // The PU rules apply just to links that solicit an SSCP session.
    if (link.solicit_sscp_session == 1) check_pu(v, link);
    if (is_given(link.outgoing_dir_entry_name) &&
        !has_outgoing_entry(v.control, link.outgoing_dir_entry_name.trimmed())) {
        v.warning(Apn::OutgoingEntryMissing, link.link_name);
    }
    if (link.cp_cp_session_support == 1 && is_limited_resource(link, adapter)) {
        v.warning(Apn::LimitedLinkWithCpSessions, link.link_name);
    }
}

void check(Verification& v, const LINK_ACTIVATION_VERB& activation) {
    // An activation without a link name passes, as there is no link to look up.
    if (is_given(activation.link_name) && !v.link(activation.link_name)) {
        v.error(Finding::LinkMissing, Apn::ActivatedLinkMissing, activation.link_name);
    }
}

}  // namespace tellurin::nodedef
