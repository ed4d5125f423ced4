#include "base/drive_path.h"

#include <algorithm>
#include <array>

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin {
namespace {

constexpr size_t drive_length = 2;

/// Besides the control characters and the slash, which no code page has among its trail bytes.
constexpr std::string_view refused_characters = R"(<>|"*?:\)";

/// Every byte that may not stand in a name, where each byte is a character.
constexpr std::array<bool, byte_values> refused_in_names = [] {
    std::array<bool, byte_values> bytes{};
    for (size_t byte = 0; byte < ' '; ++byte) bytes[byte] = true;
    for (const char c : refused_characters) bytes[static_cast<uint8_t>(c)] = true;
    bytes['/'] = true;
    return bytes;
}();

size_t file_name_start(std::string_view path) {
    size_t start = drive_of(path) ? drive_length : 0;
    for (const char separator : {'\\', '/'}) {
        const size_t last = DBCS_STRRCHR(path, separator);
        if (last != npos) start = std::max(start, last + 1);
    }
    return start;
}

/// Both are upper case. After a mismatch the latest "*" takes one character more, which is all the backtracking needed.
bool matches_wildcards(std::string_view name, std::string_view pattern) {
    size_t n = 0;
    size_t p = 0;
    size_t retry_n = 0;
    size_t retry_p = npos;
    while (n < name.size()) {
        const auto have = character_at(name, n);
        const auto want = character_at(pattern, p);
        if (want == "*") {
            retry_p = ++p;
            retry_n = n;
        } else if (want == "?" || want == have) {
            n += have.size();
            p += want.size();
        } else if (retry_p != npos) {
            retry_n += character_at(name, retry_n).size();
            n = retry_n;
            p = retry_p;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', p) == npos;
}

}  // namespace

std::optional<char> drive_of(std::string_view path) {
    if (path.size() < drive_length || !is_letter(path[0]) || path[1] != ':') return std::nullopt;
    return to_upper(path[0]);
}

std::string_view directory_of(std::string_view path) {
    return path.substr(0, file_name_start(path));
}

std::string_view file_name_of(std::string_view path) {
    return path.substr(file_name_start(path));
}

std::string_view stem_of(std::string_view path) {
    const auto name = file_name_of(path);
    return name.substr(0, DBCS_STRRCHR(name, '.'));
}

std::string_view extension_of(std::string_view path) {
    return file_name_of(path).substr(stem_of(path).size());
}

std::string with_extension(std::string_view path, std::string_view extension) {
    return concat(directory_of(path), stem_of(path), extension);
}

std::string join_path(std::string_view directory, std::string_view name) {
    const bool bare_drive = directory.size() == drive_length && drive_of(directory);
    // Only a directory whose last byte may be a separator needs the search for its last character.
    const bool may_end_in_separator = directory.empty() || directory.ends_with('\\') || directory.ends_with('/');
    const bool separated = may_end_in_separator && file_name_of(directory).empty() && !bare_drive;
    return concat(directory, separated ? "" : "\\", name);
}

std::string_view without_last_separator(std::string_view directory) {
    const size_t root_length = drive_of(directory) ? drive_length + 1 : 1;
    if (directory.size() > root_length && file_name_of(directory).empty()) directory.remove_suffix(1);
    return directory;
}

bool is_valid_file_name(std::string_view name) {
    const auto is_control = [](char c) { return static_cast<uint8_t>(c) < ' '; };
    if (name.empty()) return false;
    if (!dbcs_present()) {
        return std::none_of(name.begin(), name.end(), [](char c) { return refused_in_names[static_cast<uint8_t>(c)]; });
    }
    // No code page has a slash among its trail bytes, and the native system would take one for a separator.
    return std::none_of(name.begin(), name.end(), is_control) && name.find('/') == npos &&
           DBCS_STRCSPN(name, refused_characters) == name.size();
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
    const std::string upper_name = DBCS_STRUPR(name);
    const std::string upper_pattern = DBCS_STRUPR(pattern);
    if (matches_wildcards(upper_name, upper_pattern)) return true;
    return pattern.ends_with(".*") && matches_wildcards(upper_name + '.', upper_pattern);
}

}  // namespace tellurin
