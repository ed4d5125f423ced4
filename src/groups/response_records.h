// What a response file says, once it is parsed. In a request to record, an empty value asks for that keyword.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/keywords.h"

namespace tellurin {

/// Where a keyword was given, for the messages about its value.
struct SettingPlace {
    unsigned line = 0;
    std::string file;
};

/// The installation keywords that were given.
struct RESPONSE_SETTINGS {
    std::map<KeywordId, uint16_t> numbers;  ///< N is 0 and Y is 1
    std::map<KeywordId, std::string> texts;
    std::map<KeywordId, SettingPlace> places = {};  ///< of those that a response file gave

    bool has(KeywordId id) const { return numbers.contains(id) || texts.contains(id); }
    std::optional<uint16_t> number(KeywordId id) const;
    std::optional<std::string_view> text(KeywordId id) const;
    bool is_yes(KeywordId id) const { return number(id) == 1; }
    bool is_no(KeywordId id) const { return number(id) == 0; }
};

/// What was given for one subkeyword: a value, or for an indexed subkeyword a node for each index, level by level.
struct WILDCARD_NODE {
    int index = any_index;
    std::string value;                 ///< at the last level
    std::vector<WILDCARD_NODE> below;  ///< in ascending order, so `any_index` comes first

    const WILDCARD_NODE* find(int wanted) const;
    /// The node of that index, made when missing.
    WILDCARD_NODE& at(int wanted);
};

/// One keyword group. Subkeywords are named as in the keyword table; one that the group lacks was not given.
struct RESPONSE_SECTION {
    KeywordId group = KeywordId::Unknown;
    bool deleting = false;
    std::optional<std::string> copy_source = {};
    std::map<Slot, WILDCARD_NODE> slots = {};
    unsigned line = 0;      ///< where the group starts, for messages; 0 when it comes from no file
    std::string file = {};  ///< the response file that holds it

    std::optional<std::string_view> name() const { return value("NAME"); }
    bool has(std::string_view subkeyword) const { return find(subkeyword) != nullptr; }
    std::optional<std::string_view> value(std::string_view subkeyword) const;
    const WILDCARD_NODE* find(std::string_view subkeyword) const;

    /// Stores a value, in place of an earlier one.
    void set(Slot slot, std::string_view text, std::span<const int> indexes = {});
};

enum class LineKind : uint16_t { UnknownKeyword = 1, Copy = 2, ConfigSysLine = 4 };

/// A top-level line that the run passes on.
struct RESPONSE_LINE {
    LineKind kind;
    std::string keyword;  ///< as written
    std::string value;
};

/// The one owner of the records of a parse.
struct RecordPool {
    RESPONSE_SETTINGS settings;
    std::vector<RESPONSE_SECTION> sections;  ///< the profile groups in file order, then the node groups
    std::vector<RESPONSE_LINE> lines;

    /// Brings sections that were added in any order into the order above.
    void put_profile_groups_first();
};

}  // namespace tellurin
