// Says what a subkeyword takes, in the words of those who write response files: those that its row gives, or those of
// its conversion. The reference of the keyword groups and the refusals of values both take their words from here, so
// they cannot say different things.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "groups/codec.h"

namespace tellurin {

/// "a number from 0 to 63", "Y or N (or 1 or 0)", "1 to 8 characters, or BLANK": the words of the rules, or else
/// those of their conversion. Empty for a custom form that has no words.
std::string values_in_words(const Codec::Rules& rules);

/// The same for the conversion alone.
std::string conversion_in_words(const Conversion& conversion);

/// "a number from 8 to 99", "1 or 2", "7".
std::string numbers_in_words(int64_t least, int64_t most);

/// "A", "A or B", "A, B or C".
std::string choices_in_words(std::span<const std::string_view> choices);

}  // namespace tellurin
