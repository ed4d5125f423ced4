/*
 * Translates between the spelling of keywords and subkeywords and the ids and slots that stand for
 * them, using the static rows of keyword_rows() and wildcard_limit_rows(). A keyword's text is
 * found by binary search and an id through an array of row pointers built on first use.
 * Subkeywords are scanned row by row within their group, and a name with "*" is compared part by
 * part while its indexes are collected. An id without a row leads to an empty row, so the scans
 * then find nothing.
 */
#include "groups/keywords.h"

#include <algorithm>
#include <array>

#include "base/text.h"

namespace tellurin {
namespace {

using KEYWORD_INDEX = std::array<const KEYWORD_ROW*, to_number(KeywordId::GatewayWorkstation) + 1>;

// Ids without a row keep a null pointer. The write is unchecked, so GatewayWorkstation must stay
// the highest id that a row uses.
KEYWORD_INDEX BUILD_KEYWORD_INDEXES() {
    KEYWORD_INDEX index{};
    for (const KEYWORD_ROW& row : keyword_rows()) index[to_number(row.id)] = &row;
    return index;
}

/// Adds the index written as `part` to the match; false when it is no number.
bool match_index(std::string_view part, KeywordId group, SubkeywordMatch& match) {
    if (part == "*") {
        match.indexes.push_back(any_index);
        return true;
    }
    if (!std::all_of(part.begin(), part.end(), is_digit)) return false;
    // A number that cannot be parsed becomes 0, which is below the range and so is refused.
    const int64_t index = parse_decimal(part).value_or(0);
    if (index >= 1 && index <= GET_WILDCARD_LIMIT(group)) {
        match.indexes.push_back(static_cast<int>(index));
    } else if (!match.refused_index) {
        // Only the first refused index is kept. The part still matches, so a caller can tell a bad
        // index from an unknown name, but `indexes` is then one shorter than the number of "*".
        match.refused_index = part;
    }
    return true;
}

}  // namespace

const KEYWORD_ROW& keyword_row(KeywordId id) {
    static constexpr KEYWORD_ROW none{"", KeywordId::Unknown};
    static const KEYWORD_INDEX index = BUILD_KEYWORD_INDEXES();
    // The bounds test must come first, because an id beyond the array would otherwise be read out
    // of range.
    const KEYWORD_ROW* row = to_number(id) < index.size() ? index[to_number(id)] : nullptr;
    return row ? *row : none;
}

bool takes_name(KeywordId group) {
    return !GET_SUBKEYWORD_NAME(group, name_slot).empty();
}

KeywordId LOOKUP_KEYWORD(std::string_view keyword) {
    const std::string name = to_upper(keyword);
    const auto rows = keyword_rows();
    // Works only while the rows are in byte order and spelt in upper case, as `name` is. The row
    // found is the first one not below `name`, so equality still has to be tested.
    const auto row = std::partition_point(rows.begin(), rows.end(), [&](const auto& row) { return row.name < name; });
    return row != rows.end() && row->name == name ? row->id : KeywordId::Unknown;
}

std::optional<SubkeywordMatch> MATCH_SUBKEYWORD(std::string_view name, const SUBKEYWORD_ROW& row, KeywordId group) {
    SubkeywordMatch match;
    match.slot = row.slot;
    if (!row.is_indexed()) return equals_ignoring_case(name, row.name) ? std::optional(match) : std::nullopt;

    const auto written = split(name, '.');
    const auto wanted = split(row.name, '.');
    // "NODE_ROW.3.WEIGHT" and "NODE_ROW.*.WEIGHT" both have three parts, and the middle one yields
    // index 3. Equal counts also keep written[i] in range below.
    if (written.size() != wanted.size()) return std::nullopt;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const bool same =
            wanted[i] == "*" ? match_index(written[i], group, match) : equals_ignoring_case(written[i], wanted[i]);
        if (!same) return std::nullopt;
    }
    return match;
}

std::optional<SubkeywordMatch> LOOKUP_SUBKEYWORD(std::string_view name, KeywordId group) {
    for (const SUBKEYWORD_ROW& row : keyword_row(group).subkeywords) {
        // A match with a refused index ends the search too, so callers have to look at
        // refused_index before they use the slot.
        if (auto match = MATCH_SUBKEYWORD(name, row, group)) return match;
    }
    return std::nullopt;
}

std::string_view GET_SUBKEYWORD_NAME(KeywordId group, Slot slot) {
    for (const SUBKEYWORD_ROW& row : keyword_row(group).subkeywords) {
        if (row.slot == slot) return row.name;
    }
    return {};
}

std::optional<Slot> slot_of(KeywordId group, std::string_view subkeyword) {
    for (const SUBKEYWORD_ROW& row : keyword_row(group).subkeywords) {
        if (row.name == subkeyword) return row.slot;
    }
    return std::nullopt;
}

uint16_t GET_WILDCARD_LIMIT(KeywordId group) {
    for (const WILDCARD_LIMIT_ROW& row : wildcard_limit_rows()) {
        if (row.group == group) return row.highest_index;
    }
    return 0;
}

std::string MAKE_INDEXED_KEYWORD_NAME(std::string_view name, int index) {
    const size_t star = name.find('*');
    if (star == std::string_view::npos) return std::string(name);
    // A name with two "*" takes two calls: "A.*.B.*" with 2 and then 5 gives "A.2.B.5".
    return concat(name.substr(0, star), index, name.substr(star + 1));
}

}  // namespace tellurin
