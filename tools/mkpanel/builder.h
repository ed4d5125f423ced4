// Turns a readable source into panel, library and configuration files. See docs/formats/panel-source.md.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tellurin::panel {

using Files = std::map<std::string, std::string>;

/// The source is in the code page of the panels. A mistake in it throws a std::runtime_error that names the line.
Files build_files(std::string_view source);

std::string build_library(const Files& members);

}  // namespace tellurin::panel
