// Response files written for the previous keyword level.
#pragma once

#include <string_view>

#include "change/run_context.h"
#include "response/step_result.h"

namespace tellurin {

struct MigrationOutcome {
    StepResult result = StepResult::Ok;
    bool written = false;  ///< the run is to parse the migrated file in place of the response file
};

/// Does nothing to a file of the current level. The response file itself is never changed.
MigrationOutcome MIGRATE_RESPONSE_FILE(RunContext& run, std::string_view response_file, std::string_view migrated_file);

}  // namespace tellurin
