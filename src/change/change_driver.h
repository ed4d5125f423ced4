// The change phase: applies keyword groups to one configuration and has it verified.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "config/config_names.h"
#include "groups/response_records.h"
#include "response/keyword_errors.h"
#include "writers/profile_writers.h"

namespace tellurin {

/// What the change phases of one run share. The run owns it.
struct ChangeState {
    std::optional<std::string> key;  ///< opens a key-locked configuration
    KeywordErrors errors;            ///< never cleared, so a second phase also returns what the first one found
    WriterMemory writer_memory = {};
};

/// A refused group is an error, and the others are still applied. The files are closed again on every path.
StepResult APPLY_RESPONSE_GROUPS(ChangeState& state, const CONFIG_NAMES& names,
                                 std::span<const RESPONSE_SECTION> sections);

}  // namespace tellurin
