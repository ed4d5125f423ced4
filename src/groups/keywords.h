// The keywords and subkeywords of the response file. Names are found without regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "groups/keyword_id.h"

namespace tellurin {

/// A subkeyword's number within its group.
using Slot = uint16_t;
constexpr Slot name_slot = 0;

struct SUBKEYWORD_ROW {
    Slot slot;
    std::string_view name;  ///< a "*" stands for an index: "NODE_ROW.*.WEIGHT"

    constexpr bool is_indexed() const { return name.find('*') != std::string_view::npos; }
};

struct KEYWORD_ROW {
    std::string_view name;
    KeywordId id;
    Slot highest_slot = 0;
    std::span<const SUBKEYWORD_ROW> subkeywords = {};  ///< in slot order
};

/// All indexes of a group run from 1 to the same limit.
struct WILDCARD_LIMIT_ROW {
    KeywordId group;
    uint16_t highest_index;
};

/// In byte order of the names.
std::span<const KEYWORD_ROW> keyword_rows();
std::span<const WILDCARD_LIMIT_ROW> wildcard_limit_rows();

/// An empty row for `KeywordId::Unknown`.
const KEYWORD_ROW& keyword_row(KeywordId id);
inline std::string_view keyword_name(KeywordId id) {
    return keyword_row(id).name;
}

/// Whether the group's definitions are told apart by a NAME.
bool takes_name(KeywordId group);

KeywordId LOOKUP_KEYWORD(std::string_view keyword);

/// The index of a subkeyword that was written with its "*", as a model file may.
constexpr int any_index = -1;

struct SubkeywordMatch {
    Slot slot = 0;
    std::vector<int> indexes;  ///< one for each "*" of the table's name
    /// An index as written, when one lies outside the group's limit. The name then does not count as a subkeyword.
    std::optional<std::string> refused_index;
};

/// Compares a name as written, "NODE_ROW.3.WEIGHT", with one row of the group.
std::optional<SubkeywordMatch> MATCH_SUBKEYWORD(std::string_view name, const SUBKEYWORD_ROW& row, KeywordId group);
std::optional<SubkeywordMatch> LOOKUP_SUBKEYWORD(std::string_view name, KeywordId group);

/// Empty when the group has no such slot.
std::string_view GET_SUBKEYWORD_NAME(KeywordId group, Slot slot);

/// The slot of a name spelt as in the table; nothing when the group has no such subkeyword.
std::optional<Slot> slot_of(KeywordId group, std::string_view subkeyword);

/// 0 for a group without indexed subkeywords.
uint16_t GET_WILDCARD_LIMIT(KeywordId group);

/// The name with `index` in place of its first "*".
std::string MAKE_INDEXED_KEYWORD_NAME(std::string_view name, int index);

}  // namespace tellurin
