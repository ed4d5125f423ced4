#include "response/reporter.h"

#include "base/dbcs.h"
#include "host/console.h"
#include "host/country.h"
#include "host/environment.h"
#include "host/files.h"
#include "host/messages.h"

namespace tellurin {
namespace {

constexpr uint16_t first_internal_event = 7000;
constexpr size_t most_inserts = 9;
constexpr size_t longest_text = 1023;

std::string line_for(std::string_view file, uint16_t number, const Inserts& inserts) {
    const auto text = host::fetch_message(file, number, inserts);
    if (!text || text->empty()) {
        return concat("An error occurred trying to report message ", number, ".  The return code is ",
                      host::code_of(text), ".\n");
    }
    const std::string_view kept = whole_characters(*text, longest_text);
    return concat(kept, kept.ends_with(crlf) ? "" : crlf);
}

void WRITE_LOG_MESSAGE(std::string_view file, uint16_t number, const Inserts& inserts) {
    const std::string line = line_for(file, number, inserts);
    const std::string log = run_log_name();
    if (log.empty()) {
        ignore_failure(host::write_output(line));
    } else if (!host::append_to_log(log, line)) {
        ignore_failure(host::write_error(line));
    }
}

std::string date_text(const host::DateTime& moment, const host::Country& country) {
    const char mark = country.date_separator;
    const auto [first, second, third] = country.in_date_order(moment.day, moment.month, moment.year);
    return concat(first, mark, second, mark, third);
}

std::string time_text(const host::DateTime& moment, const host::Country& country) {
    constexpr int noon = 12;
    const char mark = country.time_separator;
    const std::string rest = concat(mark, decimal(moment.minute, 2), mark, decimal(moment.second, 2));
    if (country.clock_24_hours) return concat(moment.hour, rest);
    return concat(moment.hour % noon == 0 ? noon : moment.hour % noon, rest, moment.hour < noon ? " AM" : " PM");
}

}  // namespace

std::string run_log_name() {
    return host::pinned_variable(log_file_variable).value_or("");
}

std::string message_file_name() {
    return host::variable(message_file_variable).value_or(std::string(message_file(Msg{})));
}

void REPORT_MESSAGE(Msg message, const Inserts& inserts) {
    if (to_number(message) < first_internal_event) {
        return WRITE_LOG_MESSAGE(message_file_name(), to_number(message), inserts);
    }
    std::vector<std::string> texts{concat(message)};
    texts.insert(texts.end(), inserts.texts().begin(), inserts.texts().end());
    texts.resize(most_inserts, " ");
    WRITE_LOG_MESSAGE(message_file_name(), to_number(Msg::InternalEvent), Inserts(std::move(texts)));
}

void REPORT_MESSAGE_TO(std::string_view file, uint16_t number, const Inserts& inserts) {
    WRITE_LOG_MESSAGE(file, number, inserts);
}

DateTimeTexts FORMAT_DATE_TIME(const host::DateTime& moment) {
    const host::Country country = host::country();
    return {date_text(moment, country), time_text(moment, country)};
}

}  // namespace tellurin
