// A codec says how the value of a subkeyword is checked, how it lies in its field, and how it is recorded again.
// Codecs are constants: start from one of the functions at the end, and refine it: `text(...).terminated().trimmed()`.
#pragma once

#include <array>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "formats/verbs/link_verbs.h"
#include "groups/conversion.h"

namespace tellurin {

/// A field as a response file would give it; nothing when it holds no value that could be given.
using ValueText = std::optional<std::string>;

class Codec {
    // Clang evaluates a member template only where its definition has come first.
    constexpr Codec changed(auto change) const {
        Codec copy = *this;
        change(copy);
        return copy;
    }

public:
    enum class Form : uint8_t {
        Number,  ///< an integer of 1, 2 or 4 bytes
        Coded,   ///< such an integer, which is one of a list of codes
        Flag,    ///< such an integer; any but 0 is yes
        Text,
        Comment,
        Packed,  ///< two hexadecimal digits a byte
        Custom,
    };
    using Check = ValueResult<> (*)(const ConvertedValue&);
    using Parse = ValueResult<> (*)(std::string_view text, ByteSpan field);
    using Format = ValueText (*)(ByteView field);

    /// What a reference, or the refusal of a value, can say about the values.
    struct Rules {
        Form form;
        Conversion conversion;
        std::string_view empty_word;
        std::string_view words;  ///< in place of those of the conversion, which cannot say it all; or none
        Check check;             ///< the further test, if any
        bool is_narrowed;        ///< a further test, the country or another field may refuse what the conversion takes
    };

    constexpr Codec(Form form, Conversion conversion) : form_(form), conversion_(conversion) {}
    /// For a field with a notation of its own. `described` says what it takes: a codec whose values are the same,
    /// however differently they are stored, or `in_words(...)`.
    constexpr Codec(Parse parse, Format format, const Codec& described)
        : form_(Form::Custom), described_(described.rules()), parse_(parse), format_(format) {}

    /// A refused value leaves the field as it was.
    ValueResult<> parse(std::string_view text, ByteSpan field) const;
    ValueText format(ByteView field) const;

    constexpr Rules rules() const {
        if (form_ == Form::Custom) {
            Rules rules = described_;
            if (!words_.empty()) rules.words = words_;
            return rules;
        }
        return {form_, conversion_, empty_word_, words_, check_, is_checked_};
    }

    /// Whether every value fits a field of this size.
    constexpr bool suits(size_t size) const {
        const size_t width = is_pair() ? size / 2 : size;
        if (is_integer()) return width == 1 || width == 2 || width == 4;
        return form_ != Form::Text || longest_text() + (terminated_ ? 1 : 0) <= size;
    }
    constexpr bool pads_with_blanks() const { return (form_ == Form::Text || form_ == Form::Comment) && !terminated_; }

    /// The codes that stand for the values `first`, `first` + 1 and so on.
    template <class Codes>
    constexpr Codec with_codes(int32_t first, const Codes& codes) const {
        return changed([&](Codec& codec) {
            if (codec.code_count_ == 0) codec.first_value_ = first;
            for (const auto code : codes) codec.codes_.at(codec.code_count_++) = static_cast<int32_t>(code);
        });
    }
    /// The integer is one bit of the field, and the others stay as they are.
    constexpr Codec in_bit(uint32_t mask) const {
        return changed([=](Codec& codec) { codec.bit_ = mask; });
    }
    /// The text is padded with NULs, at least one, in place of blanks.
    constexpr Codec terminated() const {
        return changed([](Codec& codec) { codec.terminated_ = true; });
    }
    /// The text is recorded without its padding.
    constexpr Codec trimmed() const {
        return changed([](Codec& codec) { codec.trimmed_ = true; });
    }
    /// This word, in either case, stands for a text field that holds only padding.
    constexpr Codec or_word(std::string_view word) const {
        return changed([=](Codec& codec) { codec.empty_word_ = word; });
    }
    /// A stored value that `parse` would refuse has no text.
    constexpr Codec strict() const {
        return changed([](Codec& codec) { codec.strict_ = true; });
    }
    /// A further test, after the conversion. It makes the codec strict.
    constexpr Codec checked_by(Check check) const {
        return strict().changed([=](Codec& codec) {
            codec.check_ = check;
            codec.is_checked_ = true;
        });
    }
    /// What the values are, in the words of `values_in_words`, where a further test or the country narrows what the
    /// conversion says: "two hexadecimal digits, neither 00 nor FF".
    constexpr Codec in_words(std::string_view words) const {
        return changed([=](Codec& codec) { codec.words_ = words; });
    }

private:
    constexpr bool is_integer() const { return form_ == Form::Number || form_ == Form::Coded || form_ == Form::Flag; }
    constexpr bool is_pair() const {
        using enum ValueType;
        const ValueType type = conversion_.type;
        return type == NumberPair || type == YesNoPair || type == DelayPair || type == SecurityPair;
    }
    constexpr size_t longest_text() const {
        if (conversion_.type != ValueType::NumberText) return static_cast<size_t>(conversion_.b);
        size_t digits = 1;
        for (int32_t rest = conversion_.b; rest >= 10; rest /= 10) ++digits;
        return digits;
    }

    ValueResult<ConvertedValue> convert(std::string_view text) const;
    void store_integer(int32_t number, ByteSpan field) const;
    void store_text(std::string_view text, ByteSpan field) const;
    ValueText format_field(ByteView field) const;
    ValueText format_integer(ByteView field) const;
    ValueText format_text(ByteView field) const;

    Form form_;
    Conversion conversion_ = {};
    std::array<int32_t, 8> codes_ = {};
    size_t code_count_ = 0;
    int32_t first_value_ = 0;
    uint32_t bit_ = 0;
    bool terminated_ = false;
    bool trimmed_ = false;
    bool strict_ = false;
    std::string_view empty_word_ = {};
    std::string_view words_ = {};
    Rules described_ = {Form::Custom, {}, {}, {}, nullptr, false};
    Check check_ = nullptr;
    bool is_checked_ = false;  ///< the same as a `check_` that is not null, which a constant cannot always compare
    Parse parse_ = nullptr;
    Format format_ = nullptr;
};

/// Describes, for a custom form, values of which no conversion could say what they are: `in_words("1 or 2")`.
constexpr Codec in_words(std::string_view words) {
    return Codec(Codec::Form::Custom, {}).in_words(words);
}

// Integers, stored low byte first at the width of their field.

/// Recorded whatever it holds. When `least` is negative, a field of all ones is -1.
constexpr Codec number(int32_t least, int32_t most) {
    const ValueType type = most > std::numeric_limits<int16_t>::max() ? ValueType::Long : ValueType::Short;
    return {Codec::Form::Number, {type, CharClass::Decimal, least, most}};
}

/// A number that is recorded only when it lies in its range.
constexpr Codec choice(int32_t least, int32_t most) {
    return number(least, most).strict();
}

/// The values from `first` up, each stored as its code: `coded(1, {252, 204, 220})`. Codes may be enumerators.
template <class Code>
constexpr Codec coded(int32_t first, std::initializer_list<Code> codes) {
    const int32_t last = first + static_cast<int32_t>(codes.size()) - 1;
    return Codec(Codec::Form::Coded, {ValueType::Short, CharClass::Decimal, first, last}).with_codes(first, codes);
}

/// Y or 1, N or 0; recorded as 1 and 0.
constexpr Codec yes_no(int32_t yes = 1, int32_t no = 0) {
    return Codec(Codec::Form::Coded, {ValueType::YesNo, {}, yes, no}).with_codes(0, std::array{no, yes});
}

/// For a `YesNoWord`.
constexpr Codec yes_no_word() {
    return yes_no(1, 2);
}

/// Like `yes_no`, but anything other than 0 is recorded as yes.
constexpr Codec flag() {
    return {Codec::Form::Flag, {ValueType::YesNo, {}, 1, 0}};
}

// The characteristics of links, which may be left to the node with -1.

constexpr Codec yes_no_or_default() {
    return Codec(Codec::Form::Coded, {ValueType::YesNoOrDefault}).with_codes(-1, std::array{default_marker, 0, 1});
}
constexpr Codec station_role_or_default() {
    return {Codec::Form::Number, {ValueType::StationRole, {}, default_marker}};
}
constexpr Codec delay_or_default() {
    return Codec(Codec::Form::Coded, {ValueType::Delay})
        .with_codes(-1, std::array{default_marker})
        .with_codes(0, tg_delay_codes);
}
constexpr Codec security_or_default() {
    return Codec(Codec::Form::Coded, {ValueType::Security})
        .with_codes(-1, std::array{default_marker})
        .with_codes(0, tg_security_codes);
}

// Ranges, written "low,high" and stored in the two halves of their field.

constexpr Codec number_range(int32_t least, int32_t most) {
    return {Codec::Form::Number, {ValueType::NumberPair, {}, least, most}};
}
constexpr Codec flag_range() {
    return {Codec::Form::Flag, {ValueType::YesNoPair, {}, 1, 0}};
}
constexpr Codec delay_range() {
    return Codec(Codec::Form::Coded, {ValueType::DelayPair}).with_codes(0, tg_delay_codes);
}
constexpr Codec security_range() {
    return Codec(Codec::Form::Coded, {ValueType::SecurityPair}).with_codes(0, tg_security_codes);
}

// Texts, padded with blanks and recorded with them, up to a NUL.

/// What a response file writes for a name or a text that is left blank, where the group allows that.
constexpr std::string_view blank_word = "BLANK";

constexpr Codec text(ValueClass value_class, int32_t shortest, int32_t longest) {
    return {Codec::Form::Text, {ValueType::Text, value_class, shortest, longest}};
}

/// A number kept as its digits.
constexpr Codec decimal_text(int32_t least, int32_t most) {
    return {Codec::Form::Text, {ValueType::NumberText, CharClass::Decimal, least, most}};
}

/// Any text; what does not fit is cut off.
constexpr Codec comment() {
    return Codec(Codec::Form::Comment, {ValueType::Text, {}, 1, std::numeric_limits<int32_t>::max()}).trimmed();
}

/// For a `ConnectionName`.
constexpr Codec connection_name() {
    return text(CharClass::Ascii, 1, 15).terminated().trimmed();
}

// Bytes, written as hexadecimal digits. A field of zeros is not set.

constexpr Codec hex_byte(int32_t least, int32_t most) {
    return {Codec::Form::Packed, {ValueType::HexBytes, CharClass::Hex, least, most}};
}
constexpr Codec node_id() {
    return {Codec::Form::Packed, {ValueType::NodeId}};
}

}  // namespace tellurin
