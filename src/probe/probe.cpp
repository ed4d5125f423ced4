#include "probe/probe.h"

#include "base/drive_path.h"
#include "host/console.h"
#include "host/files.h"
#include "host/messages.h"
#include "messages/apn.h"
#include "messages/ovkbind.h"
#include "probe/system_log.h"

namespace tellurin::probe {
namespace {

std::string_view file_for(const MessageId& id) {
    return id.prefix == message_id(Apn{}).prefix ? message_file(Apn{}) : message_file(Ovk{});
}

void log_line(std::string_view log, std::string_view line) {
    line = trim_right(line, crlf);
    // The default log also catches what the named one will not take.
    if (log.empty() || !host::append_to_log(log, concat(line, crlf))) {
        ignore_failure(append_to_system_log(default_log, line));
    }
}

void trace(const MessageId& id, std::string_view action, std::string_view subject, std::string_view result,
           CallSite site) {
    const std::string where = subject.empty() ? "" : concat(" (", subject, ')');
    std::string line = message_line(id, {action, where, result});
    // A message that has no room for them, such as one that sends its reader here, still gets the call and its result.
    if (line.find(result) == std::string::npos) line = concat(line, " It could not ", action, where, ": ", result, '.');
    ignore_failure(append_to_system_log(failure_log, concat(line, " [", file_name_of(site.file), ':', site.line, ']')));
}

}  // namespace

std::string message_line(const MessageId& id, const Inserts& inserts) {
    if (auto line = host::fetch_message(file_for(id), id.number, inserts, id.kind)) return std::move(*line);
    std::string line = concat(id.text(), ": (no text in ", file_for(id), ')');
    for (const auto& insert : inserts.texts()) line += concat(' ', insert);
    return line;
}

void show_message(const MessageId& id, const Inserts& inserts) {
    ignore_failure(host::write_output(concat(trim_right(message_line(id, inserts), crlf), crlf)));
}

void log_message(std::string_view log, const MessageId& id, const Inserts& inserts) {
    log_line(log, message_line(id, inserts));
}

void log_text(std::string_view log, const MessageId& id, std::string_view text) {
    log_line(log, concat(id.text(), ": ", text));
}

void trace_failure(std::string_view action, host::Error error, std::string_view subject, CallSite site) {
    trace(message_id(Ovk::HostCallFailed), action, subject, concat(host::describe(error), " (code ", error, ')'), site);
}

void trace_failure(const MessageId& id, std::string_view action, int64_t code, std::string_view subject,
                   CallSite site) {
    trace(id, action, subject, concat("code ", code), site);
}

}  // namespace tellurin::probe
