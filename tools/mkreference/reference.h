// The pieces of the reference of the keyword groups.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "groups/codec.h"
#include "groups/keywords.h"
#include "profile/client.h"

namespace tellurin::reference {

/// What the tables know of one subkeyword.
struct Row {
    std::optional<Codec::Rules> rules = {};  ///< nothing when it has no row in a field table
    ValueText start = {};                    ///< in a new definition
    bool is_list = false;
};

/// `defaults` is the profile of default records.
Row row_of(KeywordId group, std::string_view subkeyword, const Profile& defaults);

/// What the tables cannot state, written by hand.
struct Note {
    std::string_view group;       ///< the start of its keyword; empty for every group
    std::string_view subkeyword;  ///< the start of its name
    std::string_view text;
    std::string_view start = {};  ///< in place of the default record's value
};

/// The first that fits; an empty one when none does.
Note note_on(std::string_view group, std::string_view subkeyword);
std::string_view note_on(std::string_view group);

}  // namespace tellurin::reference
