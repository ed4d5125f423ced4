#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "groups/field.h"
#include "groups/response_records.h"
#include "groups/value_words.h"
#include "response/keyword_errors.h"

namespace tellurin {

/// What a refusal of a value adds to its message, so that it says what the subkeyword takes: " of 0 to 63" for a
/// number outside the range of its conversion, else "; it takes Y or N (or 1 or 0)". Empty where the rules have no
/// words for what refused the value: a further test, the country or another field that they do not describe.
inline std::string what_it_takes(Msg refusal, const std::optional<Codec::Rules>& rules, std::string_view value) {
    if (!rules) return {};
    const bool has_own_words = !rules->words.empty();
    if (!has_own_words && CONVERT_KEYWORD_VALUE(value, rules->conversion)) return {};
    const std::string words = values_in_words(*rules);
    if (words.empty()) return {};
    const Conversion& conversion = rules->conversion;
    const bool is_number =
        conversion.value_class.characters == CharClass::Decimal || conversion.type == ValueType::NumberPair;
    switch (refusal) {
    case Msg::OutOfRange:
        if (!has_own_words && is_number) return concat(" of ", conversion.a, " to ", conversion.b);
        [[fallthrough]];
    case Msg::InvalidValue:
    case Msg::WrongLength:
    case Msg::InvalidCharacters:
    case Msg::InvalidPath: return concat("; it takes ", words);
    default: return {};
    }
}

/// One keyword group while it is being applied, of the profile or of the node: stores its values and reports, with the
/// group and its NAME, what is wrong.
class SectionEdit {
public:
    SectionEdit(const RESPONSE_SECTION& section, KeywordErrors& errors) : section_(section), errors_(errors) {}

    const RESPONSE_SECTION& section() const { return section_; }
    /// Empty when there is none.
    std::string_view copy_source() const { return section_.copy_source ? *section_.copy_source : std::string_view(); }

    /// Reports something that does not keep the definition from being stored.
    void report(Msg message, std::string_view subkeyword = {}, std::string_view extra = {}) {
        const KeywordPlace place{section_.group, section_.name().value_or(""), subkeyword, section_.line,
                                 section_.file};
        errors_.REPORT_KEYWORD_ERROR(message, place, extra);
    }
    void fail(Msg message, std::string_view subkeyword = {}, std::string_view extra = {}) {
        report(message, subkeyword, extra);
        failed_ = true;
    }
    bool failed() const { return failed_; }

    /// Whether a value was accepted; a refusal fails the group.
    bool accept(const ValueResult<>& result, std::string_view subkeyword) {
        if (!result) fail(result.error(), subkeyword);
        return static_cast<bool>(result);
    }

    /// Stores the group's value for the field, which is not an indexed one. False when it has none, or a refused one.
    template <class R>
    bool store_value(const Field<R>& field, R& record) {
        const auto value = section_.value(field.subkeyword());
        if (!value) return false;
        const ValueResult<> result = field.parse(*value, record);
        if (!result)
            fail(result.error(), field.subkeyword(), what_it_takes(result.error(), field.rules(record), *value));
        return static_cast<bool>(result);
    }

private:
    const RESPONSE_SECTION& section_;
    KeywordErrors& errors_;
    bool failed_ = false;
};

}  // namespace tellurin
