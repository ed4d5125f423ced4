// The messages of the run, the recorder and their programs. Reporting never fails the caller.
#pragma once

#include <string>
#include <string_view>

#include "host/clock.h"
#include "messages/wib.h"

namespace tellurin {

/// Names the run log; the value at the process's first message holds from then on. Without it lines go to standard
/// output, and a line that the log will not take goes to standard error.
constexpr std::string_view log_file_variable = "WIB_LOG_FILE";
constexpr std::string_view message_file_variable = "WIB_MESSAGE_FILE";

/// The run log, or empty; and the message file in use.
std::string run_log_name();
std::string message_file_name();

/// Reports one message. A number from 7000 up is an internal event and becomes the first insert of Msg::InternalEvent.
void REPORT_MESSAGE(Msg message, const Inserts& inserts = {});

/// The same from another message file, with every number taken as it is.
void REPORT_MESSAGE_TO(std::string_view file, uint16_t number, const Inserts& inserts = {});

struct DateTimeTexts {
    std::string date;
    std::string time;
};

/// In the country's format: "12-26-2026" and "4:05:09 PM".
DateTimeTexts FORMAT_DATE_TIME(const host::DateTime& moment = host::local_time());

}  // namespace tellurin
