/*
 * Checks what reaches the logs, standard error and the caller when something is reported, often
 * down to the exact line. The tests steer the code through variables and sandbox files and then
 * read the logs back. Several cases take away what a report needs, such as its text or the log's
 * directory, and expect the line to appear elsewhere or in a plainer form.
 */
#include "host/files.h"
#include "probe/probe.h"
#include "probe/service.h"
#include "response/reporter.h"
#include "support/sandbox.h"
#include "weftdlg/boxes.h"

namespace tellurin {
namespace {

using namespace tellurin::testing;
using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Reporter = Sandbox;
using Probe = Sandbox;

TEST_F(Reporter, AppendsToTheLogThatWasNamedFirst) {
    MessageCatalog own("WIB");
    // %1 receives the reported number and the arguments follow, so %9 is the eighth argument: 7000
    // with 1 to 9 gives "7000,1,2,8". Inserts without an argument become a blank.
    own.add(35, {MessageKind::Error, "%1,%2,%3,%9"});
    put(R"(C:\DATA\WIB.MSG)", own.encode());
    // The trailing \x1A must be gone once lines are appended, or it would stand in the middle of
    // the log.
    put("RUN.LOG", "earlier\r\n\x1A");
    host::set_variable("DPATH", R"(C:\DATA)");
    host::set_variable(log_file_variable, "RUN.LOG");

    REPORT_MESSAGE(Msg{9300}, {"a"});
    // Has no effect, since the first report has already settled the log.
    host::set_variable(log_file_variable, "OTHER.LOG");
    REPORT_MESSAGE(Msg{7000}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    REPORT_MESSAGE(Msg{6999});
    EXPECT_EQ(contents("RUN.LOG"),
              "earlier\r\nWIB0035E: 9300,a, , \r\nWIB0035E: 7000,1,2,8\r\n"
              "An error occurred trying to report message 6999.  The return code is 609.\n");
}

TEST_F(Reporter, UsesTheShippedTextsAndLosesNoLine) {
    // The directory does not exist, so the line has to go to standard error.
    host::set_variable(log_file_variable, R"(C:\MISSING\RUN.LOG)");
    ::testing::internal::CaptureStderr();
    REPORT_MESSAGE(Msg{9300});
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), AllOf(StartsWith("WIB0035E: "), HasSubstr("9300")));
}

TEST_F(Reporter, WritesDatesAndTimesAsTheCountryDoes) {
    // Hours 0 and 12 both show as 12 on the twelve-hour clock, told apart by AM and PM. Minutes
    // and seconds are padded, hours, days and months are not.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"1", 0, "3-7-2026 12:05:09 AM"}, {"1", 12, "3-7-2026 12:05:09 PM"}, {"1", 13, "3-7-2026 1:05:09 PM"},
        {"49", 13, "7.3.2026 13:05:09"},  {"81", 0, "2026-3-7 0:05:09"},
    };
    for (const auto& [country, hour, expected] : cases) {
        host::set_variable("TELLURIN_COUNTRY", country);
        const auto texts = FORMAT_DATE_TIME({2026, 3, 7, hour, 5, 9});
        EXPECT_EQ(texts.date + ' ' + texts.time, expected);
    }
}

TEST_F(Probe, LogsMessagesFailuresAndErrorRecords) {
    probe::log_message("VERIFY.LOG", message_id(Ovk::HostCallFailed), {"think", "", "tired"});
    // Without a text, the line still carries the number, the kind's letter and the values.
    probe::log_message("VERIFY.LOG", {"APN", 9999, MessageKind::Warning}, {"LU1"});
    EXPECT_EQ(contents("VERIFY.LOG"),
              "OVK3138E: The system could not think: tired.\r\nAPN9999W: (no text in OVKAPN.MSG) LU1\r\n");

    probe::log_text(R"(C:\MISSING\X.LOG)", {"APN", 1, MessageKind::Information}, "not lost");
    EXPECT_THAT(contents(probe::default_log), EndsWith("APN0001I: not lost\r\n"));

    EXPECT_FALSE(probe::succeeded(host::delete_file("NONE"), "delete a file", "NONE"));
    EXPECT_THAT(contents(probe::failure_log),
                HasSubstr("could not delete a file (NONE): there is no such file (code 2). [messages_test.cpp:"));
    probe::trace_failure(message_id(Ovk::UpgradeProfileFailure), "read the header", 20, "X.CFG");
    EXPECT_THAT(contents(probe::failure_log),
                HasSubstr("has the details. It could not read the header (X.CFG): code 20. [messages_test.cpp:"));

    // A missing text still yields a usable string, and the failed fetch is logged as well.
    EXPECT_EQ(weft::message_text(Weft{9999}, {"A"}), "Message 9999 of WEFTDLG.MSG A");
    EXPECT_THAT(contents(probe::failure_log), HasSubstr("OVK3328E: The dialog manager could not fetch a text"));

    const uint8_t data[] = {0xAB, 1};
    // The name loses its padding blanks, and each data byte becomes two hex digits, so 1 is
    // written 01.
    EXPECT_EQ(service::OVKSVSI({"CFGKIT  ", 0x2200, 5, data}), 0);
    EXPECT_THAT(contents(service::error_log), EndsWith("CFGKIT type 2200 code 5 data AB01\r\n"));
}

}  // namespace
}  // namespace tellurin
