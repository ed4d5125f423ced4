/*
 * Gives the other conversion steps their shared services: names, links and the storing of new
 * verbs. Names are checked in two places, NAME_IN_USE looking at verbs of the current level and
 * NAME_IS_LOCAL at the older records. Links are found by destination before one is made, so
 * records that share a destination share a link. Damage and lack of storage leave through
 * NotConverted.
 */
#include "upgrade/node/converter.h"

namespace tellurin::migration {

// Verbs of these two kinds are stored with an empty description; add_value asks here before
// passing the migration's text on.
bool Converter::has_description(Opcode opcode) {
    return opcode != Opcode::Cnos && opcode != Opcode::AttachManager;
}

VERB_HEADER& Converter::stored(VERB_HEADER* verb) {
    if (!verb) throw NotConverted{NODEDEF_NO_VERB_STORAGE};
    return *verb;
}

void Converter::refuse_damage() const {
    control.error(Apn::ProfileDamaged);
    throw NotConverted{NODEDEF_READ_FAILED};
}

// The network comes from the control point, so that verb must be in its list first. Until then the
// name is only padded and has no network.
QualifiedName Converter::qualified(std::string_view name) const {
    const auto* node = control.verbs<LOCAL_CP_VERB>().first();
    auto full_name = QualifiedName::padded(name);
    if (node)
        MAKE_FQ_NAME(&header_of(*node), nullptr, name.data(), static_cast<uint16_t>(name.size()), full_name.chars);
    return full_name;
}

bool Converter::NAME_IN_USE(const QualifiedName& name) const {
    const auto* node = control.verbs<LOCAL_CP_VERB>().first();
    return (node && same_name(node->fq_cp_name, name)) || FIND_LLU_NAME(name.chars, true, true, nullptr, &control) ||
           FIND_LUA_NAME(name.chars, nullptr, false, &control) ||
           FIND_GW_WORKSTATION_NAME(name.chars, nullptr, &control) || FIND_CN_NAME(name.chars, nullptr, &control);
}

bool Converter::NAME_IS_LOCAL(const SnaName& name) const {
    const auto is_named = [&](const auto& lu) { return same_name(lu.lu_name, name); };
    const auto has_session = [&](const LU_3270_ENTRIES& entries) {
        return std::any_of(entries.lu_names, entries.lu_names + entries.count,
                           [&](const SnaName& lu) { return same_name(lu, name); });
    };
    return control.verbs<OLDER_LOCAL_LU_VERB>().find(is_named) || control.verbs<OLDER_LUA_LU>().find(is_named) ||
           control.verbs<OLDER_GATEWAY_LU>().find(is_named) || control.verbs<LU_3270_ENTRIES>().find(has_session);
}

LOGICAL_LINK_VERB* Converter::link_to(const Destination& destination, std::string_view prefix) {
    // The length comes from the old profile and is used to cut the address array, so a length
    // beyond the array ends the migration.
    if (destination.address_length > destination.address.size()) refuse_damage();
    if (destination.dlc_name.trimmed().empty()) return nullptr;

    auto link = default_verb<LOGICAL_LINK_VERB>();
    const auto dlc_name = SnaName::padded(destination.dlc_name.trimmed());
    // For twinax the stored address is ignored and a length of zero is passed on.
    const size_t address_length = dlc_name == dlc::twinax ? 0 : destination.address_length;
    set_link_destination(link, dlc_name, destination.adapter_number,
                         ByteView(destination.address).first(address_length), control);
    if (dlc_name == dlc::x25) {
        // A given entry name replaces what set_link_destination left. If the field is still blank
        // after that, the link would have no partner and none is made.
        if (!destination.x25_entry_name.trimmed().empty()) link.x25_dir_entry_name = destination.x25_entry_name;
        if (link.x25_dir_entry_name.is_blank()) return nullptr;
    }
    // The search needs only the destination, so it comes before a name is generated. The new link
    // is named by the first free number: HOST0, or HOST1 if that is taken.
    if (void* existing = FIND_REMOTE_LS(&link, &control)) return static_cast<LOGICAL_LINK_VERB*>(existing);

    // The older levels knew nothing of the sessions between control points.
    apply_link_kind(link, LINK_KIND_TYPE_1, control);
    link.link_name =
        MAKE_GENERATED_NAME(prefix, [&](const SnaName& name) { return FIND_LINK_NAME(name.chars, nullptr, &control); });
    return &add(link);
}

void Converter::serve_host(LOGICAL_LINK_VERB& link) const {
    // A link that serves a host already keeps its PU name, so repeated calls for one link are
    // harmless.
    if (link.solicit_sscp_session) return;
    // The node's own PU serves one host. Each further host sees a PU of another name, with the same node id.
    if (control.verbs<LOGICAL_LINK_VERB>().find([](const auto& other) { return other.solicit_sscp_session; })) {
        constexpr size_t digits = 6;
        const auto is_taken = [&](const SnaName& name) {
            return FIND_PU_NAME(name.chars, nullptr, &control) || NAME_IN_USE(qualified(name.view()));
        };
        // Six digits counted from 1 give PU000001 first. A name is passed over if either a PU or
        // an LU has it.
        link.pu_name = MAKE_GENERATED_NAME("PU", is_taken, digits, 1);
        if (const auto* node = control.verbs<LOCAL_CP_VERB>().first()) link.node_id = node->node_id;
    }
    // Set last, because the link is itself in the list searched above and would otherwise be taken
    // for another host's link.
    link.solicit_sscp_session = true;
}

std::vector<OlderPartner> Converter::partners_of(const OLDER_LOCAL_LU_VERB& lu) const {
    auto partners = decode_older_partners(fixed_bytes(lu));
    if (!partners) refuse_damage();
    return *std::move(partners);
}

}  // namespace tellurin::migration
