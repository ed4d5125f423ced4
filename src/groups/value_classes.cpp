#include "groups/value_classes.h"

#include <algorithm>

#include "base/drive_path.h"
#include "base/text.h"

namespace tellurin {
namespace {

using CharSet = bool (*)(char);

constexpr size_t longest_name = 8;
constexpr std::string_view reserved_devices[] = {"CLOCK$", "COM1", "COM2", "COM3",     "COM4",    "COM5",  "COM6",
                                                 "COM7",   "COM8", "CON",  "KBD$",     "LPT1",    "LPT2",  "LPT3",
                                                 "LPT4",   "NUL",  "PRN",  "POINTER$", "SCREEN$", "MOUSE$"};

constexpr bool is_among(char c, std::string_view set) {
    return set.find(c) != npos;
}
constexpr bool is_letter_or_blank(char c) {
    return is_letter(c) || c == ' ';
}
constexpr bool is_sna(char c) {
    return is_upper(c) || is_digit(c) || is_among(c, "#$@");
}
constexpr bool is_name_character(char c) {
    return is_sna(c) || is_lower(c) || is_among(c, " %");
}
constexpr bool is_object_character(char c) {
    return is_sna(c) || c == '_';
}
constexpr bool is_qualified_character(char c) {
    return is_sna(c) || is_lower(c) || c == '.';
}
constexpr bool is_ascii(char c) {
    return c >= ' ' && c <= '~';
}
constexpr bool is_printable(char c) {
    return is_ascii(c) && !is_among(c, " '(),;");
}

bool all(std::string_view text, CharSet set) {
    return std::all_of(text.begin(), text.end(), set);
}

bool is_word(std::string_view text, CharSet set) {
    return !text.empty() && !is_digit(text[0]) && all(text, set);
}

bool is_short_name(std::string_view text, CharSet set) {
    return text.size() <= longest_name && is_word(text, set) && !trim(text).empty();
}

bool is_pattern(std::string_view text, CharSet set) {
    if (text.ends_with('*')) text.remove_suffix(1);
    return std::all_of(text.begin(), text.end(), [set](char c) { return c == '?' || set(c); });
}

bool is_qualified_name(std::string_view text, CharSet first_set = is_sna) {
    const auto parts = split(text, '.');
    return parts.size() == 2 && is_short_name(parts[0], first_set) && is_short_name(parts[1], is_sna);
}

bool is_numbered_name(std::string_view text) {
    const auto parts = split(text, '.');
    return parts.size() == 2 && is_short_name(parts[0], is_name_character) && parts[1].size() == 2 &&
           parts[1] >= "01" && parts[1] <= "08";
}

bool is_service_tp_name(std::string_view text) {
    if (!service_tp_byte(text)) return false;
    const auto rest = text.substr(service_tp_prefix_length);
    return rest.empty() || (rest[0] == ',' && rest.size() >= 2 && rest.size() <= 4 && all(rest.substr(1), is_sna));
}

bool is_alias_or_qualified_name(std::string_view text) {
    return is_among('.', text) ? is_qualified_name(text) : text.size() <= longest_name && all(text, is_printable);
}

bool has_shape(std::string_view text, CharClass characters) {
    using enum CharClass;
    switch (characters) {
    case SnaName: return is_word(text, is_sna);
    case SnaCharacters: return all(text, is_sna);
    case ObjectName: return text[0] != '_' && is_word(text, is_object_character);
    case QualifiedCharacters: return all(text, is_qualified_character);
    case Hex: return all(text, is_hex_digit);
    case HexPattern: return is_pattern(text, is_hex_digit);
    case Decimal: return IS_NUMERIC_STRING(text) && is_digit(text.back());
    case DecimalPattern: return is_pattern(text, is_digit);
    case NameCharacters: return all(text, is_name_character);
    case Name: return is_word(text, is_name_character);
    case Letters: return all(text, is_letter_or_blank);
    case NumberedName: return is_numbered_name(text);
    case LooseQualifiedName: return is_qualified_name(text, is_name_character);
    case SnaNameOrStar: return text == "*" || is_word(text, is_sna);
    case ServiceTpName: return is_service_tp_name(text);
    case PlainOrQualifiedName: return is_short_name(text, is_sna) || is_qualified_name(text);
    case QualifiedName: return is_qualified_name(text);
    case Printable: return all(text, is_printable) && text.find("//") == npos && text.find("/*") == npos;
    case LetterAndHex: return is_letter_or_blank(text[0]) && all(text.substr(1), is_hex_digit);
    case Ascii: return all(text, is_ascii);
    case AliasOrQualifiedName: return is_alias_or_qualified_name(text);
    default: return true;
    }
}

bool takes_wildcard(CharClass characters) {
    using enum CharClass;
    return (characters >= SnaName && characters <= QualifiedCharacters) ||
           (characters >= NameCharacters && characters <= Letters);
}

/// Stricter than the host, because such names are handed to programs that take them apart.
bool is_plain_file_name(std::string_view name) {
    return is_valid_file_name(name) && DBCS_STRCSPN(name, "^&, ") == name.size();
}

bool is_plain_path(std::string_view path) {
    if (path.starts_with('\\') || path.starts_with('/')) path.remove_prefix(1);
    for (;;) {
        const size_t end = DBCS_STRCSPN(path, "\\/");
        if (!is_plain_file_name(path.substr(0, end))) return false;
        if (end == path.size()) return true;
        path.remove_prefix(end + 1);
    }
}

ValueResult<> refuse_device(std::string_view name) {
    for (const auto device : reserved_devices) {
        if (equals_ignoring_case(name, device)) return Msg::ReservedFileName;
    }
    return {};
}

ValueResult<> check_path(std::string_view path) {
    const size_t last = path.size() - 1;
    if (path.size() > max_path_length) return Msg::WrongLength;
    if (DBCS_STRRCHR(path, '\\') == last || DBCS_STRRCHR(path, ':') == last) return Msg::InvalidPath;
    if (DBCS_STRCHR(path, ':') == 1) {
        if (!is_letter(path[0])) return Msg::InvalidDrive;
        path.remove_prefix(2);
    }
    if (!is_plain_path(path)) return Msg::InvalidPath;
    return refuse_device(path);
}

ValueResult<> check_file_name(std::string_view name) {
    if (name.size() > longest_name) return Msg::WrongLength;
    if (!is_plain_file_name(name) || is_among('.', name)) return Msg::InvalidPath;
    return refuse_device(name);
}

ValueResult<> check_class(std::string text, ValueClass value_class) {
    if (value_class.characters == CharClass::Path) return check_path(text);
    if (value_class.characters == CharClass::FileName) return check_file_name(text);
    if (value_class.wildcard && takes_wildcard(value_class.characters))
        std::replace(text.begin(), text.end(), '*', 'A');
    if (!has_shape(text, value_class.characters)) return Msg::InvalidCharacters;
    return {};
}

}  // namespace

ValueResult<std::string> SCAN_VALUE_CLASS(std::string_view value, ValueClass value_class) {
    std::string text = value_class.upper_case ? DBCS_STRUPR(value) : std::string(value);
    if (!text.empty()) TRY(check_class(text, value_class));
    return text;
}

bool IS_NUMERIC_STRING(std::string_view text) {
    return !text.empty() && all(text.substr(is_among(text[0], "+-") ? 1 : 0), is_digit);
}

std::optional<uint8_t> service_tp_byte(std::string_view text) {
    constexpr int64_t highest = 0x3F, shift_out = 0x0E, shift_in = 0x0F;
    if (text.size() < service_tp_prefix_length || !starts_with_ignoring_case(text, "X'") || text[4] != '\'') {
        return std::nullopt;
    }
    const auto byte = parse_hex(text.substr(2, 2));
    if (!byte || *byte > highest || *byte == shift_out || *byte == shift_in) return std::nullopt;
    return static_cast<uint8_t>(*byte);
}

}  // namespace tellurin
