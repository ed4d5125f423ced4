#include "cfgutil/character_classes.h"

#include <tellurin/cfgkit.h>

#include "base/text.h"
#include "cfgutil/conversions.h"

namespace tellurin {
namespace {

// Positions in the set of delimiters.
constexpr size_t closing_bracket = 1;
constexpr size_t list_separator = 2;
constexpr size_t comment_slash = 4;
constexpr size_t comment_star = 5;
constexpr size_t hex_quote = 6;
constexpr size_t blank = 7;

constexpr bool is_one_of(char c, std::string_view set) {
    return set.find(c) != npos;
}

bool printable(char c) {
    return static_cast<uint8_t>(c) >= ' ';
}
bool file_character(char c) {
    return printable(c) && !is_one_of(c, "\\:.");
}
bool letter_or_digit(char c) {
    return is_letter(c) || is_digit(c);
}
bool hex_or_wildcard(char c) {
    return is_hex_digit(c) || is_one_of(c, "*?");
}
bool digit_or_wildcard(char c) {
    return is_digit(c) || is_one_of(c, "*?");
}
bool name_character(char c) {
    return letter_or_digit(c) || is_one_of(c, "#$@");
}
bool qualified_character(char c) {
    return name_character(c) || c == '.';
}
bool short_name_character(char c) {
    return letter_or_digit(c) || c == '#';
}
bool name_or_wildcard(char c) {
    return name_character(c) || is_one_of(c, "*?");
}
bool sna_text_character(char c) {
    return is_letter(c) || (c >= '%' && c <= '?') || is_one_of(c, "\"_");
}

enum Rule : unsigned {
    NoAtSignFirst = 1 << 0,
    NameOptions = 1 << 1,  ///< a first digit and lower case only by the class word's options
    NumberSignFirstOnly = 1 << 2,
    Word = 1 << 3,  ///< no delimiter that would end a word
    FreeText = 1 << 4,
    BlankMayLead = 1 << 5,  ///< of a free text, which must then be all blanks
    HexLiteral = 1 << 6,
    LanAddress = 1 << 7,
    NoClosingStar = 1 << 8,
    ServiceName = 1 << 9,
};

struct CharacterClass {
    uint16_t number;
    bool (*holds)(char);
    unsigned rules = 0;
};

constexpr CharacterClass classes[] = {
    {TEXT_CLASS_PRINTABLE, printable},
    {TEXT_CLASS_DIGITS, is_digit},
    {TEXT_CLASS_HEX_DIGITS, is_hex_digit},
    {TEXT_CLASS_HEX_LITERAL, printable, HexLiteral},
    {TEXT_CLASS_LETTERS, is_letter},
    {TEXT_CLASS_LETTERS_AND_DIGITS, letter_or_digit},
    {TEXT_CLASS_UPPER_CASE, is_upper},
    {TEXT_CLASS_LOWER_CASE, is_lower},
    {TEXT_CLASS_LAN_ADDRESS, is_hex_digit, LanAddress},
    {TEXT_CLASS_WORD, printable, Word},
    {TEXT_CLASS_FREE_TEXT, printable, FreeText | BlankMayLead},
    {TEXT_CLASS_FILE_WORD, file_character, Word},
    {TEXT_CLASS_PATH, printable},
    {TEXT_CLASS_PARAMETERS, printable},
    {TEXT_CLASS_FILE_STEM, file_character},
    {TEXT_CLASS_ALIAS_WORD, printable, Word | NoAtSignFirst},
    {TEXT_CLASS_ALIAS, printable, NoAtSignFirst},
    {TEXT_CLASS_HEX_PATTERN, hex_or_wildcard, NoClosingStar},
    {TEXT_CLASS_DIGIT_PATTERN, digit_or_wildcard},
    {SNA_CLASS_NAME, name_character, NameOptions},
    {SNA_CLASS_QUALIFIED_NAME, qualified_character},
    {SNA_CLASS_SHORT_NAME, short_name_character, NameOptions | NumberSignFirstOnly},
    {SNA_CLASS_FREE_TEXT, sna_text_character, FreeText},
    {SNA_CLASS_SERVICE_NAME, printable, ServiceName},
    {SNA_CLASS_TEXT, sna_text_character},
    {SNA_CLASS_NAME_PATTERN, name_or_wildcard, NameOptions},
    {SNA_CLASS_OWN_NAME, name_character, NameOptions | NoAtSignFirst},
};

constexpr CharacterClass empty_class{0, [](char) { return false; }};

const CharacterClass& class_of(uint16_t class_word) {
    const uint16_t number = class_number(class_word);
    for (const CharacterClass& candidate : classes) {
        if (candidate.number == number) return candidate;
    }
    return empty_class;
}

constexpr size_t service_byte_length = 5;  // X'05'
constexpr size_t service_text_length = 3;
constexpr size_t lan_address_length = 12;
constexpr size_t lan_address_with_sap_length = 14;

/// Positions count from 1.
class Validator {
public:
    Validator(uint16_t class_word, std::string_view delimiters)
        : word_(class_word), class_(class_of(class_word)), delimiters_(delimiters) {}

    bool allows(char c, size_t position) const {
        if (!class_.holds(c)) return false;
        if (has(NoAtSignFirst) && position == 1 && c == '@') return false;
        if (has(NumberSignFirstOnly) && position > 1 && c == '#') return false;
        if (has(NameOptions)) return options_allow(c, position);
        if (has(Word)) return word_allows(delimiters_.find(c));
        if (has(FreeText)) return free_text_allows(delimiters_.find(c), position);
        if (has(HexLiteral)) return hex_literal_allows(c, position);
        if (has(LanAddress)) return position == 1 ? c >= '0' && c <= '7' : position <= lan_address_with_sap_length;
        if (has(ServiceName)) return service_name_allows(c, position);
        return true;
    }

    size_t first_refused(std::string_view text) const {
        const bool has_comma =
            has(ServiceName) && text.size() > service_byte_length && text[service_byte_length] == ',';
        const bool double_bytes = has_double_bytes();
        for (size_t i = 0; i < text.size(); ++i) {
            if (has_comma && i == service_byte_length) continue;
            const size_t position = has_comma && i > service_byte_length ? i : i + 1;
            if (!allows(text[i], position) || !fits_its_neighbours(text, i)) return i + 1;
            if (double_bytes && starts_double_byte(text[i]) && ++i == text.size()) return i;
        }
        if (!is_valid_whole(text)) return text.size();
        return has(ServiceName) && names_a_shift_byte(text) ? 3 : 0;
    }

private:
    bool has(Rule rule) const { return (class_.rules & rule) != 0; }
    bool is_counted() const { return (word_ & CLASS_COUNTED) == CLASS_COUNTED; }

    bool options_allow(char c, size_t position) const {
        if (position == 1 && is_digit(c) && !(word_ & SNA_CLASS_DIGIT_FIRST)) return false;
        return !is_lower(c) || (word_ & SNA_CLASS_LOWER_CASE);
    }

    static bool word_allows(size_t role) { return role == npos || (role >= comment_slash && role <= hex_quote); }

    bool free_text_allows(size_t role, size_t position) const {
        if (role == npos) return true;
        if (position > 1) return role != closing_bracket && role <= blank;
        return word_allows(role) || role == list_separator || (role == blank && has(BlankMayLead));
    }

    static bool hex_literal_allows(char c, size_t position) {
        if (position == 1) return to_upper(c) == 'X';
        if (position == 2) return c == '\'';
        return is_hex_digit(c) || (position > 3 && c == '\'');
    }

    bool service_name_allows(char c, size_t position) const {
        switch (position) {
        case 1: return to_upper(c) == 'X';
        case 2:
        case service_byte_length: return c == '\'';
        case 3: return c >= '0' && c <= '3';
        case 4: return is_hex_digit(c);
        default:
            return position <= service_byte_length + service_text_length && name_character(c) &&
                   options_allow(c, position - service_byte_length);
        }
    }

    bool fits_its_neighbours(std::string_view text, size_t i) const {
        if (has(BlankMayLead) && text[0] == ' ' && text[i] != ' ') return false;
        if (i + 1 == text.size()) return true;
        if (has(HexLiteral)) return i < 2 || text[i] != '\'';
        if (delimiters_.empty() || !(has(Word) || has(FreeText))) return true;
        if (has(Word) && i == 0 && to_upper(text[0]) == 'X' && text[1] == delimiters_[hex_quote]) return false;
        const char slash = delimiters_[comment_slash];
        return text[i] != slash || (text[i + 1] != slash && text[i + 1] != delimiters_[comment_star]);
    }

    bool is_valid_whole(std::string_view text) const {
        if (has(HexLiteral)) return text.size() > 3 && text.back() == '\'';
        if (has(ServiceName)) return text.size() >= service_byte_length;
        if (!is_counted()) return true;
        if (has(LanAddress)) return text.size() == lan_address_length || text.size() == lan_address_with_sap_length;
        return !has(NoClosingStar) || text.size() < 2 || text.back() != '*';
    }

    /// 0E and 0F switch a host to double-byte text and back.
    static bool names_a_shift_byte(std::string_view text) { return text[2] == '0' && is_one_of(text[3], "EeFf"); }

    uint16_t word_;
    const CharacterClass& class_;
    std::string_view delimiters_;
};

}  // namespace

size_t first_refused(uint16_t class_word, std::string_view text, std::string_view delimiters) {
    return text.empty() ? 0 : Validator(class_word, delimiters).first_refused(text);
}

bool allows_character(uint16_t class_word, char character, size_t position, std::string_view delimiters) {
    return Validator(class_word, delimiters).allows(character, position);
}

}  // namespace tellurin
