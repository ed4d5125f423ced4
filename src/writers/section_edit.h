#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "groups/field.h"
#include "groups/response_records.h"
#include "response/keyword_errors.h"

namespace tellurin {

/// What a refusal of a number or a text can add to its message, so that it says what would be taken: " of 1 to 63"
/// or "; give 1 to 8 characters". Empty where the tables cannot tell, as when the country or another field narrows it.
inline std::string limits_in_words(Msg refusal, const std::optional<Codec::Rules>& rules) {
    if (!rules || rules->form == Codec::Form::Custom || rules->is_narrowed) return {};
    const Conversion& conversion = rules->conversion;
    if (conversion.a == 0 && conversion.b == 0) return {};
    const std::string span =
        conversion.a == conversion.b ? concat(conversion.a) : concat(conversion.a, " to ", conversion.b);
    const bool is_number = conversion.type == ValueType::NumberText || conversion.type == ValueType::Long ||
                           conversion.type == ValueType::Short;
    if (refusal == Msg::OutOfRange && is_number) return concat(" of ", span);
    if (refusal == Msg::WrongLength && conversion.type == ValueType::Text)
        return concat("; give ", span, " characters");
    return {};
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
        if (!result) fail(result.error(), field.subkeyword(), limits_in_words(result.error(), field.rules(record)));
        return static_cast<bool>(result);
    }

private:
    const RESPONSE_SECTION& section_;
    KeywordErrors& errors_;
    bool failed_ = false;
};

}  // namespace tellurin
