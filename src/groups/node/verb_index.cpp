/*
 * Finds node verbs by name through a map from key to verbs, kept for each verb list. Both the
 * indexed verbs and the wanted name get their key from the group's own definition, so spellings
 * that lead to one key meet. The map is filled from the control block on first use, and remember()
 * and forget() then adjust it verb by verb. Groups with one definition bypass it and take the
 * first verb of their list.
 */
#include "groups/node/verb_index.h"

#include <algorithm>

namespace tellurin {

VERB_HEADER* VerbIndex::FIND_SECTION_VERB(KeywordId group, std::string_view name) {
    const NODE_SECTION_HANDLER& handler = node_section_handler(group);
    if (has_one_definition(group)) return control_.verbs(handler.list).first();
    VERB_HEADER* verb = find(handler, name);

    // A partner's name need not be qualified, so it may be the alias that the entry was made with.
    if (!verb && group == KeywordId::CnosFqPluName) return FIND_SECTION_VERB(KeywordId::CnosPluAlias, name);
    return verb;
}

void VerbIndex::remember(KeywordId group, VERB_HEADER& verb) {
    if (has_one_definition(group)) return;
    const NODE_SECTION_HANDLER& handler = node_section_handler(group);
    auto& namesakes = keys_of(handler)[handler.definition(&verb)->key()];
    // If keys_of() has just built the index, it already holds this verb; without the erase it
    // would be entered twice.
    std::erase(namesakes, &verb);

    // Namesakes stay in list order, because find() returns the front one. With namesakes at
    // positions 2 and 7, a verb at 5 goes between them.
    const auto position = [&](const VERB_HEADER* namesake) { return control_.position_of(handler.list, *namesake); };
    const auto comes_later = [&](const VERB_HEADER* namesake) { return position(namesake) > position(&verb); };
    namesakes.insert(std::find_if(namesakes.begin(), namesakes.end(), comes_later), &verb);
}

void VerbIndex::forget(KeywordId group, const VERB_HEADER& verb) {
    if (has_one_definition(group)) return;
    const NODE_SECTION_HANDLER& handler = node_section_handler(group);
    std::erase(keys_of(handler)[handler.definition(&verb)->key()], &verb);
}

VerbIndex::Keys& VerbIndex::keys_of(const NODE_SECTION_HANDLER& handler) {
    const bool is_new = !lists_.contains(handler.list);
    Keys& keys = lists_[handler.list];
    // Asked before operator[] creates the entry, which would make every list look indexed.
    if (is_new) {
        for (VERB_HEADER& verb : control_.verbs(handler.list)) keys[handler.definition(&verb)->key()].push_back(&verb);
    }
    return keys;
}

VERB_HEADER* VerbIndex::find(const NODE_SECTION_HANDLER& handler, std::string_view name) {
    const auto wanted = handler.definition(nullptr);
    // A blank definition takes the name by the same rules as a real one, so a text that these
    // refuse finds nothing.
    if (!wanted->store("NAME", name)) return nullptr;
    const Keys& keys = keys_of(handler);
    const auto found = keys.find(wanted->key());
    return found == keys.end() || found->second.empty() ? nullptr : found->second.front();
}

}  // namespace tellurin
