#pragma once

#include <optional>
#include <string>

#include "terminal/screen.h"

namespace tellurin::panel {

enum class Severity { None, Information, Warning, Error };

/// The one message that waits for the next display, or is on the screen.
struct PendingMessage {
    std::string text;  ///< empty when there is none
    Severity severity = Severity::None;
    std::optional<terminal::Attribute> attribute;
    bool as_pop_up = false;
    /// Settled when it is first shown, which is also when an error sounds the alarm.
    bool announced = false;
    bool beside = false;
};

}  // namespace tellurin::panel
