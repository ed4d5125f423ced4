/*
 * Turns messages and failures into log entries, problem records and one running severity. A
 * message goes through probe to the log and raises the severity by its kind, or to Severe if it is
 * listed below. The REPORT_ methods reduce a failure to a kind, a detail and a return code, which
 * file_problem() files through OVKSVSI. The stop() overloads do the same and then throw Stopped,
 * so the record is filed before the stack unwinds.
 */
#include "verify/log.h"

#include <algorithm>

#include "probe/service.h"

namespace tellurin::verify {
namespace {

/// The errors that say nothing about the configuration, only that it could not be checked.
constexpr Ovk severe_messages[] = {
    Ovk::ProductDirectoryMissing, Ovk::NetworkIniUnusable,    Ovk::DirectoryUnreadable,
    Ovk::ComponentFailed,         Ovk::ProfileRequestRefused, Ovk::ConfigUnreadable,
    Ovk::ConfigUnwritable,        Ovk::SessionLocked,         Ovk::ConfigLocked,
    Ovk::SessionVanished,         Ovk::ProfileHandleLost,
};

Severity severity_of(Ovk message) {
    // The list is consulted before the kind, so a listed message is severe even when its id calls
    // it a warning.
    if (std::count(std::begin(severe_messages), std::end(severe_messages), message) != 0) return Severity::Severe;
    switch (message_id(message).kind) {
    case MessageKind::Error: return Severity::Errors;
    case MessageKind::Warning: return Severity::Warnings;
    default: return Severity::Clean;
    }
}

constexpr uint16_t profile_problem = 0x7000;
constexpr uint16_t record_problem = 0x7100;
constexpr uint16_t system_problem = 0x2200;

/// A problem record's detail: the function of the failed request in its top byte, or the place of the failed host call
/// in its upper half.
constexpr uint32_t request_detail(uint8_t function) {
    // Function 0x12 gives 0x12000000.
    return uint32_t{function} << 24;
}
constexpr uint32_t host_call_detail(uint16_t place) {
    // The place of host_call::read, 0x0190, gives 0x01900000.
    return uint32_t{place} << 16;
}

struct ProblemData {
    Le16 return_code;
    Le16 reserved;
    LittleEndian<Module> module;
    Le16 call;  ///< the line of the failed call
};

}  // namespace

void VerifyLog::MERGE_SEVERITY(Severity severity) {
    // The severity can only rise: a warning after an error leaves Errors. The comparison goes by
    // number, so the enum values must grow with gravity.
    severity_ = std::max(severity_, severity);
}

void VerifyLog::ISSUE_VERIFY_MESSAGE(Ovk message, const Inserts& inserts) {
    probe::log_message(path_, message_id(message), inserts);
    MERGE_SEVERITY(severity_of(message));
    ++message_count_;
}

void VerifyLog::REPORT_PROFILE_FAILURE(const ProfileStatus& status, probe::CallSite site) {
    file_problem(profile_problem, request_detail(status.function), status.word(), site);
}

void VerifyLog::REPORT_RECORD_FAILURE(const RecordStatus& status, probe::CallSite site) {
    file_problem(record_problem, request_detail(status.function), status.word(), site);
}

void VerifyLog::REPORT_SYSTEM_FAILURE(HostCall call, host::Error error, std::string_view subject,
                                      probe::CallSite site) {
    probe::trace_failure(call.action, error, subject, site);
    file_problem(system_problem, host_call_detail(call.place), to_number(error), site);
}

void VerifyLog::stop(HostCall call, host::Error error, std::string_view subject, probe::CallSite site) {
    REPORT_SYSTEM_FAILURE(call, error, subject, site);
    throw Stopped{};
}

void VerifyLog::stop(const ProfileStatus& status, probe::CallSite site) {
    REPORT_PROFILE_FAILURE(status, site);
    throw Stopped{};
}

void VerifyLog::stop(const RecordStatus& status, probe::CallSite site) {
    REPORT_RECORD_FAILURE(status, site);
    throw Stopped{};
}

void VerifyLog::file_problem(uint16_t kind, uint32_t detail, uint16_t return_code, probe::CallSite site) {
    // The line is cut to 16 bits, so 70000 would be recorded as 4464. module_ is what the last
    // enter() set, so a step must call enter() before it can fail, or the record names the
    // previous module.
    const ProblemData data{return_code, 0, module_, static_cast<uint16_t>(site.line)};
    service::OVKSVSI({.module = "VERIFY", .type = kind, .code = detail, .data = bytes_of(data)});
    MERGE_SEVERITY(Severity::Severe);
}

}  // namespace tellurin::verify
