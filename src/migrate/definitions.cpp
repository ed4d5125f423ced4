/*
 * Merges groups of settings into lists of named nodes. A later group's values win over those of
 * the known node, which fill its gaps; installed nodes and copy sources only fill gaps that
 * remain. Deleted nodes stay in their list as markers, so lookups must choose whether to see them.
 */
#include "migrate/definitions.h"

#include <algorithm>

#include "base/dbcs.h"
#include "base/fields.h"
#include "base/text.h"

namespace tellurin::migration {
namespace {

void complete(std::string& text, const std::string& other) {
    if (text.empty()) text = other;
}

template <class T>
void complete(std::optional<T>& value, const std::optional<T>& other) {
    if (!value) value = other;
}

/// What a later group cannot change in a known node.
void keep_identity(SESSION_NODE& group, const SESSION_NODE& known) {
    // Applies even when the known node has no type: the group's own is then dropped, and the gap
    // stays for add_installed or resolve_copies to fill.
    group.emulation_type = known.emulation_type;
}
void keep_identity(LINK_NODE& group, const LINK_NODE& known) {
    group.name = known.name;
}

}  // namespace

// An empty name matches nothing, not even another empty one. Hence an empty `copy_source` finds no
// node in resolve_copies.
bool names_match(std::string_view first, std::string_view second) {
    return !unpadded(first).empty() && DBCS_STRICMP(unpadded(first), unpadded(second)) == 0;
}

// Names of 8 bytes or more, and empty ones, are left as they are; a name of 5 gets 3 bytes of
// padding.
std::string padded_name(std::string_view name) {
    constexpr size_t stored_width = 8;
    return name.empty() || name.size() >= stored_width ? std::string(name) : padded_to(name, stored_width);
}

std::optional<bool> yes_or_no(std::string_view value) {
    if (value == "1" || equals_ignoring_case(value, "Y")) return true;
    if (value == "0" || equals_ignoring_case(value, "N")) return false;
    return std::nullopt;
}

void SESSION_NODE::complete_from(const SESSION_NODE& other) {
    complete(emulation_type, other.emulation_type);
    complete(long_name, other.long_name);
    complete(host_link, other.host_link);
    complete(logical_terminal, other.logical_terminal);
    complete(autostart, other.autostart);
}

void LinkAddress::complete_from(const LinkAddress& other) {
    complete(dlc, other.dlc);
    complete(adapter, other.adapter);
    complete(destination, other.destination);
    complete(x25_entry, other.x25_entry);
}

void LINK_NODE::complete_from(const LINK_NODE& other) {
    address.complete_from(other.address);
    complete(solicits_sscp, other.solicits_sscp);
}

template <class Node>
Node* NodeList<Node>::FIND_LIST_NODE(std::string_view name) {
    const auto found = std::find_if(begin(), end(), [name](const Node& node) { return names_match(node.name, name); });
    return found == end() ? nullptr : &*found;
}

template <class Node>
Node* NodeList<Node>::find_defined(std::string_view name) {
    Node* node = FIND_LIST_NODE(name);
    return node && !node->deleted ? node : nullptr;
}

// With a known node A, a group A that states only `autostart` keeps A's other values and takes its
// place in the list.
template <class Node>
void NodeList<Node>::MERGE_SECTION_VALUES(Node group) {
    if (group.name.empty()) return;
    Node* known = FIND_LIST_NODE(group.name);
    if (!known) return nodes_.push_back(std::move(group));
    if (group.deleted) {
        known->deleted = true;
        return;
    }
    // A group that follows a deletion starts afresh and inherits nothing from the deleted node.
    if (!known->deleted) {
        keep_identity(group, *known);
        group.complete_from(*known);
        // The known node's source stands, whatever the group names.
        group.copy_source = known->copy_source;
    }
    *known = std::move(group);
}

// Finds deleted nodes too, so an installed node does not bring back one that was deleted: its gaps
// are filled, but `deleted` stays set.
template <class Node>
void NodeList<Node>::add_installed(Node installed) {
    Node* known = FIND_LIST_NODE(installed.name);
    if (!known) return nodes_.push_back(std::move(installed));
    known->complete_from(installed);
}

template <class Node>
void NodeList<Node>::resolve_copies() {
    for (Node& node : nodes_) {
        // Values the node has itself win over the source's. A source that is not found leaves its
        // name in place.
        if (const Node* source = FIND_LIST_NODE(node.copy_source)) {
            node.complete_from(*source);
            node.copy_source.clear();
        }
    }
}

// The member templates are defined only here, so other sources can link to them for just these two
// node types.
template class NodeList<SESSION_NODE>;
template class NodeList<LINK_NODE>;

bool KeyboardList::has(std::string_view name) const {
    const auto found = exists_.find(key_of(name));
    // A key can be present with false, which counts as not having the keyboard.
    return found != exists_.end() && found->second;
}

std::string KeyboardList::key_of(std::string_view name) {
    return DBCS_STRUPR(unpadded(name));
}

std::string Definitions::focal_point_link() {
    // An unset option differs from true, so it counts as no support.
    if (local_cp.deleted || local_cp.host_fp_support != true) return {};
    const LINK_NODE* link = links.find_defined(local_cp.host_fp_link);
    return link && link->solicits_sscp == true ? link->name : "";
}

}  // namespace tellurin::migration
