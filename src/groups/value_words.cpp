#include "groups/value_words.h"

#include <optional>

#include "base/text.h"

namespace tellurin {
namespace {

constexpr std::string_view small_counts[] = {"no",   "one", "two",   "three", "four",
                                             "five", "six", "seven", "eight", "nine"};
constexpr std::string_view pattern_rule = ", with ? for any digit and a last * for any further ones";

/// Characters of which a value may have any number: "hexadecimal digits", or "characters: letters, digits, ...".
struct CharacterSet {
    std::string one;
    std::string many;
    std::string members = {};
    std::string_view rule = {};
};

std::string count_of(int32_t least, int32_t most, std::string_view one, std::string_view many) {
    if (least != most) return concat(least, " to ", most, ' ', many);
    const bool is_small = least >= 0 && least < std::ssize(small_counts);
    return concat(is_small ? std::string(small_counts[least]) : concat(least), ' ', least == 1 ? one : many);
}

/// Without the flag that upper-cases it first, a value must have its letters in upper case.
std::string letters_of(const ValueClass& value_class) {
    return value_class.upper_case ? "letters" : "capital letters";
}

std::string sna_characters(const ValueClass& value_class) {
    return concat(letters_of(value_class), ", digits, #, $ and @");
}

std::string sna_name(const ValueClass& value_class) {
    return concat("a name of ", sna_characters(value_class), " that does not begin with a digit");
}

std::string qualified_name(const ValueClass& value_class) {
    return concat("a network name, a period and a name", value_class.upper_case ? "" : " in capital letters",
                  ", such as NETA.LU1");
}

std::optional<CharacterSet> character_set(const ValueClass& value_class) {
    using enum CharClass;
    switch (value_class.characters) {
    case Any: return CharacterSet{"character", "characters"};
    case SnaCharacters: return CharacterSet{"character", "characters", sna_characters(value_class)};
    case QualifiedCharacters: return CharacterSet{"character", "characters", "letters, digits, #, $, @ and periods"};
    case Hex: return CharacterSet{"hexadecimal digit", "hexadecimal digits"};
    case HexPattern: return CharacterSet{"hexadecimal digit", "hexadecimal digits", {}, pattern_rule};
    case Decimal: return CharacterSet{"digit", "digits"};
    case DecimalPattern: return CharacterSet{"digit", "digits", {}, pattern_rule};
    case NameCharacters: return CharacterSet{"character", "characters", "letters, digits, blanks, #, $, % and @"};
    case Letters: return CharacterSet{"letter or blank", "letters or blanks"};
    case Printable:
        return CharacterSet{"character", "characters", {}, " without blanks, ', (, ), commas, semicolons, // or /*"};
    case Ascii: return CharacterSet{"ASCII character", "ASCII characters"};
    default: return std::nullopt;
    }
}

/// Of a class whose values have a shape, and a length of their own or none.
std::string shape_of(const ValueClass& value_class) {
    using enum CharClass;
    switch (value_class.characters) {
    case Path: return "a path without blanks that does not end in \\ or :";
    case FileName: return "a file name without extension";
    case SnaName: return sna_name(value_class);
    case ObjectName:
        return concat("a name of ", letters_of(value_class), ", digits, #, $, @ and _ that begins with neither a digit",
                      " nor _");
    case Name: return "a name of letters, digits, blanks, #, $, % and @ that does not begin with a digit";
    case NumberedName: return "a name of up to 8 characters, a period and 01 to 08, such as LINK.01";
    case LooseQualifiedName: return concat("a name, a period and a name of ", sna_characters(value_class));
    case SnaNameOrStar: return concat("* or ", sna_name(value_class));
    case ServiceTpName:
        return "X'hh' with hh from 00 to 3F, and after it perhaps a comma and up to 3 letters or digits";
    case PlainOrQualifiedName: return concat(sna_name(value_class), ", or ", qualified_name(value_class));
    case QualifiedName: return qualified_name(value_class);
    case LetterAndHex: return "a letter or blank followed by hexadecimal digits";
    case AliasOrQualifiedName: return concat("an alias of up to 8 characters, or ", qualified_name(value_class));
    default: return {};
    }
}

/// The shapes whose length is part of the shape.
bool has_own_length(CharClass characters) {
    using enum CharClass;
    return characters == NumberedName || characters == LooseQualifiedName || characters == ServiceTpName ||
           characters == PlainOrQualifiedName || characters == QualifiedName || characters == AliasOrQualifiedName;
}

std::string class_in_words(const ValueClass& value_class) {
    const auto set = character_set(value_class);
    if (!set) return shape_of(value_class);
    return concat(set->members.empty() ? set->many : set->members, set->rule);
}

std::string text_in_words(const ValueClass& value_class, int32_t shortest, int32_t longest) {
    if (const auto set = character_set(value_class)) {
        return concat(count_of(shortest, longest, set->one, set->many), set->members.empty() ? "" : ": ", set->members,
                      set->rule);
    }
    if (has_own_length(value_class.characters)) return shape_of(value_class);
    return concat(shape_of(value_class), ", ", count_of(shortest, longest, "character", "characters"), " long");
}

std::string hex_numbers_in_words(int32_t least, int32_t most) {
    if (least == 0 && most == 0) return "hexadecimal digits";
    return concat("a hexadecimal number from ", hex(static_cast<uint32_t>(least), 2), " to ",
                  hex(static_cast<uint32_t>(most), 2));
}

std::string pair_in_words(int64_t least, int64_t most) {
    const std::string range = least == 0 && most == 0 ? "" : concat(" from ", least, " to ", most);
    return concat("two numbers", range, " with a comma between them, the lower first");
}

int64_t last_index(std::span<const uint8_t> codes) {
    return std::ssize(codes) - 1;
}

}  // namespace

std::string numbers_in_words(int64_t least, int64_t most) {
    if (least == 0 && most == 0) return "a number";
    if (least == most) return concat(least);
    if (most == least + 1) return concat(least, " or ", most);
    return concat("a number from ", least, " to ", most);
}

std::string choices_in_words(std::span<const std::string_view> choices) {
    std::string words;
    for (size_t i = 0; i < choices.size(); ++i) {
        words += concat(i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ", choices[i]);
    }
    return words;
}

std::string conversion_in_words(const Conversion& conversion) {
    using enum ValueType;
    const ValueClass& value_class = conversion.value_class;
    const int32_t a = conversion.a;
    const int32_t b = conversion.b;
    switch (conversion.type) {
    case ClassOnly: return class_in_words(value_class);
    case NumberText:
        return value_class.characters == CharClass::Decimal ? numbers_in_words(a, b) : hex_numbers_in_words(a, b);
    case Text: return text_in_words(value_class, a, b);
    case HexBytes: return hex_numbers_in_words(a, b);
    case Long:
    case Short: return numbers_in_words(a, b);
    case YesNo: return "Y or N (or 1 or 0)";
    case NumberPair: return pair_in_words(a, b);
    case YesNoPair: return "N,N or N,Y or Y,Y";
    case NodeId: return "8 hexadecimal digits, or 5 that follow 05D";
    case Delay: return concat("-1, or ", numbers_in_words(0, last_index(tg_delay_codes)));
    case Security: return concat("-1, or ", numbers_in_words(0, last_index(tg_security_codes)));
    case YesNoOrDefault: return "Y, N or -1 (or 1 or 0)";
    case StationRole: return "-1, 0, 1 or 3";
    case DelayPair: return pair_in_words(0, last_index(tg_delay_codes));
    case SecurityPair: return pair_in_words(0, last_index(tg_security_codes));
    case ServiceTpName: return shape_of(CharClass::ServiceTpName);
    }
    return {};
}

std::string values_in_words(const Codec::Rules& rules) {
    if (rules.form == Codec::Form::Comment) return "text";
    std::string words(rules.words);
    if (words.empty() && rules.form != Codec::Form::Custom) words = conversion_in_words(rules.conversion);
    if (words.empty() || rules.empty_word.empty()) return words;
    return concat(words, ", or ", rules.empty_word);
}

}  // namespace tellurin
