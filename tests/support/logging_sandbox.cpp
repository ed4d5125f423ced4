#include "support/logging_sandbox.h"

#include "base/text.h"
#include "host/country.h"
#include "host/environment.h"
#include "response/reporter.h"

namespace tellurin {

void PrintTo(Msg message, std::ostream* stream) {
    *stream << "message " << to_number(message);
}

}  // namespace tellurin

namespace tellurin::testing {
namespace {

constexpr std::string_view log_file = R"(C:\TEST.LOG)";

Msg first_number(std::string_view text) {
    return static_cast<Msg>(std::stoi(std::string(text.substr(text.find_first_of("0123456789")))));
}

}  // namespace

LoggingSandbox::LoggingSandbox() {
    host::set_variable(log_file_variable, log_file);
}

Log LoggingSandbox::take_log() {
    Log log{{}, contents(log_file)};
    put(log_file, "");
    for (const auto line : split_lines(log.text)) {
        if (!line.starts_with("WIB") && !line.starts_with("An error")) continue;  // the rest of a longer text
        const Msg message = first_number(line);
        log.messages.push_back(message == Msg::InternalEvent ? first_number(line.substr(line.find(':'))) : message);
    }
    return log;
}

void LoggingSandbox::use_double_byte(bool double_byte) {
    host::set_variable("TELLURIN_CODE_PAGE", double_byte ? "932" : "850");
    DBCS_INIT();
}

}  // namespace tellurin::testing
