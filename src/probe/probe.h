// OVKPROBE: shows and logs the product's numbered messages and keeps a trace of unexpected failures.
// Every call is made for its effect only; none can fail its caller.
#pragma once

#include <string_view>

#include "base/message_catalog.h"
#include "host/error.h"

namespace tellurin::probe {

/// Where messages go when no log is named, and where failures are traced.
constexpr std::string_view log_directory = R"(C:\TLLOGS)";
constexpr std::string_view default_log = R"(C:\TLLOGS\MESSAGE.LOG)";
constexpr std::string_view failure_log = R"(C:\TLLOGS\PROBE.LOG)";

/// As a default argument, the place of the call.
struct CallSite {
    CallSite(const char* file_name = __builtin_FILE(), int line_number = __builtin_LINE())
        : file(file_name), line(line_number) {}

    const char* file;
    int line;
};

/// "APN0703E: text with inserts". The prefix chooses the message file; without a text the inserts are listed.
std::string message_line(const MessageId& id, const Inserts& inserts = {});

/// Writes the message to standard output.
void show_message(const MessageId& id, const Inserts& inserts = {});

/// Appends the message, or a text of the caller's under that identifier, to `log`; empty names the default log.
void log_message(std::string_view log, const MessageId& id, const Inserts& inserts = {});
void log_text(std::string_view log, const MessageId& id, std::string_view text);

/// Traces an unexpected failure. `action` says what was tried, "open the queue"; `subject` on what. The call site is
/// the probe's identity. Neither text may hold a secret.
void trace_failure(std::string_view action, host::Error error, std::string_view subject = {}, CallSite site = {});

/// The same for a failure of something other than the host, under a message of OVKBIND.MSG.
void trace_failure(const MessageId& id, std::string_view action, int64_t code, std::string_view subject = {},
                   CallSite site = {});

/// Traces the failure, if the result is one, and says whether it was a success.
template <class T>
bool succeeded(const host::Result<T>& result, std::string_view action, std::string_view subject = {},
               CallSite site = {}) {
    if (!result) trace_failure(action, result.error(), subject, site);
    return static_cast<bool>(result);
}

}  // namespace tellurin::probe
