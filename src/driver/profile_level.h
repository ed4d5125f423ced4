// The profile level of a configuration says what kind of workstation it is for.
#pragma once

#include <optional>

#include "change/run_context.h"
#include "config/run_code.h"
#include "groups/response_records.h"

namespace tellurin {

/// Of the run's configuration. Nothing after a message.
std::optional<WorkstationLevel> READ_PROFILE_LEVEL(const RunContext& run);

/// Gives a configuration made from the template its level, and checks the level against the workstation that is, or is
/// being, installed. On success the level is in the context's names.
[[nodiscard]] bool CHECK_WORKSTATION_LEVEL(RunContext& run, UpdateType type, WorkstationLevel level,
                                           const RESPONSE_SETTINGS& settings);

void SET_WORKSTATION_CODE(WorkstationLevel level, RUX_PARAMETERS& block);

}  // namespace tellurin
