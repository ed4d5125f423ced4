// A workstation under test, driven through the real tlsetup and capture. Link `site_support`.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "messages/wib.h"
#include "support/sandbox.h"

namespace tellurin::testing {

/// What a run of tlsetup did. `output` holds the warnings and errors of the run and of its verify.
struct RunReport : Outcome {
    std::string log;  ///< the whole run log

    bool logged(Msg message) const;
    /// Whether `output` has a line with this identifier, "OVK1948E".
    bool printed(std::string_view identifier) const;
};

void PrintTo(const RunReport& report, std::ostream* stream);

/// Exit status 0, and no warning or error printed.
::testing::Matcher<const RunReport&> Succeeds();
/// The configuration was filed, or (`IsRefusedWith`) was not. A message of the verify is named by its identifier.
::testing::Matcher<const RunReport&> WarnsWith(Msg message);
::testing::Matcher<const RunReport&> WarnsWith(std::string identifier);
::testing::Matcher<const RunReport&> IsRefusedWith(Msg message);
::testing::Matcher<const RunReport&> IsRefusedWith(std::string identifier);

enum class Workstation { Standalone = 1, Server = 2, Client = 3 };

/// The subkeywords of one recorded group, with their values.
using RecordedGroup = std::map<std::string, std::string>;

class Site : public Sandbox {
protected:
    /// What `apply` works on, without extension.
    static constexpr const char* configuration = R"(C:\TLLIB\DEMO)";
    static constexpr const char* response_file = R"(C:\RSP\SITE.RSP)";

    /// Runs tlsetup without a window on exactly this text.
    RunReport setup(std::string_view text, std::vector<std::string> options = {},
                    const host::Variables& variables = {}) const;

    /// Applies the lines to `configuration`: the first time by installing `workstation`, then with update type 3.
    RunReport apply(std::string_view lines = {}, const host::Variables& variables = {}) const;

    /// What capture writes for `configuration`, with LF line ends; `keywords` as for /K, separated by blanks. A failed
    /// recording fails the test.
    std::string record(std::string_view keywords = "CONFIG") const;
    /// The recorded groups of one keyword, in order.
    std::vector<RecordedGroup> recorded(std::string_view keyword) const;

    /// A line that includes this file of tests/responses/, which it puts on the workstation.
    static std::string included(std::string_view name);
    /// The lines apply without a warning, and so does their recording on an empty root, where it gives the same
    /// recording and the same items and records, apart from their headers.
    void expect_clean_run_and_replay(std::string_view lines, std::string_view keywords = "CONFIG") const;

    /// Back to an empty root, for the next case of a table.
    static void uninstall();

    /// The bytes of each file of `configuration`, by extension.
    static std::map<std::string, std::string> filed();

    Workstation workstation = Workstation::Standalone;
};

}  // namespace tellurin::testing
