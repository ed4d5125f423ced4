// Where the product is installed, and which configuration it starts with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tellurin {

constexpr size_t max_configuration_name_length = 8;

/// "C:\TLLIB".
std::string product_directory_on(char drive);

/// The drive of the first product directory along PATH.
std::optional<char> GET_TLLIB_DRIVE();

/// The default configuration that TL.INI names: its full path in upper case, without extension. Nothing, after a
/// message, when there is none.
std::optional<std::string> GET_DEFAULT_CONFIG();

/// Whether a ";" list such as PATH names the directory, however it is spelt.
bool list_holds(std::string_view list, std::string_view directory);

/// The list with the directory in front, and nowhere else.
std::string put_first(std::string_view list, std::string_view directory);

}  // namespace tellurin
