#pragma once

#include <string_view>

#include "driver/keyword_errors.h"
#include "groups/field.h"
#include "groups/response_records.h"

namespace tellurin {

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
        errors_.REPORT_KEYWORD_ERROR(message, {section_.group, section_.name().value_or(""), subkeyword}, extra);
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
        return value && accept(field.parse(*value, record), field.subkeyword());
    }

private:
    const RESPONSE_SECTION& section_;
    KeywordErrors& errors_;
    bool failed_ = false;
};

}  // namespace tellurin
