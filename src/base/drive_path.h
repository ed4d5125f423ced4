// The product's file names, "C:\TLLIB\DEMO.CFG", as text. Nothing here looks at a disk. A slash counts as a backslash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tellurin {

/// The longest path, without its terminator.
constexpr size_t max_path_length = 259;

/// The upper-case letter of a leading "C:".
std::optional<char> drive_of(std::string_view path);

/// "C:\A.B\DEMO.CFG" has the directory "C:\A.B\" and the file name "DEMO.CFG". Together they are always the path.
std::string_view directory_of(std::string_view path);
std::string_view file_name_of(std::string_view path);

/// The file name up to its last period, and from it on: "DEMO" and ".CFG". A directory's periods do not count.
std::string_view stem_of(std::string_view path);
std::string_view extension_of(std::string_view path);

/// The path with another extension, which is given with its period, or empty.
std::string with_extension(std::string_view path, std::string_view extension);

/// `directory` and `name` with one backslash between them. An empty directory gives the name alone.
std::string join_path(std::string_view directory, std::string_view name);

/// The directory without a closing backslash, unless it is a root: "C:\TLLIB", but "C:\".
std::string_view without_last_separator(std::string_view directory);

/// Whether a file or directory may have this name: not empty, no control character and none of <>|"*?:\/.
bool is_valid_file_name(std::string_view name);

/// Matches a file name against "*" and "?", ignoring case. A pattern ending in ".*" needs no period in the name.
bool matches_pattern(std::string_view name, std::string_view pattern);

}  // namespace tellurin
