// Selections, the programs of a dialog, and the starter at a real terminal.
#include <unistd.h>

#include <csignal>

#include "dialog_fixture.h"
#include "host/drives.h"
#include "host/environment.h"
#include "host/files.h"
#include "tmux.h"

namespace tellurin::panel {
namespace {

using enum KeyCode;

// The text must end with a line break, because run_dialog() puts the configuration directly behind
// it.
constexpr std::string_view panels = R"(panel MENU 20x3 clear
|menu
input ZSEL 1,2 16
panel SUB 20x3 clear
|sub
input ZSEL 1,2 16
panel LIST 20x4 clear
area ROWS 1,2 8x2
)";

class Programs : public DialogTest {
protected:
    // The link makes one helper program answer both to PROGRAM.EXE in a selection and to ./program
    // in a script. DWLPGM lets selections without a path find it on C:.
    Programs() {
        EXPECT_EQ(symlink(test_program("dialog_program").c_str(), host::native_path("program")->c_str()), 0);
        host::set_variable("DWLPGM", "C:\\");
        host::set_variable("COMSPEC", "DWLCMD.EXE");
    }

    // The given lines continue the configuration T. Each call builds a new dialog, which stays in
    // place afterwards, so its message and variables can still be examined. Keys have to be queued
    // before the call, since it returns only when the dialog has ended.
    int run_dialog(std::string_view configuration, std::string_view selection) {
        install(concat(panels, "config T\n", configuration));
        return dialog.emplace(user).run(concat("T.CNF ", selection));
    }

    ScriptedTerminal& press_break() { return user->send(terminal::character_key('C', terminal::control)); }
    ScriptedTerminal& press_end() { return user->send(terminal::character_key('R', terminal::control)); }
};

// Everything up to run_dialog() only fills the script. The functions given to then() run in the
// middle of the dialog, between the keys around them.
TEST_F(Programs, PanelSelectionsNestAndComeBack) {
    user->type("sub.pan").press(Enter);
    sees("sub").type("-S sub.pan").press(Enter);
    // ZVER is a shared variable, so finding it empty shows that -S gave the selection a shared
    // pool of its own. The end key leaves just this level, and the first "sub" is back.
    user->then([&](auto&) { EXPECT_EQ(get("ZVER"), ""); }), press_end();
    sees("sub").type("C:\\X.PAN").press(Enter);
    // RETURN on F2 leaves all nested levels at once: from the second "sub" the dialog lands
    // directly on the menu.
    sees("has a path").then([&](auto&) { set("ZF02", "RETURN"); }).type("sub.pan").press(Enter).press(function_key(2));
    sees("menu");
    for (int level = 0; level < 10; ++level) user->type("sub.pan").press(Enter);
    sees("Too many panels").press(function_key(2));
    sees("menu").then([&](auto&) { set("KEPT", "yes", Pool::Profile); }), press_end();
    EXPECT_EQ(run_dialog("", "MENU.PAN"), 0);
    // Keys left in the script would mean that the dialog ended earlier than intended.
    EXPECT_TRUE(user->script_finished());
    EXPECT_TRUE(contents("DWLD.PRO").ends_with("yes"));
}

TEST_F(Programs, AFailingSelectionStopsTheChainWithItsReason) {
    start(panels);
    // PROGRAM.EXE exists, so the last case is about length: 12 + 116 makes a selection of 128
    // characters. The other cases are told apart by their codes, and the text in ZMSG must name
    // what failed.
    const std::tuple<std::string, Code, std::string_view> cases[] = {
        {"A.XYZ", 4, "needs a type"},        {"-Q A.PAN", 5, ""},
        {"NONE.PAN", 20, "NONE.PAN failed"}, {"NONE.EXE", 2, "NONE.EXE was not found"},
        {"NO\\A.EXE", 3, "C:\\NO\\A.EXE"},   {"PROGRAM.EXE " + std::string(116, 'x'), 20, "failed"},
    };
    for (const auto& [selection, code, complaint] : cases) {
        EXPECT_EQ(request("SELECT " + selection), code) << selection;
        EXPECT_THAT(get("ZMSG"), HasSubstr(complaint));
    }
    EXPECT_EQ(request("RUN " + std::string(124, 'x')), DWL_SEVERE);
    set("ZRET", "NONE.EXE");
    // Without an operand SELECT takes its selection from ZRET, so the code is the same 2 that
    // NONE.EXE gave above.
    EXPECT_EQ(request("SELECT"), 2);

    // An exit module that cannot be found stops the start before any panel is shown, hence the
    // result 1 with no keys in the script.
    EXPECT_EQ(run_dialog("ZEXN 1\nZEX0 C:\\NONE.DLL", "MENU.PAN"), 1);
    EXPECT_THAT(dialog->message.text, HasSubstr("NONE was not found"));
}

TEST_F(Programs, AChildReachesItsParentsStorageOnlyWithOptionN) {
    start();
    // The file is there only to bring the directory SUB into being.
    put("SUB\\FILE", "");
    EXPECT_EQ(request("SELECT PROGRAM.EXE PARENT"), DWL_DONE);
    EXPECT_EQ(get("APART"), "parent");
    EXPECT_EQ(get("TOGETHER"), "child");
    EXPECT_EQ(get("ZRC"), "8") << "the ended child's definition is gone";
    EXPECT_EQ(get("PLACE"), "hello C:\\SUB");
    // The directory that PLACE reports must not have become that of this process, nor may GREETING
    // be set here.
    EXPECT_EQ(host::current_directory() + host::variable("GREETING").value_or(""), "C:\\");
}

TEST_F(Programs, TheWholeTreeIsWaitedForAndServed) {
    start();
    EXPECT_EQ(request("SELECT PROGRAM.EXE ORPHAN"), DWL_DONE);
    EXPECT_EQ(get("LATE") + get("ZRC"), "served3");
    // The same ASK ends with 20 when it can reach no dialog, so 8 shows that its request was
    // answered.
    EXPECT_EQ(request("RUN PROGRAM ASK"), DWL_DONE);
    EXPECT_EQ(get("ZRC"), "8");
}

TEST_F(Programs, AProcessOutsideTheTreeAndOneWhoseStarterHasDiedGet20) {
    // The address is written to TMP and then renamed, so ADDRESS never exists half written. The
    // script then waits for DONE, which lets the test decide when its own request is made.
    put_script("WAIT.CMD",
               "printf %s \"$TELLURIN_DIALOG\" >TMP; mv TMP ADDRESS; until [ -e DONE ]; do sleep 0.05; done\n./program "
               "ASK; echo $? >CODE");
    // The dialog runs in a process of its own, because it is going to be ended by a signal.
    Fork starter([&] { return run_dialog("", "WAIT.CMD"); });
    ASSERT_TRUE(eventually([] { return host::exists("ADDRESS"); }));
    const std::string address = contents("ADDRESS");
    // Knowing the right address is not enough: this process was not started by the dialog, so it
    // is refused just like the one without an address.
    EXPECT_EQ(run(test_program("dialog_program"), {"ASK"}, {{"TELLURIN_DIALOG", address}}).status, DWL_SEVERE);
    EXPECT_EQ(run(test_program("dialog_program"), {"ASK"}).status, DWL_SEVERE);

    starter.send_signal(SIGTERM);
    starter.wait();
    // The address has to disappear from the file system even though the starter was ended by a
    // signal.
    EXPECT_NE(access(address.c_str(), F_OK), 0);
    // Only now may the script continue, when its starter is certain to be gone. Nobody can wait
    // for the script any more, so its result is polled from CODE.
    put("DONE", "");
    EXPECT_TRUE(eventually([] { return contents("CODE") == "20\n"; }));
}

TEST_F(Programs, AScriptGetsItsParametersAsTheyAre) {
    start();
    put_script("echo.cmd", "printf '<%s>' \"$@\" >OUT; exit 7");
    EXPECT_EQ(request("SELECT echo.cmd a;b $(X) \"c d\" >E"), DWL_DONE);
    // Quotes group words, but semicolon, dollar sign and > arrive as plain characters: no shell
    // has interpreted them, or >E would have made a file instead of a parameter.
    EXPECT_EQ(contents("OUT") + get("ZRC"), "<A;B><$(X)><C D><>E>7");
    EXPECT_EQ(request("RUN false"), DWL_DONE);
    EXPECT_EQ(get("ZRC"), "1");
}

TEST_F(Programs, AChildsRoutineMayMakeRequestsAndItsDeathEndsItsDisplay) {
    start(panels);
    sees("  2.1a\n  2.1b").press(Escape);
    request("SELECT PROGRAM.EXE DISPLAY");
    EXPECT_EQ(get("ZRC"), "6");

    user->then([&](auto&) {
        kill(static_cast<pid_t>(*parse_decimal(get("PID"))), SIGKILL);
        // The signal takes effect at some later moment, so the display may go on only after the
        // end of the child has been noticed.
        EXPECT_TRUE(eventually([&] { return dialog->variables.requester.caller->has_ended(); }));
    });
    user->send(terminal::Notice::Timeout).press(Enter);
    EXPECT_EQ(request("SELECT PROGRAM.EXE DISPLAY"), DWL_DONE);
    // 137 is 128 + 9, the usual form for a process ended by SIGKILL.
    EXPECT_EQ(get("ZRC"), "137");
    // The Enter is still in the script: the display ended at the timeout and did not wait for a
    // key.
    EXPECT_FALSE(user->script_finished());
}

TEST_F(Programs, TheBreakKeyEndsTheDialogAsZcnbSays) {
    press_break();
    EXPECT_EQ(run_dialog("", "MENU.PAN"), 0);
    press_break();
    EXPECT_EQ(run_dialog("", "PROGRAM.EXE NEST"), 20);
    // AFTER stays empty because the program does not get to carry on after the break.
    EXPECT_EQ(get("AFTER"), "");
    press_break();
    // With R the program gets 21 from its request and carries on, so the dialog ends normally.
    EXPECT_EQ(run_dialog("ZCNB R", "PROGRAM.EXE DISPLAY"), 0);
    EXPECT_EQ(get("ZRC"), "21");
    press_break(), press_end();
    sees("menu").press(Escape);
    // With N the menu has to outlast the break key and the end key. Had either ended it, the
    // Escape would be left over and the script unfinished.
    EXPECT_EQ(run_dialog("ZCNB N", "MENU.PAN"), 0);
    EXPECT_TRUE(user->script_finished());
}

TEST_F(Programs, WithoutATerminalTheStarterSaysSoAndEndsWith465) {
    const Outcome outcome = run("DWLSTART", {"MENU.PAN"});
    // An exit status has eight bits, so 465 arrives as 209.
    EXPECT_EQ(outcome.status, 465 % 256);
    EXPECT_THAT(outcome.errors, HasSubstr("needs a terminal"));
}

TEST_F(Programs, AnExitModuleConvertsNumbersAndTheLastMessageStays) {
    install(R"(config T
ZEXN 1
ZEX0 C:\ANY\FPCONV.DLL
messages APP
|1 Both numbers arrived.
panel NUMBERS 20x3
input SINGLE 1,2 8
input PACKED 2,2 8)");
    const Tmux window("DWLSTART", {"t.cnf", "program.exe", "numbers"});
    ASSERT_TRUE(window.shows("[1.5     ]\n  -12.34"));
    // The two Rights pass the minus sign and the 1, so the 9 is typed at the 2 of -12.34.
    window.press({"2", "Tab", "Right", "Right", "9", "Enter"});
    EXPECT_TRUE(window.ends_cleanly());
    EXPECT_TRUE(window.shows("Both numbers arrived."));
}

TEST_F(Programs, APlainProgramHasTheTerminalAndCtrlCEndsOnlyIt) {
    // With exec, sleep takes the place of the shell, so Ctrl+C ends the script as a whole, and the
    // dialog has to return to its own panel.
    put_script("ASK.CMD", "echo question; read answer; echo \"got $answer\"; exec sleep 100");
    const Tmux window("DWLSTART");
    ASSERT_TRUE(window.shows("Start a dialog"));
    window.press({"ask.cmd", "Enter"});
    ASSERT_TRUE(window.shows("question"));
    window.press({"yes", "Enter"});
    ASSERT_TRUE(window.shows("got yes"));
    window.press({"C-c"});
    ASSERT_TRUE(window.shows("Start a dialog"));
    window.press({"none.pan", "Enter"});
    EXPECT_TRUE(window.ends_cleanly(1));
    EXPECT_TRUE(window.shows("The selection NONE.PAN failed."));
}

TEST_F(Programs, TheExampleWorksWithKeysAndMouse) {
    const std::string example = host::program_directory() + "/../examples/dialog/";
    for (const char* file : {"DEMO.CNF", "DEMO.LIB", "stations"}) {
        ASSERT_EQ(symlink((example + file).c_str(), host::native_path(file)->c_str()), 0);
    }
    // The fixture's search path must not help the example find its programs.
    host::unset_variable("DWLPGM");
    const Tmux window("DWLSTART", {"DEMO.CNF"});
    // Waiting for the text after the keys keeps the steps in order. Each one starts from the
    // screen the previous one left, so the first failure stops the test.
    const auto step = [&](const std::vector<std::string>& keys, std::string_view then) {
        window.press(keys);
        return window.shows(then);
    };
    const auto click = [&](std::string_view text, std::string_view then) {
        window.click(window.find(text));
        return window.shows(then);
    };
    ASSERT_TRUE(window.shows("Station register"));
    ASSERT_TRUE(step({"Enter"}, "up to 8 letters"));
    ASSERT_TRUE(step({"new", "Tab", "300"}, "from 1 to 254"));
    ASSERT_TRUE(step({"F1"}, "number on its link"));
    // Enter leaves the help, and the Backspace turns 300 into 30, which lies within 1 to 254.
    ASSERT_TRUE(step({"Enter", "BSpace", "Tab", "Ann"}, "[Ann"));
    ASSERT_TRUE(click("SDLC", "►SDLC"));
    ASSERT_TRUE(step({"Enter"}, "Station NEW has been added."));
    ASSERT_TRUE(click("List the", "BRANCH01"));
    ASSERT_TRUE(step({"NPage", "F8"}, "NEW"));
    ASSERT_TRUE(click("NEW", "Remove the station NEW"));
    ASSERT_TRUE(click("Yes", "has been removed"));
    // Below the size it needs, the dialog asks for a larger window. After the second change the
    // list must be back without any key.
    window.resize({20, 60});
    ASSERT_TRUE(window.shows("enlarge"));
    window.resize({30, 90});
    ASSERT_TRUE(window.shows("BRANCH25"));
    ASSERT_TRUE(step({"F3"}, "Station register"));
    window.press({"F3"});
    EXPECT_TRUE(window.ends_cleanly());
    EXPECT_THAT(contents("DEMO.PRO"), HasSubstr("Ann"));
}

}  // namespace
}  // namespace tellurin::panel
