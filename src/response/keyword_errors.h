#pragma once

#include <string>
#include <string_view>

#include "base/message_catalog.h"
#include "groups/keyword_id.h"
#include "messages/wib.h"
#include "response/step_result.h"

namespace tellurin {

/// Where in a response file something is wrong.
struct KeywordPlace {
    KeywordId group = KeywordId::Unknown;
    std::string_view name = {};
    std::string_view subkeyword = {};  ///< with its indexes; empty for the group as a whole
    unsigned line = 0;                 ///< where the group starts; 0 when that is not known
    std::string_view file = {};
};

/// What messages call a group: its keyword, and its NAME after a blank when it has one, as "MODE TELLER" or
/// "WORKSTATION".
std::string group_as_named(std::string_view keyword, std::string_view name);

/// " (line 12 of C:\RSP\SITE.RSP)", or nothing when the line is not known.
std::string line_in_words(unsigned line, std::string_view file);

/// The inserts of a message about a group or one of its subkeywords: an empty one, the group's keyword as %2, the NAME
/// as %3, the subkeyword as %4, `extra` as %5, `line` (see `line_in_words`) as %6 and the group as named as %7. A
/// keyword outside any group comes without a group's keyword, and is in "the response file".
Inserts keyword_inserts(std::string_view keyword, std::string_view name, std::string_view subkeyword = {},
                        std::string_view extra = {}, std::string_view line = {});

/// Reports what is wrong in keyword groups, and remembers the worst for the rest of the run.
class KeywordErrors {
public:
    /// With the inserts of `keyword_inserts`.
    void REPORT_KEYWORD_ERROR(Msg message, const KeywordPlace& place, std::string_view extra = {});

    void raise(StepResult result) { worst_ = result > worst_ ? result : worst_; }
    StepResult worst() const { return worst_; }

private:
    StepResult worst_ = StepResult::Ok;
};

}  // namespace tellurin
