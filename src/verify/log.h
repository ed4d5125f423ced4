// What a verify has to say: its messages, its problem records, and the worst severity so far.
#pragma once

#include <tellurin/verconv.h>

#include <string>
#include <string_view>

#include "messages/ovkbind.h"
#include "probe/probe.h"
#include "profile/client.h"

namespace tellurin::verify {

enum class Severity : uint8_t {
    Clean = VERIFY_CLEAN,
    Warnings = VERIFY_WARNINGS,
    Errors = VERIFY_ERRORS,
    Severe = VERIFY_SEVERE,
};

/// Who is at work, as a problem record tells it.
enum class Module : uint16_t {
    Driver = 1,
    Servers = 3,
    Sessions = 5,
    LuprofCopy = 6,
    Paths = 8,
    Twinax = 11,
    Global = 13,
    X25 = 14,
};

/// A kind of host call: its place code in a problem record, and its words in the trace.
struct HostCall {
    uint16_t place;
    std::string_view action;
};

namespace host_call {
constexpr HostCall read{0x0190, "read"};
constexpr HostCall write{0x0290, "write"};
constexpr HostCall lock{0x0490, "lock"};
constexpr HostCall load{0x2C10, "load"};
constexpr HostCall bind{0x2D10, "find the entry"};
constexpr HostCall close{0x3C10, "close"};
constexpr HostCall remove{0x3D10, "delete"};
constexpr HostCall find{0x4110, "find"};
constexpr HostCall open{0x4710, "open"};
constexpr HostCall fetch{0x7910, "fetch a text of"};
}  // namespace host_call

/// Thrown when the verify cannot go on, after the reason has been reported and has made the verify severe.
struct Stopped {};

class VerifyLog {
public:
    /// Until a path is set, messages go to the product's default log.
    void set_path(std::string path) { path_ = std::move(path); }
    const std::string& path() const { return path_; }

    void enter(Module module) { module_ = module; }

    Severity severity() const { return severity_; }
    void MERGE_SEVERITY(Severity severity);

    /// Logs the message and merges its severity.
    void ISSUE_VERIFY_MESSAGE(Ovk message, const Inserts& inserts = {});
    /// How many messages have been issued.
    size_t message_count() const { return message_count_; }

    // These file a problem record and make the verify severe. Whether it goes on is the caller's decision.
    void REPORT_PROFILE_FAILURE(const ProfileStatus& status, probe::CallSite site = {});
    void REPORT_RECORD_FAILURE(const RecordStatus& status, probe::CallSite site = {});
    void REPORT_SYSTEM_FAILURE(HostCall call, host::Error error, std::string_view subject, probe::CallSite site = {});

    /// The value of a request that must succeed; a failure is reported and stops the verify.
    template <class Reply>
    auto require(Reply reply, probe::CallSite site = {}) {
        if (!reply) stop(reply, site);
        return std::move(reply).value();
    }

    template <class T>
    T require(host::Result<T> result, HostCall call, std::string_view subject, probe::CallSite site = {}) {
        if (!result) stop(call, result.error(), subject, site);
        return std::move(result).value();
    }

    [[noreturn]] void stop(HostCall call, host::Error error, std::string_view subject, probe::CallSite site = {});

private:
    [[noreturn]] void stop(const ProfileStatus& status, probe::CallSite site);
    [[noreturn]] void stop(const RecordStatus& status, probe::CallSite site);
    void file_problem(uint16_t kind, uint32_t detail, uint16_t return_code, probe::CallSite site);

    std::string path_;
    Module module_ = Module::Driver;
    Severity severity_ = Severity::Clean;
    size_t message_count_ = 0;
};

}  // namespace tellurin::verify
