#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "messages/wib.h"
#include "support/sandbox.h"

namespace tellurin {
void PrintTo(Msg message, std::ostream* stream);
}

namespace tellurin::testing {

using Messages = std::vector<Msg>;

/// What was reported.
struct Log {
    Messages messages;  ///< an internal event by its own number
    std::string text;
};

/// A sandbox that keeps what this process reports through REPORT_MESSAGE.
class LoggingSandbox : public Sandbox {
protected:
    LoggingSandbox();

    /// Everything since the last call.
    static Log take_log();
    /// Moves the test to a country with double-byte characters, or back.
    static void use_double_byte(bool double_byte = true);
};

}  // namespace tellurin::testing
