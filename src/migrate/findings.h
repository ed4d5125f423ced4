#pragma once

#include <algorithm>
#include <string>

#include "response/keyword_errors.h"
#include "response/reporter.h"
#include "response/step_result.h"

namespace tellurin::migration {

struct Place {
    unsigned line = 0;
    std::string file;
};

/// Reports what is wrong with the file, and keeps the worst. After an error the migration goes on, to find the others.
class Findings {
public:
    void warn(Msg message, const Inserts& inserts = {}) { report(StepResult::Warning, message, inserts); }

    // These return false, for a step that gives up.
    bool fail(Msg message, const Inserts& inserts = {}) { return report(StepResult::Error, message, inserts); }
    bool stop(Msg message, const Inserts& inserts = {}) { return report(StepResult::Stop, message, inserts); }

    bool report(StepResult severity, Msg message, const Inserts& inserts) {
        REPORT_MESSAGE(message, inserts);
        raise(severity);
        return false;
    }

    void raise(StepResult result) { worst_ = std::max(worst_, result); }
    StepResult worst() const { return worst_; }
    bool stopped() const { return worst_ == StepResult::Stop; }

    /// The line of the response file that is being converted.
    Place place;

private:
    StepResult worst_ = StepResult::Ok;
};

}  // namespace tellurin::migration
