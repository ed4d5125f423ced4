/*
 * Works out where the upgrade log lies and writes failures to it. A failure in the old profile
 * goes to the trace with its action, code and call site, while the log gets only a general
 * message.
 */
#include "upgrade/log.h"

#include "probe/service.h"
#include "verify/common.h"

namespace tellurin::upgrade {

UpgradeLog::UpgradeLog() {
    const auto directory = tellurin::product_directory();
    if (!directory) throw Stopped{};
    product_directory_ = *directory;
    // The directory already ends in a backslash, so the name is simply appended.
    path_ = *directory + require(service::OVKGETMESSAGE(Ovk::UpgradeLogName), "fetch", "the name of the upgrade log");
}

void UpgradeLog::write(Ovk message, const Inserts& inserts) const {
    probe::log_message(path_, message_id(message), inserts);
}

void UpgradeLog::refuse_damaged(std::string_view part, probe::CallSite site) const {
    report_profile_failure(concat("make sense of ", part), to_number(ProfileCode::NotAProfile), site);
    throw Stopped{};
}

void UpgradeLog::report_profile_failure(std::string_view action, uint16_t code, probe::CallSite site) const {
    probe::trace_failure(message_id(Ovk::UpgradeProfileFailure), action, code, {}, site);
    write(Ovk::UpgradeProfileFailure);
}

}  // namespace tellurin::upgrade
