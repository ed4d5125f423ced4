// The text of an INI file, both ways. See docs/formats/text-ini.md.
#pragma once

#include "netini/text_profile.h"

namespace tellurin::netini {

constexpr std::string_view white_space = " \t\r\n\v\f";

/// Stops at the first bad line.
Result<Sections, Failure> PARSE_PROFILE_TEXT(std::string_view text);

std::string FORMAT_PROFILE_TEXT(const Sections& sections);

/// Whether the keyword would be found again in a file, with all of its value but leading blanks.
bool can_be_read_back(std::string_view section, std::string_view keyword, std::string_view value);

}  // namespace tellurin::netini
