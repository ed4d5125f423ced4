// The product's environment, its settings and its installation.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/error.h"

namespace tellurin::host {

using Variables = std::map<std::string, std::string, std::less<>>;

/// The environment starts as a copy of the native one and is handed to child programs. PATH and DPATH are ";" lists of
/// drive paths that, until they are set, are the saved settings of those names; the native PATH is not visible here and
/// never changes.
std::optional<std::string> variable(std::string_view name);
void set_variable(std::string_view name, std::string_view value);
void unset_variable(std::string_view name);
Variables variables();

/// The value the variable had when this process first asked for it this way, whatever has happened to it since.
std::optional<std::string> pinned_variable(std::string_view name);

/// A setting: the variable TELLURIN_<name> if there is one, else the value saved under the root.
std::optional<std::string> setting(std::string_view name);
std::string setting(std::string_view name, std::string_view fallback);
int64_t number_setting(std::string_view name, int64_t fallback);

/// What is saved under the root, in the file "settings", for processes that start later.
std::optional<std::string> saved_setting(std::string_view name);
Result<> save_setting(std::string_view name, std::string_view value);

/// Native directories of the installation that this library was loaded from.
std::string program_directory();
std::string library_directory();
std::string data_directory();

}  // namespace tellurin::host
