#pragma once

#include <string_view>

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

/// Reports what is wrong in keyword groups, and remembers the worst for the rest of the run.
class KeywordErrors {
public:
    /// The message gets the group as %2, the name as %3, the subkeyword as %4, `extra` as %5 and, when the line is
    /// known, " (line 12 of C:\RSP\SITE.RSP)" as %6.
    void REPORT_KEYWORD_ERROR(Msg message, const KeywordPlace& place, std::string_view extra = {});

    void raise(StepResult result) { worst_ = result > worst_ ? result : worst_; }
    StepResult worst() const { return worst_; }

private:
    StepResult worst_ = StepResult::Ok;
};

}  // namespace tellurin
