// The progress window and the diskette prompt, as real processes.

#include <cstdio>

#include "formats/progress_block.h"
#include "host/drives.h"
#include "host/files.h"
#include "host/semaphore.h"
#include "host/task_list.h"
#include "support/site.h"
#include "support/tmux.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;

// The base of two response files: the fixture adds a user exit to it, while the diskette test
// writes it unchanged, so that run is not held.
constexpr const char* install = "TLUPDATETYPE = 1\nTLWORKSTATIONTYPE = 3\nTLUSERCFG = DEMO\n";

// Polls from outside: the window counts as up for as long as its shared segment can be opened by
// name.
bool window_is_up() {
    return static_cast<bool>(host::SharedSegment::open(progress_segment_name));
}

class Progress : public Site {
protected:
    /// A run that stays in its first user exit until `let_go`. The exit does not outlive the run.
    Progress() {
        // `kill -0` sends no signal and only tests that the parent exists, so a killed run ends
        // the loop even while HELD is still there.
        put_script(R"(C:\RSP\HOLD)", "while [ -e ../HELD ] && kill -0 $PPID; do sleep 0.05; done");
        put(R"(C:\HELD)", "");
        put(response_file, concat(install, "USEREXIT = HOLD\n"));
    }

    // A failed ASSERT returns from this function only; the calling test carries on.
    static void let_go() { ASSERT_TRUE(host::delete_file(R"(C:\HELD)")); }
    // Reads the whole file again at each try, and a file that cannot be read yet counts as empty,
    // so polling goes on.
    bool printed(std::string_view text) const {
        return eventually([&] { return host::read_native_file(output).value_or("").find(text) != std::string::npos; });
    }

    // Must stay declared before `headless`, whose initializer copies it: members are initialized
    // in order of declaration.
    const std::string output = scratch_directory() + "/output";
    const host::StartOptions headless = {.input = "/dev/null", .output = output, .error_output = output};
};

TEST_F(Progress, IsADialogOnATerminal) {
    const Tmux terminal("TLSETUP", {response_file});
    EXPECT_TRUE(terminal.shows("Currently:     User Exit 1"));
    // The border on the left and the space after 23 full cells pin the length; without them a
    // longer bar would match too.
    std::string bar = "│";
    for (int column = 0; column < 23; ++column) bar += "█";
    EXPECT_TRUE(terminal.shows(bar + ' '));
    EXPECT_TRUE(terminal.shows("Tellurin Setup"));
    let_go();
    EXPECT_TRUE(terminal.ends_cleanly());
    EXPECT_TRUE(terminal.shows("Filed"));
}

TEST_F(Progress, TheRunGoesOnWhenTheUserClosesTheWindow) {
    const Tmux terminal("TLSETUP", {response_file});
    ASSERT_TRUE(terminal.shows("User Exit 1"));
    const auto tasks = host::TaskList::open().value();
    // One mark for each task list entry, in list order: "-+" is a hidden entry followed by a
    // visible one. After Escape a single visible entry must remain.
    const auto visible = [&] {
        std::string marks;
        for (const auto& entry : tasks.entries()) marks += entry.visible ? '+' : '-';
        return marks;
    };
    EXPECT_EQ(visible(), "-+");
    terminal.press({"Escape"});
    EXPECT_TRUE(eventually([&] { return visible() == "+"; }));
    let_go();
    EXPECT_TRUE(terminal.ends_cleanly());
}

TEST_F(Progress, IsALineForEachPhaseOtherwiseAndEndsWithItsStarter) {
    auto starter = host::Process::start("TLSETUP", {response_file}, headless).value();
    EXPECT_TRUE(printed("  0%  Initializing\n"));
    EXPECT_TRUE(printed(" 45%  User Exit 1\n"));

    // Runs while the starter is still held in its exit, so the first window is up and a second one
    // is refused.
    const Outcome rival = run("PACEVIEW", {std::string(default_launch_word), "0"});
    EXPECT_EQ(rival.status, 0x0C);
    EXPECT_THAT(rival.output, HasSubstr("WIB0092E"));

    starter.kill();
    EXPECT_TRUE(starter.wait());
    EXPECT_TRUE(eventually([] { return !window_is_up(); }));
}

TEST_F(Progress, LeavesTheTerminalAloneInABackgroundJob) {
    // `-m` gives the background job its own process group, and `wait $!` passes the job's exit
    // status on as the shell's.
    const Tmux terminal("/bin/sh",
                        {"-mc", R"("$0" "$1" & wait $!)", host::find_program("TLSETUP").value(), response_file});
    EXPECT_TRUE(terminal.shows(" 45%  User Exit 1"));
    let_go();
    EXPECT_TRUE(terminal.ends_cleanly());
}

TEST_F(Progress, NeedsItsLaunchWord) {
    // Created before the launches, so that the event exists under its name when they run.
    const auto starting = host::NamedEvent::create(progress_semaphore_name).value();
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"TLRIPACE"}, {"tlripace", "1"}, {"TLRIPACE", "1", "2"}}) {
        const Outcome outcome = run("PACEVIEW", arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.output, "");
    }
    EXPECT_TRUE(starting.is_set());
}

TEST_F(Progress, AsksForTheDisketteUntilItIsThere) {
    const Tmux terminal("TLSETUP", {"--workstation", "3", R"(A:\SITE)"});
    ASSERT_TRUE(terminal.shows("Please insert the diskette in drive A:"));
    put(R"(C:\DISK\SITE.RSP)", install);
    // The directory is filled first and then renamed, so drive A appears with its file in one
    // step. Enter may only follow after that.
    ASSERT_EQ(std::rename("DISK", "../A"), 0);
    terminal.press({"Enter"});
    EXPECT_TRUE(terminal.ends_cleanly());
    EXPECT_FALSE(filed().empty());
}

}  // namespace
}  // namespace tellurin::testing
