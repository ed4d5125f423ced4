#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "groups/node/node_group.h"

namespace tellurin {

/// Finds the verb that a NAME stands for, at a cost that does not grow with its list. A list is indexed when it is
/// first asked about; from then on, whoever changes it must say so here.
class VerbIndex {
public:
    explicit VerbIndex(CONTROL_INFO& control) : control_(control) {}

    /// The first of that name. Null when there is none, and for a text that cannot be a name of the group.
    VERB_HEADER* FIND_SECTION_VERB(KeywordId group, std::string_view name);

    void remember(KeywordId group, VERB_HEADER& verb);
    /// Before the verb is changed or erased.
    void forget(KeywordId group, const VERB_HEADER& verb);

private:
    /// A file that was edited by hand may have several verbs of one name.
    using Keys = std::unordered_map<std::string, std::vector<VERB_HEADER*>>;

    Keys& keys_of(const NODE_SECTION_HANDLER& handler);
    VERB_HEADER* find(const NODE_SECTION_HANDLER& handler, std::string_view name);

    CONTROL_INFO& control_;
    std::map<VerbList, Keys> lists_;
};

}  // namespace tellurin
