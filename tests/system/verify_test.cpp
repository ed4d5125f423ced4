/*
 * Installs a configuration, lets the verify judge it and checks how its findings reach the run's
 * status, its output, VERIFY.LOG and the filed configuration. The tests cover an error that
 * refuses the run, warnings that are printed or only logged, and two verifies that must agree.
 * Each compares the state after a run with an expected value or with a snapshot taken earlier, so
 * the order of runs and snapshots matters.
 */
#include "base/text.h"
#include "formats/server_records.h"
#include "host/drives.h"
#include "profile/client.h"
#include "support/site.h"

namespace tellurin::testing {
namespace {

using VerifiedRun = Site;

TEST_F(VerifiedRun, AnErrorIsShownWithTheDefinitionAtFaultAndNothingIsFiled) {
    ASSERT_THAT(apply(), Succeeds());
    const SRPI_SERVER_RECORD server{.name = ProfileName::padded("PAYROLL"),
                                    .long_session_name = Text<8>::padded("GONE")};
    // Puts a server that names the undefined session GONE straight into the profile. The temporary
    // Profile is destroyed with this statement, before the next run starts.
    ASSERT_TRUE(Profile::open(concat(configuration, ".CFG"), ProfileMode::SharedUpdate)
                    ->create_record(server.type, server.name, bytes_of(server)));
    // Taken after the bad record went in, so the comparison below shows only what the refused run
    // changed.
    const auto before = filed();

    const RunReport report = apply();
    EXPECT_THAT(report, IsRefusedWith("OVK0094E"));
    EXPECT_THAT(report.output,
                ::testing::HasSubstr("The SRPI server PAYROLL belongs to a 3270 session that is not defined"));
    EXPECT_EQ(filed(), before);
}

// Reading node definitions that are not there warns of each missing file, which a verify does not count.
TEST_F(VerifiedRun, PrintsTheVerifysWarningsOnlyWhenTheyRaisedTheRunsCode) {
    const std::string pointer = concat(" Remarks that need no action are in ", host::root(), "/C/TLLIB/VERIFY.LOG.\n");
    const struct {
        const char* lines;
        int status;
        bool printed;
    } runs[] = {
        {"", 0, false},
        {"SDLC_DLC = (\n NAME = 0\n)", 1, true},
    };
    for (const auto& [lines, status, printed] : runs) {
        // Removes what the previous row installed, so that each row's status comes from its own
        // lines.
        uninstall();
        const RunReport report = apply(lines);
        EXPECT_EQ(report.status, status) << lines;
        EXPECT_THAT(contents(R"(C:\TLLIB\VERIFY.LOG)"), ::testing::HasSubstr("APN0434W")) << lines;
        EXPECT_EQ(report.printed("APN0434W"), printed) << report.output;
        // With no extra lines the status is 0 and the output must end with the pointer to the log;
        // with the SDLC_DLC lines it is 1 and the warning itself is printed instead.
        EXPECT_EQ(report.output.ends_with(pointer), !printed) << report.output;
    }
}

TEST_F(VerifiedRun, TheExampleIsCleanAndASecondVerifySumsItUpAlike) {
    // Returns a value, so only EXPECT macros can be used inside: a failing ASSERT would need a
    // void function.
    const auto outcome = [] {
        const std::string log = contents(R"(C:\TLLIB\VERIFY.LOG)");
        const PROFILE_HEADER header = *Profile::open(R"(C:\TLLIB\BRANCH.CFG)")->read_header();
        EXPECT_THAT(log, ::testing::HasSubstr("OVK0096I"));
        // Empties the log once it is read, so the second call cannot pass on text left by the
        // first verify.
        put(R"(C:\TLLIB\VERIFY.LOG)", "");
        const uint8_t summary[] = {header.status(), header.network_features, header.application_features,
                                   header.link_features, header.workstation_features};
        return concat(hex_bytes(summary), ' ', hex_bytes(bytes_of(header.adapters)), '\n', log);
    };
    ASSERT_EQ(run("TLSETUP", {"--no-window", source_file("examples/branch-office.rsp")}).status, 0);
    const std::string first = outcome();
    ASSERT_THAT(setup("TLUPDATETYPE = 3\nTLUSERCFG = BRANCH\n"), Succeeds());
    EXPECT_EQ(outcome(), first);
}

}  // namespace
}  // namespace tellurin::testing
