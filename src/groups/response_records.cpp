/*
 * Looks up and stores the values of a parsed response file. Each slot of a section holds a tree
 * with one level for each index and the value at its end. The nodes of a level stay sorted by
 * index, which lets lookups use a binary search and gives insertions their place. An absent value
 * comes back as null or nullopt, so it differs from an empty one.
 */
#include "groups/response_records.h"

#include <algorithm>

namespace tellurin {
namespace {

template <class Nodes>
auto first_not_below(Nodes& nodes, int index) {
    return std::partition_point(nodes.begin(), nodes.end(), [index](const auto& node) { return node.index < index; });
}

}  // namespace

std::optional<uint16_t> RESPONSE_SETTINGS::number(KeywordId id) const {
    const auto found = numbers.find(id);
    if (found == numbers.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string_view> RESPONSE_SETTINGS::text(KeywordId id) const {
    const auto found = texts.find(id);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

const WILDCARD_NODE* WILDCARD_NODE::find(int wanted) const {
    const auto node = first_not_below(below, wanted);
    return node != below.end() && node->index == wanted ? &*node : nullptr;
}

WILDCARD_NODE& WILDCARD_NODE::at(int wanted) {
    const auto node = first_not_below(below, wanted);
    // Inserting at the found position keeps the level sorted. It can move the neighbours, so
    // pointers to nodes of this level do not survive it.
    return node != below.end() && node->index == wanted ? *node : *below.insert(node, {wanted, {}, {}});
}

const WILDCARD_NODE* RESPONSE_SECTION::find(std::string_view subkeyword) const {
    const auto slot = slot_of(group, subkeyword);
    const auto found = slot ? slots.find(*slot) : slots.end();
    return found == slots.end() ? nullptr : &found->second;
}

std::optional<std::string_view> RESPONSE_SECTION::value(std::string_view subkeyword) const {
    const WILDCARD_NODE* node = find(subkeyword);
    if (!node) return std::nullopt;
    return node->value;
}

void RESPONSE_SECTION::set(Slot slot, std::string_view text, std::span<const int> indexes) {
    WILDCARD_NODE* node = &slots[slot];
    // Indexes {2, 1} lead to node 1 below node 2; with none, the value lands in the root node.
    // Missing nodes are made on the way, and other indexes keep their values.
    for (const int index : indexes) node = &node->at(index);
    node->value = text;
}

void RecordPool::put_profile_groups_first() {
    // Stable, so both halves keep the order in which their sections were added.
    std::stable_partition(sections.begin(), sections.end(),
                          [](const RESPONSE_SECTION& section) { return is_profile_group(section.group); });
}

}  // namespace tellurin
