// Reading an old group that is converted as a whole.
#pragma once

#include <optional>
#include <string_view>

#include "migrate/findings.h"
#include "response/response_reader.h"

namespace tellurin::migration {

/// Whether DELETE may stand without a value.
enum class BareDelete { Refused, Allowed };

struct NumberRule {
    int highest;  ///< the lowest is 1
    bool hexadecimal = false;
    /// The group's NAME, for the messages that show it.
    std::string_view name_if_malformed = {};
    std::string_view name_if_out_of_range = {};
};

/// Nothing after a message.
std::optional<int> PARSE_BOUNDED_NUMBER(Findings& findings, std::string_view keyword, std::string_view subkeyword,
                                        std::string_view digits, const NumberRule& rule);

class SectionWalk {
public:
    SectionWalk(Findings& findings, const ResponseReader& reader, std::string_view keyword, GroupCursor items)
        : findings_(findings), reader_(reader), keyword_(keyword), items_(items) {}

    /// The next line that says something, with its name in upper case: one with a value, or NAME, which may be empty.
    /// Malformed lines and nested groups on the way are errors.
    std::optional<SourceLine> next(BareDelete bare_delete);

    /// Whether a line yet to come gives this NAME. Nothing is reported.
    bool has_name(std::string_view name) const;

    void report_unknown(const SourceLine& line, StepResult severity) const;
    void report_dropped(const SourceLine& line) const;

    std::optional<int> number(const SourceLine& line, const NumberRule& rule) const {
        return PARSE_BOUNDED_NUMBER(findings_, keyword_, line.name, line.value, rule);
    }

    std::string_view keyword() const { return keyword_; }

private:
    Findings& findings_;
    const ResponseReader& reader_;
    std::string_view keyword_;
    GroupCursor items_;
};

}  // namespace tellurin::migration
