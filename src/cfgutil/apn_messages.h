// The typed way to the message services of CFGKIT. Messages about a configuration go through its CONTROL_INFO.
#pragma once

#include <tellurin/cfgkit.h>

#include <string>
#include <string_view>

#include "base/message_catalog.h"
#include "messages/apn.h"
#include "messages/msghoard.h"

namespace tellurin {

enum class MessageType : uint16_t {
    Information = MESSAGE_TYPE_INFORMATION,
    Warning = MESSAGE_TYPE_WARNING,
    Error = MESSAGE_TYPE_ERROR,
    Severe = MESSAGE_TYPE_SEVERE,
    Summary = MESSAGE_TYPE_SUMMARY,
};

enum class Logging { Off, On };

/// A `text` stands in for the numbered one.
void display_message(MessageType type, Apn message, const Inserts& inserts, uint16_t display_flags,
                     Logging logging = Logging::On, const char* text = nullptr);

/// A text of MSGHOARD.PML; empty, after a line on standard output, when it cannot be had.
std::string hoard_text(Hoard text, const Inserts& inserts = {});

/// Sends the messages of the process to a log while it lives, and to the default log afterwards.
class MessageLog {
public:
    /// Null names the default log.
    explicit MessageLog(const char* file_name) { SET_LOG_FILENAME(file_name); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
    ~MessageLog() { SET_LOG_FILENAME(nullptr); }
};

}  // namespace tellurin
