/*
 * Tests the terminal code from the inside out: plain screen and wrapping operations, the decoding
 * of input bytes into events, a message box on a scripted terminal, and programs run under tmux.
 * The first groups stay in this process and compare values. The tmux tests start a helper program,
 * wait for text to appear and then send keys, clicks or sizes. That wait has to come before the
 * input, because the program runs on its own.
 */
#include <clocale>
#include <csignal>

#include "base/text.h"
#include "host/environment.h"
#include "sandbox.h"
#include "scripted_terminal.h"
#include "terminal/dialog.h"
#include "terminal/input_decoder.h"
#include "tmux.h"

namespace tellurin::terminal {
namespace {

using namespace tellurin::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Cells are addressed by row and column from 0. Written from column -1, "abcdefg" loses its a, and
// bcde fills the row of four. The copied block begins with bc; pasted one column too far left it
// loses the b, so c lands in column 0.
TEST(Screen, ClipsWhatFallsOutside) {
    Screen screen({2, 4});
    screen.write({0, -1}, "abcdefg", plain);
    screen.fill({1, 3, 5, 5}, {'#'});
    screen.paste({1, -1}, screen.copy({0, 0, 3, 2}));
    EXPECT_EQ(screen.text(), "bcde\nc  #\n");
}

// "one two" has exactly the 7 characters allowed and stays whole. The blank line survives as an
// empty entry, and the ten letters are cut into 7 and 3.
TEST(Screen, WrapsAtBlanksAndCutsLongWords) {
    EXPECT_THAT(wrap("one two three\r\n\r\nabcdefghij", 7), ElementsAre("one two", "three", "", "abcdefg", "hij"));
}

TEST(InputDecoder, TakesExactlyOneEventsBytes) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // Mouse positions arrive as column and row counted from 1, so 80;25 becomes {24, 79}. The
    // older form adds 32 to each byte: blank, ! and quote give button 0, column 1 and row 1 + 1,
    // hence {1, 0}. A modifier number is one more than its bits: 7 means 6, control and alt. The
    // euro sign has no place in code page 850 and yields no event.
    const std::pair<std::string_view, std::optional<Event>> cases[] = {
        {"a", character_key('a')},
        {"\x11", character_key('Q', control)},
        {"\033x", character_key('x', alt)},
        {"\033", Key{KeyCode::Escape}},
        {"\033OP", Key{function_key(1)}},
        {"\033[[B", Key{function_key(2)}},
        {"\033[1;2R", Key{function_key(3), shift}},
        {"\033[24;7~", Key{function_key(12), control | alt}},
        {"\033\033[A", Key{KeyCode::Up, alt}},
        {"\033[Z", Key{KeyCode::Tab, shift}},
        {"\033[<2;80;25m", Mouse{MouseAction::Release, MouseButton::Right, {24, 79}}},
        {"\033[<32;2;1M", Mouse{MouseAction::Drag, MouseButton::Left, {0, 1}}},
        {"\033[M !\"", Mouse{MouseAction::Press, MouseButton::Left, {1, 0}}},
        {"ü", character_key('\x81')},
        {"€", std::nullopt},
        {"\033[99999999999999999999~", std::nullopt},
        {"\033[1;", std::nullopt},
    };
    for (const auto& [bytes, expected] : cases) {
        std::string_view rest = bytes.substr(1);
        const auto next = [&]() -> std::optional<char> {
            if (rest.empty()) return std::nullopt;
            // The exchange returns the old view, whose first byte is handed out, and leaves the
            // view one byte shorter.
            return std::exchange(rest, rest.substr(1)).front();
        };
        EXPECT_TRUE(decode_input(bytes.front(), next, CharacterSet(850)) == expected) << bytes.substr(1);
        // Also holds for the sequences that yield no event: bytes left behind would be read as
        // keys of their own.
        EXPECT_EQ(rest, "");
    }
}

TEST(MessageBox, AnswersToKeysAndLeavesTheScreenAsItWas) {
    const auto terminal = ScriptedTerminal::install();
    const Screen behind({25, 80}, {'.'});
    terminal->show(behind);
    // The last value makes button 1 the preselected one, so a bare Enter answers 1. A tilde marks
    // the following letter as the button's key and is not drawn.
    const MessageBox box{"Title", "Text", {"~OK", "~Retry", "Cancel"}, 1};

    // Placed before the Enter, as the check needs the box while it is still open.
    terminal->then([](const Screen& screen) { EXPECT_THAT(screen.text(), HasSubstr("[ OK ]  [ Retry ]")); });
    EXPECT_EQ(run_message_box(terminal->press(KeyCode::Enter), box), 1u);
    EXPECT_EQ(run_message_box(terminal->press(KeyCode::Tab).type(" "), box), 2u);
    // The x belongs to no button and is passed over; the o then picks OK.
    EXPECT_EQ(run_message_box(terminal->type("xo"), box), 0u);
    EXPECT_EQ(run_message_box(terminal->press(KeyCode::Escape), box), std::nullopt);
    EXPECT_EQ(run_message_box(*terminal, box), std::nullopt);
    EXPECT_TRUE(terminal->shown() == behind);
}

using RealTerminal = Sandbox;

TEST_F(RealTerminal, ShowsEveryByteAsAPictureAndDeliversKeysAndMouse) {
    const Tmux window(test_program("terminal_echo"));
    // The program's escape byte has to appear as an arrow picture instead of clearing the window.
    ASSERT_TRUE(window.shows("←[2J ready"));
    EXPECT_TRUE(window.shows("└┴┬├─┼"));
    const std::pair<std::string, std::string> keys[] = {
        {"S-F1", concat("key ", function_key(1), ' ', shift)},
        {"C-F5", concat("key ", function_key(5), ' ', control)},
        {"M-F10", concat("key ", function_key(10), ' ', alt)},
        {"C-q", "key 0 4Q"},
        {"C-c", "key 0 4C"},
        {"é", "key 0 0é"},
    };
    for (const auto& [key, echo] : keys) {
        window.press({key});
        EXPECT_TRUE(window.shows(echo));
    }
    window.click({24, 79});
    EXPECT_TRUE(window.shows("mouse 24 79"));
    window.type("q");
    EXPECT_TRUE(window.ends_cleanly());
}

// One row short of the 25 needed. The resize alone has to bring up the program, with no key
// pressed.
TEST_F(RealTerminal, AsksForRoomAndRepaintsWhenItGetsIt) {
    const Tmux window(test_program("terminal_echo"), {}, {24, 80});
    ASSERT_TRUE(window.shows("at least 80 by 25"));
    window.resize({30, 100});
    EXPECT_TRUE(window.shows("ready"));
}

TEST_F(RealTerminal, IsRestoredWhenASignalEndsTheProgram) {
    // A program ended by a signal is reported as 128 plus its number, so SIGTERM, 15, gives 143.
    // Each round needs a new window because the program is gone afterwards.
    for (const auto& [key, signal] : {std::pair{"t", SIGTERM}, {"a", SIGABRT}}) {
        const Tmux window(test_program("terminal_echo"));
        ASSERT_TRUE(window.shows("ready"));
        window.type(key);
        EXPECT_TRUE(window.ends_cleanly(128 + signal));
    }
}

TEST_F(RealTerminal, IsLoadedForAMessageBox) {
    const Tmux window(test_program("box_question"));
    ASSERT_TRUE(window.shows("[ No ]"));
    window.click(window.find("No ]"));
    EXPECT_TRUE(window.ends_cleanly(1));
}

// Run without a tmux window. Status 9 stays distinct from the 1 that the clicked button gives
// above.
TEST_F(RealTerminal, WithoutOneABoxGoesToStandardErrorAndIsCancelled) {
    const Outcome outcome = run(test_program("box_question"));
    EXPECT_EQ(outcome.status, 9);
    EXPECT_EQ(outcome.errors, "Question: Go . on?\n");
}

}  // namespace
}  // namespace tellurin::terminal
