#pragma once

#include <string>
#include <vector>

#include "cfgutil/control_info.h"
#include "host/environment.h"
#include "host/files.h"
#include "probe/probe.h"
#include "support/sandbox.h"

namespace tellurin::testing {

/// The identifiers of messages, "APN0402E".
using Ids = std::vector<std::string>;

/// An empty configuration on a root where the shipped LUPROF.DAT lies along DPATH.
class CfgutilTest : public Sandbox {
protected:
    static constexpr const char* dlc_file = R"(C:\TLLIB\LUPROF.DAT)";

    CfgutilTest() {
        put(dlc_file, host::read_native_file(source_file("data/luprof/LUPROF.DAT")).value());
        host::set_variable("DPATH", R"(C:\TLLIB)");
    }

    /// What has gone to the default log since the last call.
    static Ids logged() {
        const std::string log = contents(probe::default_log);
        put(probe::default_log, "");
        Ids ids;
        for (const std::string_view line : split_lines(log)) ids.emplace_back(line.substr(line.find("APN"), 8));
        return ids;
    }

    template <class Action>
    static std::string output_of(Action action) {
        ::testing::internal::CaptureStdout();
        action();
        return ::testing::internal::GetCapturedStdout();
    }

    CONTROL_INFO control;
};

}  // namespace tellurin::testing
