#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tellurin {

/// Converts between a text ("A") and a stored number: "I4A", "AM8", "PA" and so on. I is IEEE, M the alternate
/// floating format and P packed decimal. A text has `places` digits after the country's decimal separator, a packed
/// number `digits` in all. Nothing for an unknown code, for what is no number, and for one that does not fit.
std::optional<std::string> convert_number(std::string_view code, std::string_view source, int places, int digits);

}  // namespace tellurin
