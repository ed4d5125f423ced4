// The files of the generators that run during the build: their sources, and what they make of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tellurin::generator {

/// The whole file; nothing when it cannot be read.
std::optional<std::string> read_file(const std::string& path);

/// Creates the file or truncates it. A write or a close that fails throws `std::runtime_error`, which stops the build
/// before anything uses half a file.
void write_file(const std::string& path, std::string_view contents);

}  // namespace tellurin::generator
