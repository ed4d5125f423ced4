// The parameters within a value: `A, B "C D";;E` has five, the fourth of them empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tellurin::netini {

/// At least 1. A value that ends with a comma or a semicolon has an empty last parameter.
size_t count_parameters(std::string_view value);

/// A part of `value`, with its quotes if it has any.
std::optional<std::string_view> SPLIT_PARAMETER(std::string_view value, size_t index);

/// The value with that parameter replaced, or added behind as many empty ones as it takes.
std::string with_parameter(std::string_view value, size_t index, std::string_view parameter);

/// The value without that parameter and the blanks behind it. A comma or semicolon stays.
std::string without_parameter(std::string_view value, size_t index);

}  // namespace tellurin::netini
