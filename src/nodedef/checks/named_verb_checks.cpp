// Verbs 100, 103 and 105. Each message about one is followed by its form for a service name.
#include <algorithm>

#include "nodedef/checks/checks.h"

namespace tellurin::nodedef {
namespace {

/// The messages about one qualified name follow one another in this order.
enum class Clash : unsigned { Cp, ConnectionNetwork, LocalLu, Lu3270, Lua, WorkstationLu };

// The same flag chooses the message form and tells add_name how to treat the name, so text and
// insert stay in step. The verb's name comes after the inserts the caller passes.
void error(Verification& v, Finding finding, Apn message, const SnaName& verb_name, InsertList inserts = {}) {
    const bool is_service = has_service_name(*v.verb);
    v.error(finding, form_of(message, is_service), inserts.add_name(verb_name.view(), is_service));
}

/// Of several LUs with the name, one is reported.
std::optional<Clash> clashing_lu(Verification& v, const QualifiedName& name) {
    // The order of these tests decides which LU is reported. It is not the order of Clash, whose
    // values serve to number the messages.
    if (v.lookups.find(names::workstation_lu, name)) return Clash::WorkstationLu;
    if (v.lookups.find(names::lua, name)) return Clash::Lua;
    if (v.lookups.find(names::local_lu, name)) return Clash::LocalLu;
    if (v.lookups.find(names::lu_3270, name)) return Clash::Lu3270;
    return std::nullopt;
}

void require_other_node(Verification& v, const QualifiedName& name, Apn first_message, const SnaName& verb_name) {
    const auto report = [&](Clash clash) {
        // Each clash has two messages, a plain one and a service one, hence the factor 2. Lua has
        // value 4, so its messages lie 8 and 9 places after first_message, the last step being
        // added by error. New values of Clash must match the order of the messages.
        error(v, Finding::NameInUse, form_of(first_message, 2 * to_number(clash)), verb_name, InsertList().add(name));
    };
    // The three tests are independent, so one name can give up to three messages.
    if (same_name(name, v.node().fq_cp_name)) report(Clash::Cp);
    if (v.lookups.find(names::connection_network, name)) report(Clash::ConnectionNetwork);
    if (const std::optional<Clash> clash = clashing_lu(v, name)) report(*clash);
}

}  // namespace

void check(Verification& v, const Verb100& verb) {
    const SnaName& name = verb.head.name;
    // A wrong node type is reported, but the name checks still run.
    if (!v.on_network_node()) v.error(Finding::Verb100OnEndNode, Apn::Verb100OnEndNode);
    if (v.earlier(names::verb_100, name)) error(v, Finding::VerbNameInUse, Apn::Verb100DefinedTwice, name);
    for (const QUALIFIED_NAME_ENTRY& entry : verb.entries)
        require_other_node(v, entry.name, Apn::Verb100EntryIsCp, name);
    require_other_node(v, verb.head.qualified_name, Apn::Verb100NameIsCp, name);
}

void check(Verification& v, const VERB_103& verb) {
    if (!v.on_network_node()) v.error(Finding::Verb103OnEndNode, Apn::Verb103OnEndNode);
    if (v.earlier(names::verb_103, verb.name)) error(v, Finding::VerbNameInUse, Apn::Verb103DefinedTwice, verb.name);
    require_other_node(v, verb.qualified_name, Apn::Verb103NameIsCp, verb.name);
}

void check(Verification& v, const Verb105& verb) {
    const SnaName& name = verb.head.name;
    if (v.earlier(names::verb_105, name)) error(v, Finding::VerbNameInUse, Apn::Verb105DefinedTwice, name);
    // The second name must not also stand among the entries. any_of stops at the first match, so
    // repeated matches give one message.
    const auto is_second_name = [&](const auto& entry) { return same_name(entry.name, verb.head.second_name); };
    if (std::any_of(verb.entries.begin(), verb.entries.end(), is_second_name)) {
        error(v, Finding::VerbNameInUse, Apn::Verb105ListsItself, name);
    }
    require_other_node(v, verb.head.second_name, Apn::Verb105NameIsCp, name);
    // These names are compared with the node, the networks and the LUs, but not with one another.
    for (const QUALIFIED_NAME_ENTRY& entry : verb.entries)
        require_other_node(v, entry.name, Apn::Verb105EntryIsCp, name);
}

}  // namespace tellurin::nodedef
