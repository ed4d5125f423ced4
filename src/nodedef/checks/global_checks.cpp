// The rules about the configuration as a whole.
#include <algorithm>
#include <map>

#include "nodedef/checks/checks.h"
#include "nodedef/lookup/entries.h"

namespace tellurin::nodedef {
namespace {

// Applies the rules that need the configuration as a whole, and adds two verbs, a generated link
// activation and the node's own 105 verb, where they are missing. CHECK_GLOBAL_VERBS runs the
// steps in turn and gives up at once when there is no LOCAL_CP_VERB. The steps share one
// Verification: they read verbs from its control, resolve names through its lookups and report
// into it. Most rules come down to counting verbs of one type, which count_if does with a
// predicate.
template <class Verb, class Predicate>
size_t count_if(const Verification& v, Predicate matches) {
    const auto verbs = v.control.verbs<Verb>();
    return static_cast<size_t>(std::count_if(verbs.begin(), verbs.end(), matches));
}

// Having none of these verbs passes here. A surplus gives one message per kind, however large it
// is: three DEFAULTS verbs give one error, not two.
void check_singletons(Verification& v) {
    if (v.control.verbs<LOCAL_CP_VERB>().count() > 1) v.error(Finding::SeveralNodes, Apn::SeveralLocalCps);
    const auto covers_all = [](const auto& location) { return location.wildcard_entry == WildcardEntry::Wildcard1; };
    if (count_if<PARTNER_LU_LOCATION_VERB>(v, covers_all) > 1)
        v.error(Finding::SeveralWildcards, Apn::SeveralFullWildcards);
    if (v.control.verbs<DEFAULTS_VERB>().count() > 1) v.error(Finding::SeveralDefaults, Apn::SeveralSnaDefaults);
}

void check_attach_manager(Verification& v) {
    const size_t managers = v.control.verbs<ATTACH_MANAGER_VERB>().count();
    if (managers > 1) v.warning(Apn::SeveralAttachManagers);

    const DEFAULTS_VERB* defaults = v.control.verbs<DEFAULTS_VERB>().first();
    // Inbound attaches are expected as soon as one TP is defined, or when the first DEFAULTS verb
    // gives a directory for them. The pointer is null without a DEFAULTS verb, so it is tested
    // before the field is read.
    const bool expects_attaches =
        !v.control.verbs<TP_VERB>().empty() || (defaults && is_given(defaults->directory_for_inbound_attaches));
    if (managers == 0 && expects_attaches) v.information(Apn::AttachManagerNotStarted);
}

/// An end node reaches a connection network's other members through a network node.
void check_network_server(Verification& v) {
    if (v.control.verbs<CONNECTION_NETWORK_VERB>().empty() || v.on_network_node()) return;
    const auto has_link_to = [&](AdjacentNodeType type) {
        return count_if<LOGICAL_LINK_VERB>(v, [type](const auto& link) { return link.adjacent_node_type == type; }) > 0;
    };
    // One link to a network node settles the matter. Failing that, a link of type 0 leaves it
    // open, which gives the milder of the two messages below.
    if (has_link_to(AdjacentNodeType::NetworkNode)) return;
    v.information(has_link_to(AdjacentNodeType::Type0) ? Apn::NetworkServerUncertain : Apn::NetworkWithoutServer);
}

void add_link_activation(Verification& v) {
    const auto starts_up = [](const auto& link) { return link.activate_at_startup != 0; };
    const auto is_generated = [](const auto& verb) { return verb.activation == LinkActivation::Generated; };
    // Nothing is added unless some link starts up by itself. A generated activation that is
    // already there also ends the step, so repeating it on the same control does not add a second
    // one.
    if (count_if<LOGICAL_LINK_VERB>(v, starts_up) == 0 || count_if<LINK_ACTIVATION_VERB>(v, is_generated) > 0) return;

    auto* verb = v.control.add<LINK_ACTIVATION_VERB>();
    if (!verb) return v.error(Finding::NoRoomForActivation, Apn::NoRoomForLinkActivation);
    verb->activation = LinkActivation::Generated;
}

void add_own_verb_105(Verification& v) {
    if (!v.control.verbs<VERB_105>(VerbList::OwnVerb105).empty()) return;

    auto* verb = v.control.make<VERB_105>();
    if (!verb) return v.error(Finding::NoRoomForOwnVerb, Apn::NoRoomForOwnVerb105);
    verb->second_name = QualifiedName::blank();
    verb->kind = Verb105Kind::OwnNode;
    // The fields are filled in before the append, so the list receives a finished verb. The test
    // at the top reads this same list, which keeps the verb from being added twice.
    v.control.append(*verb, VerbList::OwnVerb105);
}

void check_tp_operations(Verification& v) {
    std::map<std::string_view, TpOperation> operations;
    for (const TP_VERB& tp : v.control.verbs<TP_VERB>()) {
        // emplace keeps the first operation seen for a filespec and returns that entry whether or
        // not it inserted. A new filespec is thus compared with itself and passes; a second TP
        // with the same filespec and another operation fails, and the first such case ends the
        // check. The keys are views, so the verbs must stay in place during the loop.
        if (operations.emplace(tp.filespec.view(), tp.tp_operation).first->second != tp.tp_operation) {
            return v.error(Finding::TpOperationsDiffer, Apn::TpOperationsDiffer, tp.filespec);
        }
    }
}

bool ADAPTER_IN_USE(const CONTROL_INFO& control, const ADAPTER_RECORD& adapter) {
    // An X.25 link names a directory entry, not an adapter.
    const bool any_number = same_dlc(adapter.dlc_name, dlc::x25);
    // Other DLCs need the same adapter number: a token ring link on adapter 1 leaves adapter 0
    // unused. With X.25, one link counts as a use of both adapters.
    const auto link_uses_it = [&](const LOGICAL_LINK_VERB& link) {
        return same_dlc(link.dlc_name, adapter.dlc_name) &&
               (any_number || link.adapter_number == adapter.adapter_number);
    };
    // A gateway workstation is matched by DLC alone, so a single one keeps every adapter of that
    // DLC in use.
    const auto station_uses_it = [&](const auto& station) { return same_dlc(station.dlc_name, adapter.dlc_name); };
    return control.verbs<LOGICAL_LINK_VERB>().find(link_uses_it) ||
           control.verbs<GATEWAY_WORKSTATION_VERB>().find(station_uses_it);
}

void check_unused_adapters(Verification& v) {
    constexpr std::pair<SnaName, Apn> warnings[] = {
        {dlc::token_ring, Apn::UnusedTokenRingAdapter},
        {dlc::pc_network, Apn::UnusedPcNetworkAdapter},
        {dlc::kolvanet, Apn::UnusedKolvanetAdapter},
        {dlc::sdlc, Apn::UnusedSdlcAdapter},
        {dlc::x25, Apn::UnusedX25Adapter},
        {dlc::twinax, Apn::UnusedTwinaxAdapter},
        {dlc::idlc, Apn::UnusedIdlcAdapter},
    };
    for (const ADAPTER_RECORD& adapter : v.control.verbs<ADAPTER_RECORD>()) {
        if (ADAPTER_IN_USE(v.control, adapter)) continue;
        // An unused adapter whose DLC is not in the table gives no warning.
        for (const auto& [dlc_name, message] : warnings) {
            if (same_name(adapter.dlc_name, dlc_name)) v.warning(message, adapter.adapter_number);
        }
    }
}

void check_3270_sessions(Verification& v) {
    const LU_3270_ENTRIES* lus = v.control.verbs<LU_3270_ENTRIES>().first();
    // The null test sits in the loop condition, so a configuration without 3270 entries runs no
    // iteration. The arrays are parallel: index i picks the LU name and, depending on
    // names_lua_lus, either its link or its LUA LU.
    for (size_t i = 0; lus && i < lu_count(*lus); ++i) {
        if (lus->names_lua_lus == 0) {
            v.require_host_link(lus->link_names[i], Apn::SessionLinkMissing, lus->lu_names[i]);
        } else if (!v.lookups.find(names::lua, v.lookups.qualified(lus->lua_lu_names[i]))) {
            v.error(Finding::LuaMissing, Apn::SessionLuaMissing, lus->lua_lu_names[i], lus->lu_names[i]);
        }
    }
}

}  // namespace

// The result tells whether there is a node, not whether the rules were met: errors found by the
// later steps still return true.
bool CHECK_GLOBAL_VERBS(Verification& v) {
    const PROFILE_SUMMARY_RECORD* summary = v.control.verbs<PROFILE_SUMMARY_RECORD>().first();
    if (summary && !summary->loads_sna) v.warning(Apn::NodeNotLoaded);
    if (v.control.verbs<LOCAL_CP_VERB>().empty()) {
        v.error(Finding::NoNode, Apn::NoLocalCp);
        return false;
    }
    check_singletons(v);
    check_attach_manager(v);
    check_network_server(v);
    add_link_activation(v);
    add_own_verb_105(v);
    if (count_if<LOGICAL_LINK_VERB>(v, [](const auto& link) { return link.preferred_nn_server == 1; }) > 1) {
        v.warning(Apn::SeveralPreferredServers);
    }
    check_tp_operations(v);
    check_unused_adapters(v);
    if (v.control.verbs<VERB_110_DATA>().count() > 1) v.error(Finding::SeveralDefaults, Apn::SeveralVerbs110);
    check_3270_sessions(v);
    return true;
}

}  // namespace tellurin::nodedef
