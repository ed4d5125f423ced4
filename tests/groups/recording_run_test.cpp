/*
 * Runs whole recordings from a configuration to a response file and checks what becomes of the
 * target. A recording is collected in a capture file beside the target and takes its place only at
 * the end. The target therefore starts out with known old text, and the tests check both that text
 * and the number of files left in the directory.
 */
#include "recorder/recording_run.h"

#include "host/files.h"
#include "support/group_bench.h"

namespace tellurin::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class RecordingRun : public GroupBench {
protected:
    static constexpr std::string_view target = R"(C:\OUT\SITE.RSP)";
    static constexpr std::string_view old_text = "* The last recording.\r\n";

    RecordingRun() { put(target, old_text); }

    // No list of keywords and an empty list are different requests: a model can do without a list,
    // while an empty one fails.
    static RecordResult record_with(std::optional<std::string_view> keywords,
                                    std::optional<std::string_view> model = {}) {
        return record_configuration({R"(C:\WORK\DEMO)", target, model, keywords});
    }
    // Counting the files as well shows that no capture file was left behind.
    static bool is_untouched() { return snapshot("C:\\OUT").size() == 1 && contents(target) == old_text; }
};

// The groups come out in the order of the list, whatever its case. The message about node
// definitions does not lower the result.
TEST_F(RecordingRun, WritesTheListedGroupsInTheirOrder) {
    ASSERT_EQ(apply(group("TWINAX_DLC")), Messages{});
    EXPECT_EQ(record_with(" twinax_dlc WORKSTATION "), RecordResult::Done);
    EXPECT_EQ(take_log().messages, (Messages{Msg::RecordingStarted, Msg::NodeDefinitionsUnverified, Msg::Recorded}));
    EXPECT_THAT(contents(target),
                ::testing::ContainsRegex("^\r\n\\* Conf.*TWINAX_DLC = \\(\r\n.*WORKSTATION = \\(\r\n"));
    EXPECT_EQ(snapshot("C:\\OUT").size(), 1u);
}

// Lines that the model reader does not know are copied as they stand, and known ones get their
// keyword in capitals. CONFIGSYSLINE is left out. The unknown word in the list causes no warning,
// because the model takes its place.
TEST_F(RecordingRun, CopiesAModelsOwnLinesAndIgnoresTheList) {
    put("C:\\MODEL.RSP", "Site = North\nCONFIGSYSLINE = X\ncopy = A B\n");
    EXPECT_EQ(record_with(" NONSENSE ", "C:\\MODEL.RSP"), RecordResult::Done);
    EXPECT_EQ(contents(target),
              "* These lines are taken from the model file.\r\n\r\n     Site = North\r\nCOPY = A B\r\n");
}

TEST_F(RecordingRun, ABadRequestWritesNothing) {
    // A bad list is rejected before the recording starts, so there is no RecordingStarted message.
    // The missing configuration further down is noticed only after the start.
    EXPECT_EQ(record_with(" WORKSTATION install TLTARGET "), RecordResult::Warnings);
    EXPECT_EQ(take_log().messages, (Messages{Msg::UnknownKeywordToRecord, Msg::KeywordNotRecordable}));
    EXPECT_EQ(record_with(""), RecordResult::Failed);
    EXPECT_EQ(record_with({}, "C:\\NONE.RSP"), RecordResult::Failed);
    take_log();
    EXPECT_EQ(record_configuration({"C:\\NONE", target, {}, " WORKSTATION "}), RecordResult::Failed);
    EXPECT_EQ(take_log().messages, (Messages{Msg::RecordingStarted, Msg::FileNotFound, Msg::RecordingFailed}));
    EXPECT_EQ(record_configuration({"DEMO", "C:\\NONE\\SITE.RSP", {}, " WORKSTATION "}), RecordResult::Failed);
    EXPECT_EQ(take_log().messages, Messages{Msg::RecordingNotCreated});
    EXPECT_TRUE(is_untouched());
}

TEST_F(RecordingRun, ABusyTargetStaysAndTheRecordingIsKeptUnderAFreeName) {
    put("C:\\OUT\\CAPTURE.0$$", "another recorder's");
    // Both handles have to stay open to the end of the test. The first keeps CAPTURE.0$$ taken, so
    // the recorder moves on to the next number; the second blocks writing to the target, so the
    // finished recording cannot replace it and is kept under that number.
    const auto rival = host::File::open("C:\\OUT\\CAPTURE.0$$", {host::Access::Write, host::Sharing::DenyWrite});
    const auto reader = host::File::open(target, {host::Access::Read, host::Sharing::DenyWrite});
    EXPECT_EQ(record_with(" WORKSTATION "), RecordResult::Failed);
    EXPECT_THAT(take_log().messages, Contains(Msg::FileNotWritten));
    EXPECT_EQ(contents(target), old_text);
    EXPECT_EQ(contents("C:\\OUT\\CAPTURE.0$$"), "another recorder's");
    EXPECT_THAT(contents("C:\\OUT\\CAPTURE.1$$"), HasSubstr("WORKSTATION = ("));
}

TEST_F(RecordingRun, AFailingFileOperationLeavesTheOldTargetOrAWholeNewOne) {
    RecordResult result{};
    // Lets the file operations fail one at a time, with the old target put back before each run. A
    // complete new recording is accepted with any result, but the old text only if the run reports
    // failure. The last line of the group shows that the new text was not cut short.
    sweep_faults(
        host::Fault::FailOnce, [] { put(target, old_text); }, [&] { result = record_with(" WORKSTATION "); },
        [&] {
            const std::string text = contents(target);
            EXPECT_TRUE(text.ends_with("USE_LAN_PROTOCOLS_USING_ISDN = 0\r\n)\r\n\r\n") ||
                        (text == old_text && result == RecordResult::Failed))
                << text;
        });
}

}  // namespace
}  // namespace tellurin::testing
