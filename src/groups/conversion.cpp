/*
 * Turns the text of a subkeyword's value into its stored form: bytes, one number or a pair of
 * numbers. CONVERT_KEYWORD_VALUE checks the country and the direction, scans the text against a
 * character class, then hands it to the function for the value's type. Numbers are read into
 * int64_t first and narrowed to 32 bits by in_range. One too large to read travels as the largest
 * int64_t, so the range check refuses it and overflow needs no path of its own.
 */
#include "groups/conversion.h"

#include <limits>
#include <span>

#include "base/text.h"
#include "formats/verbs/link_verbs.h"

namespace tellurin {
namespace {

using Converted = ValueResult<ConvertedValue>;
using Codes = std::span<const uint8_t>;

// Its negation also fits in int64_t, so leading_decimal can give it either sign.
constexpr int64_t beyond_all_ranges = std::numeric_limits<int64_t>::max();
constexpr std::string_view digits = "0123456789";

std::string_view leading(std::string_view text, std::string_view characters) {
    // If every character matches, find_first_not_of gives npos and substr returns the whole text.
    return text.substr(0, text.find_first_not_of(characters));
}

bool is_digits(std::string_view text) {
    // A sign, a blank or an empty text fails here, while leading_decimal takes a sign and reads a
    // lack of digits as 0.
    return !text.empty() && leading(text, digits) == text;
}

int64_t leading_hex(std::string_view text) {
    const auto number = leading(text, "0123456789ABCDEFabcdef");
    return number.empty() ? 0 : parse_hex(number).value_or(beyond_all_ranges);
}

// Limits of 0 and 0 mean none, but the width still counts: 40000 without limits passes as int32_t
// and is refused as int16_t. The test of the width is also what keeps the final cast from losing
// bits.
template <class Width = int32_t>
ValueResult<int32_t> in_range(int64_t number, const Conversion& conversion) {
    const bool limited = conversion.a != 0 || conversion.b != 0;
    if (limited && (number < conversion.a || number > conversion.b)) return Msg::OutOfRange;
    if (number < std::numeric_limits<Width>::min() || number > std::numeric_limits<Width>::max())
        return Msg::OutOfRange;
    return static_cast<int32_t>(number);
}

// The two decimal classes are read in base 10 and the others in base 16, so "10" is compared with
// a and b as 16 in a hexadecimal class.
ValueResult<int32_t> ranged_number(std::string_view text, const Conversion& conversion) {
    const CharClass characters = conversion.value_class.characters;
    const bool is_decimal = characters == CharClass::Decimal || characters == CharClass::DecimalPattern;
    return in_range(is_decimal ? leading_decimal(text) : leading_hex(text), conversion);
}

// A decimal is written anew from its number, so "007" becomes "7"; other classes keep their text
// and carry the number beside it. Empty text counts as 0 for the range, yet stays empty.
Converted number_text(const std::string& text, const Conversion& conversion) {
    const bool is_decimal = conversion.value_class.characters == CharClass::Decimal;
    if (!is_decimal && conversion.a == 0 && conversion.b == 0) return ConvertedValue{text};
    const int32_t number = TRY(ranged_number(text, conversion));
    return ConvertedValue{is_decimal && !text.empty() ? concat(number) : text, number};
}

Converted sized_text(std::string text, const Conversion& conversion) {
    // Unlike in in_range, limits of 0 and 0 do limit here: they let only empty text pass.
    if (std::ssize(text) < conversion.a || std::ssize(text) > conversion.b) return Msg::WrongLength;
    return ConvertedValue{std::move(text)};
}

Converted packed(std::string_view hex_digits) {
    const auto bytes = parse_hex_bytes(hex_digits);
    if (!bytes || bytes->empty()) return Msg::InvalidValue;
    return ConvertedValue{std::string(text_of(*bytes))};
}

Converted packed_in_range(const std::string& text, const Conversion& conversion) {
    if (text.empty()) return Msg::InvalidValue;
    // The number itself is dropped; just the check matters. It sees the digits as given, before
    // any padding. Without limits it is skipped, so a value wider than 32 bits can still be
    // packed.
    if (conversion.a != 0 || conversion.b != 0) TRY(ranged_number(text, conversion));
    // "ABC" becomes "ABC0", which packs to the bytes AB and C0.
    return packed(text.size() % 2 == 0 ? text : text + '0');
}

template <class Width>
Converted integer(std::string_view text, const Conversion& conversion) {
    // Refused here because leading_decimal would read empty text as 0.
    if (text.empty()) return Msg::InvalidValue;
    return ConvertedValue{.number = TRY(in_range<Width>(leading_decimal(trim_left(text)), conversion))};
}

ValueResult<bool> answer(std::string_view text) {
    if (text == "1" || equals_ignoring_case(text, "Y")) return true;
    if (text == "0" || equals_ignoring_case(text, "N")) return false;
    return Msg::InvalidValue;
}

Converted yes_or_no(std::string_view text, int32_t yes, int32_t no) {
    return ConvertedValue{.number = TRY(answer(text)) ? yes : no};
}

// "5,9" gives 5 and 9, "9,5" is out of order, and "5,9,12" is invalid because everything after the
// first comma must be digits. Each half has to lie within the limits by itself, and equal halves
// pass.
Converted number_pair(std::string_view text, const Conversion& conversion) {
    const size_t comma = text.find(',');
    if (comma == npos) return Msg::PairWithoutComma;
    const auto first = text.substr(0, comma);
    const auto second = text.substr(comma + 1);
    if (!is_digits(first) || !is_digits(second)) return Msg::InvalidValue;
    const int32_t low = TRY(in_range(leading_decimal(first), conversion));
    const int32_t high = TRY(in_range(leading_decimal(second), conversion));
    if (high < low) return Msg::PairOutOfOrder;
    return ConvertedValue{.number = low, .second = high};
}

Converted yes_no_pair(std::string_view text, const Conversion& conversion) {
    const auto parts = split(text, ',');
    if (parts.size() != 2) return Msg::InvalidValue;
    const bool first = TRY(answer(parts[0]));
    const bool second = TRY(answer(parts[1]));
    // Judged on the answers, before a and b replace them, so the rule holds whatever numbers stand
    // for yes and no.
    if (first && !second) return Msg::InvalidValue;
    return ConvertedValue{.number = first ? conversion.a : conversion.b,
                          .second = second ? conversion.a : conversion.b};
}

Converted node_id(std::string_view text) {
    constexpr std::string_view product_block = "05D";
    constexpr size_t full_length = 8;
    if (text.size() == full_length) return packed(text);
    // Five digits get the block in front: "12345" becomes "05D12345" and packs to 05 D1 23 45.
    if (text.size() == full_length - product_block.size()) return packed(concat(product_block, text));
    return Msg::WrongLength;
}

ValueResult<int32_t> code_at(std::string_view text, Codes codes) {
    const auto index = parse_decimal(text);
    // Indexes count from 0, so the size of the table is itself already out of range.
    if (!index || *index < 0 || *index >= std::ssize(codes)) return Msg::InvalidValue;
    return int32_t{codes[static_cast<size_t>(*index)]};
}

Converted code_or_default(std::string_view text, Codes codes) {
    // -1 has to be caught first, since code_at refuses negative indexes.
    if (parse_decimal(text) == default_marker) return ConvertedValue{.number = default_marker};
    return ConvertedValue{.number = TRY(code_at(text, codes))};
}

/// The codes ascend with their indexes.
Converted code_pair(std::string_view text, Codes codes) {
    const auto parts = split(text, ',');
    if (parts.size() != 2) return Msg::InvalidValue;
    const int32_t low = TRY(code_at(parts[0], codes));
    const int32_t high = TRY(code_at(parts[1], codes));
    // As the codes ascend, comparing them orders the indexes too. Equal ends pass; -1 was already
    // refused by code_at.
    if (high < low) return Msg::InvalidValue;
    return ConvertedValue{.number = low, .second = high};
}

Converted yes_no_or_default(std::string_view text) {
    if (text == "-1") return ConvertedValue{.number = default_marker};
    return yes_or_no(text, 1, 0);
}

Converted station_role(std::string_view text) {
    // The accepted numbers are not one range: 2 is refused.
    for (const int32_t role : {default_marker, 0, 1, 3}) {
        if (parse_decimal(text) == role) return ConvertedValue{.number = role};
    }
    return Msg::InvalidValue;
}

// Takes the prefix alone, or the prefix, a comma and one to three characters. The result is the
// byte from service_tp_byte followed by the suffix, padded to three.
Converted service_tp_name(std::string_view text) {
    constexpr size_t suffix_length = 3;
    const auto byte = service_tp_byte(text);
    if (!byte) return Msg::InvalidValue;
    // substr throws when its start lies past the end, so it waits until service_tp_byte has
    // accepted the text.
    auto suffix = text.substr(service_tp_prefix_length);
    if (!suffix.empty()) {
        if (suffix[0] != ',' || suffix.size() == 1) return Msg::InvalidValue;
        suffix.remove_prefix(1);
    }
    if (suffix.size() > suffix_length || !SCAN_VALUE_CLASS(suffix, upper(CharClass::SnaCharacters))) {
        return Msg::InvalidValue;
    }
    return ConvertedValue{concat(static_cast<char>(*byte), padded_to(suffix, suffix_length))};
}

}  // namespace

ValueResult<> check_country(Countries countries) {
    // Countries::All meets neither test and so passes everywhere.
    if (countries == Countries::SingleByte && IS_DBCS_ACTIVE()) return Msg::SingleByteOnly;
    if (countries == Countries::DoubleByte && !IS_DBCS_ACTIVE()) return Msg::DoubleByteOnly;
    return {};
}

int64_t leading_decimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    const auto number = leading(text.substr(negative || text.starts_with('+') ? 1 : 0), digits);
    const int64_t magnitude = number.empty() ? 0 : parse_decimal(number).value_or(beyond_all_ranges);
    return negative ? -magnitude : magnitude;
}

Converted CONVERT_KEYWORD_VALUE(std::string_view value, const Conversion& conversion) {
    // Comes before the scan, so a subkeyword that does not belong to the country is refused for
    // that reason even if its value is bad too.
    TRY(check_country(conversion.countries));
    if (conversion.direction != Direction::ToStored) return Msg::InvalidDirection;

    // The later types have a shape of their own, and no class.
    const bool classified = conversion.type <= ValueType::YesNo;
    // Many of the functions below take views of this string, so it must live until they return;
    // what they return owns its bytes.
    std::string text = TRY(SCAN_VALUE_CLASS(value, classified ? conversion.value_class : ValueClass{}));

    switch (conversion.type) {
    case ValueType::ClassOnly: return ConvertedValue{std::move(text)};
    case ValueType::NumberText: return number_text(text, conversion);
    case ValueType::Text: return sized_text(std::move(text), conversion);
    case ValueType::HexBytes: return packed_in_range(text, conversion);
    case ValueType::Long: return integer<int32_t>(text, conversion);
    case ValueType::Short: return integer<int16_t>(text, conversion);
    case ValueType::YesNo: return yes_or_no(text, conversion.a, conversion.b);
    case ValueType::NumberPair: return number_pair(text, conversion);
    case ValueType::YesNoPair: return yes_no_pair(text, conversion);
    case ValueType::NodeId: return node_id(text);
    case ValueType::Delay: return code_or_default(text, tg_delay_codes);
    case ValueType::Security: return code_or_default(text, tg_security_codes);
    case ValueType::YesNoOrDefault: return yes_no_or_default(text);
    case ValueType::StationRole: return station_role(text);
    case ValueType::DelayPair: return code_pair(text, tg_delay_codes);
    case ValueType::SecurityPair: return code_pair(text, tg_security_codes);
    case ValueType::ServiceTpName: return service_tp_name(text);
    }
    // The numbers of ValueType have gaps, so a type such as 7 matches no case and ends here.
    return Msg::InvalidConversion;
}

}  // namespace tellurin
