/*
 * Carries values between the text of a response file and the bytes of a record, in the way each
 * Codec constant describes. Parsing converts and checks the text first, then stores it as an
 * integer, a pair of integers or a text. Formatting takes the opposite path, and for a strict
 * codec it sends its result through the same conversion and check, so both directions agree on
 * what is valid.
 */
#include "groups/codec.h"

#include <algorithm>

#include "base/fields.h"
#include "base/text.h"

namespace tellurin {
namespace {

uint32_t read_integer(ByteView field) {
    return load_padded<Le32>(field);
}

void write_integer(uint32_t number, ByteSpan field) {
    const Le32 stored = number;
    // Copies only the low bytes that the field has room for, so the field must not be wider than
    // four bytes; Codec::suits admits widths of 1, 2 and 4.
    std::copy_n(bytes_of(stored).begin(), field.size(), field.begin());
}

/// As a field of that size would hold it.
uint32_t cut_to(size_t size, int32_t number) {
    // Fields are read back without a sign, so a code of -1 must be compared as 255 in one byte or
    // 65535 in two.
    const Le32 stored = static_cast<uint32_t>(number);
    return read_integer(bytes_of(stored).first(size));
}

}  // namespace

ValueResult<ConvertedValue> Codec::convert(std::string_view text) const {
    ConvertedValue value = TRY(CONVERT_KEYWORD_VALUE(text, conversion_));
    if (check_) TRY(check_(value));
    return value;
}

ValueResult<> Codec::parse(std::string_view text, ByteSpan field) const {
    if (form_ == Form::Custom) return parse_(text, field);
    if (!empty_word_.empty() && equals_ignoring_case(text, empty_word_)) {
        store_text("", field);
        return {};
    }

    const ConvertedValue value = TRY(convert(text));
    // Pairs come first because their form is an integer one too; the next branch would write one
    // number across both halves.
    if (is_pair()) {
        store_integer(value.number, field.first(field.size() / 2));
        store_integer(value.second, field.last(field.size() / 2));
    } else if (is_integer()) {
        store_integer(value.number, field);
    } else if (form_ == Form::Packed && value.text.size() != field.size()) {
        return Msg::WrongLength;
    } else {
        store_text(value.text, field);
    }
    return {};
}

void Codec::store_integer(int32_t number, ByteSpan field) const {
    // The other conversions deliver the code itself.
    if (form_ == Form::Coded && conversion_.type == ValueType::Short) {
        // With coded(1, {252, 204, 220}), the value 2 takes index 1 and is stored as 204.
        number = codes_.at(static_cast<size_t>(number - first_value_));
    }
    auto bits = static_cast<uint32_t>(number);
    if (bit_ != 0) {
        // Reads the field first, so that the other bits are written back unchanged.
        bits = read_integer(field);
        set_flag(bits, bit_, number != 0);
    }
    write_integer(bits, field);
}

void Codec::store_text(std::string_view text, ByteSpan field) const {
    // Cuts between characters, never inside a double-byte one, and keeps a byte free for the
    // closing NUL where there is one.
    if (form_ == Form::Comment) text = whole_characters(text, field.size() - (terminated_ ? 1 : 0));
    std::fill(field.begin(), field.end(), terminated_ ? '\0' : ' ');
    std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
}

ValueText Codec::format(ByteView field) const {
    if (!empty_word_.empty() && unpadded(text_of(field)).empty()) return std::string(empty_word_);
    ValueText text = format_field(field);
    // Padding is taken off before the test, as it is no part of the value.
    if (text && strict_ && !convert(trim_right(*text))) return std::nullopt;
    return text;
}

ValueText Codec::format_field(ByteView field) const {
    if (is_pair()) {
        const auto low = format_integer(field.first(field.size() / 2));
        const auto high = format_integer(field.last(field.size() / 2));
        // An end that is none of the codes leaves the range open on that side.
        const int32_t last_value = first_value_ + static_cast<int32_t>(code_count_) - 1;
        // With four codes counted from 0, two unknown halves are recorded as 0,3.
        return concat(low.value_or(concat(first_value_)), ',', high.value_or(concat(last_value)));
    }
    if (is_integer()) return format_integer(field);
    if (form_ == Form::Custom) return format_(field);
    if (form_ != Form::Packed) return format_text(field);
    const bool is_set = std::any_of(field.begin(), field.end(), [](uint8_t byte) { return byte != 0; });
    return is_set ? ValueText(hex_bytes(field)) : std::nullopt;
}

ValueText Codec::format_integer(ByteView field) const {
    const uint32_t stored = bit_ != 0 ? (read_integer(field) & bit_) != 0 : read_integer(field);
    if (form_ == Form::Flag) return stored != 0 ? "1" : "0";
    if (form_ == Form::Number) {
        // A field of all ones is the marker only if the range starts below 0: one byte FF is -1
        // for number(-1, 100) but 255 for number(0, 255).
        const bool is_marker = conversion_.a < 0 && stored == cut_to(field.size(), default_marker);
        return is_marker ? concat(default_marker) : concat(stored);
    }
    for (size_t i = 0; i < code_count_; ++i) {
        // The first match wins. yes_no_word() lists 2 for no and then 1 for yes, so a stored 2 is
        // recorded as 0.
        if (cut_to(field.size(), codes_[i]) == stored) return concat(first_value_ + static_cast<int32_t>(i));
    }
    return std::nullopt;
}

ValueText Codec::format_text(ByteView field) const {
    std::string_view text = text_of(field);
    text = text.substr(0, text.find('\0'));
    // A lead byte at the very end would swallow the line end.
    if (!text.empty() && DBCS_CHAR_TYPE(concat(text, ' '), text.size() - 1) == DbcsType::Lead) text.remove_suffix(1);
    // A field of nothing but padding holds no value, which differs from an empty text.
    if (unpadded(text).empty()) return std::nullopt;
    return std::string(trimmed_ ? unpadded(text) : text);
}

}  // namespace tellurin
