// The upgrade log, and the one way out of an upgrade that has failed.
#pragma once

#include <string>

#include "messages/ovkbind.h"
#include "probe/probe.h"
#include "profile/client.h"

namespace tellurin::upgrade {

/// Ends the upgrade with UPGRADE_FAILED. Its cause has been logged.
struct Stopped {};

class UpgradeLog {
public:
    /// Stops when the product directory or the log's name cannot be had.
    UpgradeLog();

    const std::string& path() const { return path_; }
    /// With its closing backslash.
    const std::string& product_directory() const { return product_directory_; }

    void write(Ovk message, const Inserts& inserts = {}) const;

    /// These log a failure, and say whether it was a success. `subject` must not hold a secret.
    template <class T>
    bool succeeded(const host::Result<T>& result, std::string_view action, std::string_view subject,
                   probe::CallSite site = {}) const {
        if (!probe::succeeded(result, action, subject, site))
            write(Ovk::UpgradeSystemFailure, {decimal(host::code_of(result), 3)});
        return static_cast<bool>(result);
    }

    template <class Code>
    bool succeeded(const ServiceStatus<Code>& status, probe::CallSite site = {}) const {
        if (!status) report_profile_failure(concat("carry out function ", status.function), status.word(), site);
        return static_cast<bool>(status);
    }

    /// The value of a success; a failure is logged and stops the upgrade.
    template <class T>
    T require(host::Result<T> result, std::string_view action, std::string_view subject,
              probe::CallSite site = {}) const {
        if (!succeeded(result, action, subject, site)) throw Stopped{};
        return std::move(result).value();
    }

    template <class Reply>
    auto require(Reply reply, probe::CallSite site = {}) const {
        if (!succeeded(reply, site)) throw Stopped{};
        return std::move(reply).value();
    }

    /// For a count, a length or an offset in the old profile that cannot be right.
    [[noreturn]] void refuse_damaged(std::string_view part, probe::CallSite site = {}) const;

private:
    void report_profile_failure(std::string_view action, uint16_t code, probe::CallSite site) const;

    std::string product_directory_;
    std::string path_;
};

}  // namespace tellurin::upgrade
