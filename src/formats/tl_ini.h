// TL.INI, the product's settings: lines of KEY=VALUE. See docs/formats/tl-ini.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"

namespace tellurin::tl_ini {

/// The directory that holds this file is the product directory.
constexpr std::string_view file_name = "TL.INI";

/// The keys as they are written. Readers ignore case.
constexpr std::string_view default_config = "TLDefaultCFG";
constexpr std::string_view config_path = "TLConfigPath";
constexpr std::string_view workstation_type = "TLWorkstationType";

/// One line, with its line end.
inline std::string line(std::string_view key, std::string_view value) {
    return concat(key, '=', value, crlf);
}

/// `text` up to where its first line ends: at a CR, an LF or a Ctrl-Z.
constexpr std::string_view first_line(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n\x1A"));
}

/// What follows a line's first "=" and the blanks behind that; nothing when it has no "=".
constexpr std::optional<std::string_view> value_of(std::string_view line) {
    const size_t equals = first_line(line).find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return trim_left(first_line(line).substr(equals + 1), " ");
}

/// The value of the last line that begins with `key` and has one.
inline std::optional<std::string_view> find(std::string_view file, std::string_view key) {
    std::optional<std::string_view> found;
    for (const std::string_view line : split_lines(file)) {
        const auto value = value_of(line);
        if (value && !value->empty() && starts_with_ignoring_case(line, key)) found = value;
    }
    return found;
}

}  // namespace tellurin::tl_ini
