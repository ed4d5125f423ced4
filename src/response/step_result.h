#pragma once

#include <cstdint>

namespace tellurin {

/// How a step of a run ended. A step's result is the highest of its parts; whatever went wrong has been reported.
enum class StepResult : uint16_t { Ok = 0, Warning = 4, Error = 8, Stop = 12 };

}  // namespace tellurin
