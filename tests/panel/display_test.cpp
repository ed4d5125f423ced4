// Panels with a scripted user.
#include "dialog_fixture.h"
#include "host/environment.h"
#include "panel/message_display.h"

namespace tellurin::panel {
namespace {

using enum KeyCode;
using terminal::Mouse;
using terminal::MouseAction;
using terminal::MouseButton;

// Adds a shorthand for keystrokes to the fixture. Steps are queued first and played when a later
// request waits for the user, so a script must stand before the request that consumes it.
class Display : public DialogTest {
protected:
    /// "^" is Enter, "|" Tab, "<" Left, "~" Backspace and "_" Insert.
    ScriptedTerminal& keys(std::string_view text) {
        for (const char key : text) {
            // The position in this string is the index into the array of keys below, so both must
            // keep the same order: "<" is found at 2, which is Left. These five characters can't
            // be typed as text here.
            const size_t named = "^|<~_"sv.find(key);
            named == text.npos ? user->type({&key, 1})
                               : user->press(std::array{Enter, Tab, Left, Backspace, Insert}[named]);
        }
        return *user;
    }
};

// The field is five columns wide. Without "stay" the cursor returns to the start after the fifth
// character, so "abcdef" ends as "fbcde"; with it the f only beeps, and Backspace then takes the
// e. In the last case the fifth character 1 would make 10001, above the limit, so it is refused
// and the 0 after it completes 10000.
TEST_F(Display, FieldsTakeWhatTheirFlagsAllow) {
    const struct {
        std::string_view flags, before, typed, after;
        int beeps;
    } cases[] = {
        {"", "abc", "X^", "Xbc", 0},
        {"", "abc", "_XYZ^", "XYabc", 1},
        {"", "", "abc<~^", "ac", 0},
        {"", "", "abcdef^", "fbcde", 0},
        {"stay", "", "abcdef~^", "abcd", 1},
        {"erase upper", "abc", "x\x84^", "X\x8E", 0},
        {"long", "", "abcdefgh^", "abcdefgh", 0},
        {"justify pad=*", "", " *a*^", "a", 0},
        {"signed point", "", "-1-.x.2^", "-1.2", 3},
        {"point", "1.50", "2.75^", "2.75", 0},
        {"signed", "-1", "_+2_+^", "+1", 2},
        {"digits", "", "-1.^", "1", 2},
        {"hex", "", "aG 9^", "a 9", 1},
        {"name", "", "#-1\x9D^", "#1\x9D", 1},
        {"letters", "", "a1^", "a", 1},
        {"show=1:yes,0:no store=yes:1,no:0,*:*", "1", "no ^", "0", 0},
        {"values=A,*", "", "z^", "z", 0},
        {"enter", "", "a|", "a", 0},
        {"range=1..10000", "", "100010^", "10000", 1},
    };
    for (const auto& row : cases) {
        start(concat("panel P 20x3\ninput X 1,2 5 ", row.flags));
        set("X", row.before);
        // The terminal is shared by all cases and its count keeps growing, so the difference is
        // what belongs to this case.
        const int beeps = user->beeps();
        keys(row.typed);
        EXPECT_EQ(request("DISPLAY P"), DWL_ENTERED) << row.flags;
        EXPECT_EQ(get("X"), row.after) << row.flags;
        EXPECT_EQ(user->beeps() - beeps, row.beeps) << row.flags;
    }
}

// A failed check holds the user in the field until it is put right, yet Escape still gets out. An
// empty "required" field may be left by Tab; the message comes with Enter.
TEST_F(Display, AFailedCheckKeepsTheCursorButNotTheUser) {
    const std::tuple<std::string_view, std::string_view, std::string> cases[] = {
        {"filled", "abc|", "This field must be filled."}, {"range=1..10", "15|", "not within specified limits"},
        {"range=1..10", "|", "Enter a number"},           {"values=A,B", "C|", "not in valid list"},
        {"store=A:1", "C|", "not in valid list"},         {"values=A message=DWLD0076", "C|", "not available"},
        {"required", "|^", "Data entry required"},
    };
    for (const auto& [flags, typed, message] : cases) {
        // The second field gives Tab somewhere to go, so that staying in X is due to the check.
        start(concat("panel P 20x3\ninput X 1,2 5 ", flags, "\ninput Y 2,2 5"));
        keys(typed);
        sees(message).press(Escape);
        EXPECT_EQ(request("DISPLAY P"), DWL_QUIT);
        // The bare "X" is the name in ZFLD. It also shows that the refused input was not stored in
        // X and that ZMSG holds no text afterwards.
        EXPECT_EQ(get("ZFLD") + get("X") + get("ZMSG"), "X") << flags;
    }
}

TEST_F(Display, AHiddenValueNeverReachesTheScreen) {
    start("panel P 20x3\ninput X 1,2 9 hidden profile\noutput X 2,2 9 hidden");
    set("X", "secret");
    // The typed S replaces the first letter of "secret" while the screen shows nine blanks between
    // the brackets. The output field for the same variable must stay blank too, or the trimmed
    // text would differ.
    keys("S").then([](const Screen& shown) { EXPECT_EQ(trim(shown.text(), "\n "), "[         ]"); }).press(Enter);
    request("DISPLAY P");
    // Looks again after the display has ended, when the brackets are gone as well.
    EXPECT_EQ(trim(screen(), "\n"), "");
    EXPECT_EQ(get("X", Pool::Profile), "Secret");
}

// The panel's corner is at 1,1, so a field at 1,2 starts on the screen at 2,3. Down from the
// lowest field goes round to the top, and Left from the first field to the last one. End goes
// behind "xy" in B, the last field of the row: 21 + 2 = 23.
TEST_F(Display, TheCursorFindsItsWay) {
    start(R"(panel P 30x8 at=1,1
input A 1,2 4
input B 1,20 4
input C 3,18 4
input FLOW 5,25 10
switch A C)");
    set("B", "xy");
    set("ZF01", "VSWITCH");
    const std::tuple<KeyCode, terminal::Modifiers, int, int> steps[] = {
        {Tab, 0, 2, 21},
        {Down, 0, 4, 19},
        {Down, 0, 6, 26},
        {Down, 0, 2, 21},
        {Left, 0, 2, 3},
        {Left, 0, 6, 26},
        {Right, 0, 6, 27},
        {Tab, 0, 2, 3},
        {End, 0, 2, 23},
        {Home, 0, 2, 3},
        {F1, 0, 4, 19},
        {Tab, terminal::shift, 2, 21},
        {End, terminal::control, 6, 26},
    };
    for (const auto& [key, modifiers, row, column] : steps) user->press(key, modifiers), has_cursor_at(row, column);
    // FLOW has room for five characters before the panel's right edge. The last two of the seven
    // go on at the left edge of the next row, in screen columns 1 and 2, which leaves the cursor
    // in column 3.
    keys("1234567");
    has_cursor_at(7, 3).press(Enter);
    EXPECT_EQ(request("DISPLAY P"), DWL_ENTERED);
    EXPECT_EQ(concat(get("ZPAN"), ' ', get("ZFLD"), ' ', get("ZCRS"), ' ', get("ZRSP")), "P FLOW 7 \x1C\r");

    EXPECT_EQ(request("CONTROL CURSOR C 2"), DWL_DONE);
    // C starts in screen column 19, and the requested offset of 2 leads to 21.
    has_cursor_at(4, 21).press(Enter);
    request("DISPLAY");
}

// Alt+F7 cuts the value off at the cursor, so two steps right leave "ab". Once ZF37 holds a
// command, the same key runs that instead and the value stays whole.
TEST_F(Display, EditingKeysWorkOnTheValue) {
    const auto control = [](char letter) { return terminal::character_key(letter, terminal::control); };
    const std::tuple<std::string_view, std::function<void(ScriptedTerminal&)>, Code, std::string_view> cases[] = {
        {"", [](auto& user) { user.press(Right).press(Right).press(function_key(7), terminal::alt); }, 0, "ab"},
        {"", [](auto& user) { user.press(Right, terminal::control).type("Z"); }, 0, "abcZ"},
        {"", [](auto& user) { user.press(Right).press(Left, terminal::control).type("Y"); }, 0, "Ybc"},
        {"", [&](auto& user) { user.press(Tab).send(control('X')).type("U"); }, 0, "Ubc"},
        {"END", [](auto& user) { user.press(function_key(7), terminal::alt); }, DWL_END, "abc"},
    };
    for (const auto& [f37, act, code, value] : cases) {
        start("panel P 20x3\ninput X 1,2 8\ninput Y 2,2 8");
        set("X", "abc");
        set("ZF37", f37);
        act(*user);
        // Cases that only edit need an Enter to finish the display; the END case finishes it by
        // its own key, and a further Enter would be left in the script.
        if (code == DWL_ENTERED) user->press(Enter);
        EXPECT_EQ(request("DISPLAY P"), code) << value;
        EXPECT_EQ(get("X"), value);
    }
}

// Each case has a fresh dialog with a command field. The function key variables are numbered by
// modifier: F3 looks in ZF03 and Ctrl+F3 in ZF23. After the command "kc" plain F3 takes the Ctrl
// set, so it gives "save". The empty act leaves the user without a script, which ends in
// DWL_SEVERE.
TEST_F(Display, KeysAndCommandsDecideTheResult) {
    const std::tuple<std::function<void()>, Code, std::string_view> cases[] = {
        {[&] { user->press(function_key(3)); }, DWL_END, "END"},
        {[&] { user->press(function_key(3), terminal::control); }, DWL_ENTERED, "save"},
        {[&] { keys("kc^"), sees("3save").press(function_key(3)); }, DWL_ENTERED, "save"},
        {[&] { keys("quit^"); }, DWL_QUIT, "quit"},
        {[&] { keys("hel^"); }, DWL_ENTERED, "hel"},
        {[&] {
             // After four of these requests F3 gives END again, as it did at the start.
             for (int step = 0; step < 4; ++step) request("CONTROL KEYS");
             user->press(function_key(3));
         },
         DWL_END, "END"},
        {[&] { keys("other|"); }, DWL_ENTERED, "other"},
        {[&] { keys("stack ab^"), sees("[ab ").press(Enter); }, DWL_ENTERED, "ab"},
        {[&] { keys("help^"), sees("no help").press(function_key(9)).press(Enter); }, DWL_ENTERED, ""},
        {[&] { keys("return^"); }, DWL_RETURN, "return"},
        {[&] { request("CONTROL END"); }, DWL_END, ""},
        {[&] { request("CONTROL ENTER"); }, DWL_ENTERED, ""},
        {[&] { request("CONTROL HELP"), sees("no help").press(function_key(9)).press(Enter); }, DWL_ENTERED, ""},
        {[&] { set("ZKEYS", "\5x\0\0\0\x04"sv), request("CONTROL STACK"); }, DWL_QUIT, "x"},
        {[&] { set("ZKBD", "\x01\x1B\x3D\0"sv), user->press(Escape); }, DWL_END, "END"},
        {[&] { set("ZENT", "\x39 +"), keys("^ "); }, DWL_ENTERED, ""},
        {[&] { set("ZTMO", "0"), user->send(terminal::Notice::Timeout); }, DWL_TIMED_OUT, ""},
        {[&] {
             // The event is cleared as a step of the script, while the panel is waiting, and the
             // notice follows it. ZTMO is left alone here, unlike in the case before.
             user->then([&](auto&) { host::NamedEvent::open(get("ZTMS"))->clear(); }).send(terminal::Notice::Timeout);
         },
         DWL_TIMED_OUT, ""},
        {[&] {
             set("ZBTN", "2"), user->send(Mouse{MouseAction::Press, MouseButton::Right, {1, 4}});
         },
         DWL_MOUSE_BUTTON, ""},
        {[&] {}, DWL_SEVERE, ""},
    };
    for (const auto& [act, code, command] : cases) {
        start("panel P 80x24 keys command=ZCMD\ninput ZCMD 1,2 20");
        set("ZF03", "END");
        set("ZF23", "save");
        // The act must follow start(), which replaces the dialog: variables set and requests made
        // earlier would be lost with the old one.
        act();
        EXPECT_EQ(request("DISPLAY P"), code) << command;
        EXPECT_EQ(get("ZCMD"), command);
        // Steps left over would be played in the next case, because the terminal outlives the
        // dialog.
        EXPECT_TRUE(user->script_finished());
        // The click in column 4 hits ZCMD, which starts in column 2, so the text is made of panel
        // P, field ZCMD, offset 2 and the button byte. In the other cases the four variables
        // together give just "0".
        EXPECT_EQ(get("ZMSP") + get("ZMSF") + get("ZMSC") + get("ZBTR"), code == DWL_MOUSE_BUTTON ? "PZCMD2\2" : "0");
        // DWL_RETURN lasts beyond the display that caused it: the next panel request answers with
        // it as well.
        EXPECT_EQ(request("PANWRT P"), code == DWL_RETURN ? DWL_RETURN : DWL_DONE);
    }
}

TEST_F(Display, HelpNextAndEndPanelsAreChained) {
    start(R"(panel P 20x3 clear next=NEXT end=BYE help=HELP1
|first
input X 1,2 5 range=1..9
when X * set Y <&X.>
panel NEXT 20x3 clear
|next
panel BYE 20x3 clear
|bye
panel HELP1 20x3 clear next=HELP2
|page one
panel HELP2 20x3 clear next=HELP1
|page two
panel INDEX 20x3 clear
|index)");
    set("ZF01", "HELP");
    set("ZIXP", "INDEX.PAN");
    // 77 is outside 1..9, but help can be asked for without passing the check, and the text must
    // still be in the field on the way back.
    keys("77").press(F1);
    // The two help pages name each other as next, so Enter alternates between them. After twelve
    // rounds the user is on page one again, where Escape from the index also leads.
    for (int round = 0; round < 12; ++round) sees(round % 2 == 0 ? "page one" : "page two").press(Enter);
    user->press(function_key(5));
    sees("index").press(Escape);
    sees("page one").press(Escape);
    // Backspace turns 77 into 7, which the range allows, so Enter now goes on to NEXT.
    sees("first\n [77 "), keys("~^");
    sees("next").press(Escape);
    // Escape on NEXT led back to the first panel. One Enter goes forward again and the second ends
    // the display, so ZPAN is NEXT, while Y was set by the first panel.
    sees("first").press(Enter).press(Enter);
    EXPECT_EQ(request("DISPLAY P"), DWL_ENTERED);
    EXPECT_EQ(get("ZPAN") + get("Y"), "NEXT<7>");

    // On the first panel Escape brings up BYE, and a second Escape there ends the display with
    // DWL_QUIT.
    user->press(Escape);
    sees("bye").press(Escape);
    EXPECT_EQ(request("DISPLAY P"), DWL_QUIT);
}

// BACK fills an 80x25 screen. POP covers columns 10 to 29 of rows 2 to 5, and with them the field
// X at 3,12. WIDE is one column and HUGE is far wider in use than needed by the tests, which
// expect both to be refused.
constexpr std::string_view three_panels = R"(panel BACK 80x25 colour=YB checked
|0123456789012345678901234567890123456789
input X 3,12 9 required
panel POP 20x4 popup frame at=2,10 colour=EW
input Y 1,2 5
panel SIDE 10x2 colour=EC
|side
panel WIDE 81x1
panel HUGE 60x20 popup)";

TEST_F(Display, DeletingAPopUpRestoresEveryCell) {
    start(three_panels);
    request("PANWRT BACK");
    const Screen before = user->shown();
    request("PANWRT POP");
    // Without this the later comparison would prove nothing, as it would also hold if POP had not
    // been drawn.
    EXPECT_FALSE(user->shown() == before);
    EXPECT_EQ(request("PANDEL POP -S"), DWL_DONE);
    EXPECT_TRUE(user->shown() == before);

    request("PANWRT POP");
    set("X", "changed");
    request("CONTROL REFRESH");
    // X lies beneath POP, so its new value must not shine through. It appears once POP is deleted,
    // which shows that deletion gives back the refreshed panel, not the cells as they were when
    // POP was drawn.
    EXPECT_THAT(screen(), Not(HasSubstr("changed")));
    request("PANDEL POP -S");
    EXPECT_THAT(screen(), HasSubstr("changed"));

    const Screen saved = user->shown();
    EXPECT_EQ(request("CONTROL SAVE"), DWL_DONE);
    keys("^");
    EXPECT_EQ(request("DISPLAY POP"), DWL_ENTERED);
    // After CONTROL SAVE, displaying POP leaves no trace on the screen once it ends.
    EXPECT_TRUE(user->shown() == saved);
    request("CONTROL CLEAR");
    // The screen has been cleared, so the text seen here comes from the saved display that -R
    // brings back.
    sees("[changed").press(Enter);
    EXPECT_EQ(request("DISPLAY -R"), DWL_ENTERED);
}

// The steps form one sequence, and each code depends on the panels left by the steps before.
// Deleting POP takes SIDE with it, written later, so SIDE is then unknown to PANREAD and PANDEL.
// Reordering or dropping a step changes later codes.
TEST_F(Display, PanelServicesKeepTheTable) {
    start(three_panels);
    const std::pair<std::string_view, Code> steps[] = {
        {"PANDEL", 20},
        {"PANREAD", 20},
        {"DISPLAY", 20},
        {"DISPLAY -R", 16},
        {"CONTROL SAVE", 16},
        {"PANWRT WIDE", 10},
        {"PANWRT HUGE", 20},
        {"PANWRT NONE", 20},
        {"PANWRT BACK", 0},
        {"PANWRT POP", 0},
        {"PANWRT SIDE", 0},
        {"PANDEL POP", 0},
        {"PANREAD SIDE", 16},
        {"PANDEL SIDE", 20},
        {"PANWRT POP", 0},
        {"PANWRT BACK", 0},
        {"PANDEL POP -S", 8},
        {"CONTROL FIELD X W", 13},
        {"CONTROL FIELD Q WB", 16},
        {"CONTROL FIELD X WB 9 0", 12},
        {"CONTROL LINE 30", 12},
        {"CONTROL LINE 23", 0},
        {"CONTROL COLOR 80", 0},
        {"CONTROL ALARM", 0},
        {"CONTROL KEYS X", 12},
        {"CONTROL COLOR 50", 12},
        {"CONTROL CLEA", 20},
        {"CONTROL STACK", 20},
        {"CONTROL CURSOR", 16},
        {"CONTROL FIELD X WRI 2 1", 0},
    };
    for (const auto& [text, code] : steps) EXPECT_EQ(request(text), code) << text;
    // The last request colours one cell at offset 2 of X. X starts in column 12, so that cell is
    // column 14, and column 12 keeps the colour of the field.
    EXPECT_EQ(user->shown().at({3, 12}).attribute, 0x16);
    EXPECT_EQ(user->shown().at({3, 14}).attribute, 0x4F);
    // Without colours the same field is drawn in the shades of the monochrome palette.
    EXPECT_EQ(request("CONTROL MONO"), DWL_DONE);
    EXPECT_EQ(request("CONTROL FIELD X WRI 2 1"), DWL_DONE);
    EXPECT_EQ(user->shown().at({3, 12}).attribute, 0x07);
    EXPECT_EQ(user->shown().at({3, 14}).attribute, 0x0F);

    // A position may be absolute, or relative to a panel or field. POP's corner is 2,10, so
    // (1,1,POP) is 3,11; Y starts at 3,12, so one row down is 4,12. N goes to the right of POP, at
    // 10 + 20 = 30. (30,75) is pulled back until the 10x2 panel fits: row 25 - 2 = 23, column 80 -
    // 10 = 70, with code 8 as a warning.
    const std::tuple<std::string, Code, Point> positions[] = {
        {"(5,6)", 0, {5, 6}},     {"(1,1,POP)", 0, {3, 11}}, {"(1,0,POP.Y)", 0, {4, 12}}, {"(N)", 0, {2, 30}},
        {"(30,75)", 8, {23, 70}}, {"(5)", 8, {0, 0}},        {"(1,1,NONE)", 8, {0, 0}},
    };
    for (const auto& [position, code, corner] : positions) {
        // POP must be back at its own place before each case, because several positions are
        // counted from it.
        request("PANDEL -S");
        request("PANWRT POP");
        EXPECT_EQ(request("PANWRT SIDE " + position), code) << position;
        EXPECT_EQ(user->shown().row_text(corner.row).find("side"), static_cast<size_t>(corner.column)) << position;
    }
}

TEST_F(Display, TheUserMovesBetweenPanelsThatAreReadTogether) {
    start(three_panels);
    request("PANWRT BACK");
    request("PANWRT POP (10,10)");
    // Enter reads both panels, so it fails on the empty required X in BACK although the y went to
    // POP. The cursor is moved to X, where the next character is typed.
    keys("y^");
    sees("Data entry required");
    keys("x").send(terminal::character_key('Q', terminal::control));
    // Ctrl+Q leads to POP, where the cursor stands behind the y: column 10 + 2 + 1. The click goes
    // to the third place of X, so X becomes "x z" with a blank between, and BACK is the panel in
    // ZPAN.
    has_cursor_at(11, 13).click({3, 14});
    keys("z^");
    EXPECT_EQ(request("PANREAD"), DWL_ENTERED);
    EXPECT_EQ(get("X") + get("Y") + get("ZPAN"), "x zyBACK");

    // The click falls on BACK, but just POP is being read, so it doesn't take the user there.
    user->click({3, 14}).press(Enter);
    request("PANREAD POP");
    EXPECT_EQ(get("ZPAN"), "POP");
}

TEST_F(Display, ChoicesAreMadeByKeysAndMouse) {
    start(R"(panel P 30x12 groups
choice LIST 1,2 6x3 texts=one,two,three initial=FIRST optional
choice A 5,2 6 group=PAIR texts=Left mnemonics=L needed
choice B 5,12 6 group=PAIR texts=Right mnemonics=R needed
choice BOXES 7,2 6x2 texts=box,other boxes
choice MENU 10,2 6x2 texts=go,void menu count=1)");
    char boxes[] = "10";
    // The boxes are bound to an array of two elements of one character, so the program's own "10"
    // means first box on, second off.
    request("VDEFARR BOXES C" + data(1, &boxes, 2, nullptr, nullptr));
    set("FIRST", "3");
    sees(" \x10three").type("2");
    sees(" \x10two\n  three").type(" ");
    sees("  two").press(Enter);
    // PAIR is needed and neither of its members is chosen yet, so Enter is refused. The mnemonic r
    // then picks the second one.
    sees("group must be selected").type("r");
    sees("  Left     \x10Right").click({7, 3}).click({8, 3});
    sees("  box\n \xFEother").click({11, 3});
    // The menu has a count of 1, so its second line can't be chosen. A click on the first line
    // ends the display without an Enter.
    sees("not available").click({10, 3});
    EXPECT_EQ(request("DISPLAY P"), DWL_ENTERED);
    // Reads as LIST 0 because its choice was taken back, PAIR 2, boxes 01 after both were switched
    // over, and MENU 1.
    EXPECT_EQ(get("LIST") + get("PAIR") + boxes + get("MENU"), "02011");
}

// View is marked unavailable, so its mnemonic brings a message and leaves the display running.
// Left then reaches Edit, which Enter picks.
TEST_F(Display, APickPlacesTheNextPopUp) {
    start(R"(panel P 40x5 cursor=BAR
|  File  Edit  View
pick BAR 0,1 20 item=0,2/4/F item=0,8/4/E item=0,14/4/V/unavailable
input X 3,2 5
panel DOWN 8x2 popup
|pulled)");
    set("ZF10", "AAB");
    user->press(function_key(10));
    has_cursor_at(3, 2).press(Up).press(function_key(10)).type("v");
    sees("not available").press(Left).press(Enter);
    EXPECT_EQ(request("DISPLAY P"), DWL_PICKED);
    // Edit is in column 8 and the bar starts in column 1, so the column in the bar is 7, on row 0.
    // The next pop-up opens on the row beneath, with its left edge under Edit.
    EXPECT_EQ(get("ZAFD") + get("ZAFC") + get("ZAFR"), "BAR70");
    request("PANWRT DOWN");
    EXPECT_EQ(user->shown().row_text(1).find("pulled"), 8u);
}

TEST_F(Display, AnAreaScrollsAndTakesChangesBack) {
    start("panel P 30x6\narea ROWS 1,2 6x3 editable up=0,12 down=0,13 left=0,14 right=0,15 more=0,2");
    // The area is shown before any array is defined under its name, so the user gets a message
    // where the rows would be.
    sees("has not defined ROWS").press(Enter);
    request("DISPLAY P");

    std::string rows = "first    second   third    fourth   fifth-row";
    int16_t top = 0;
    int16_t left = 0;
    // The string is five rows of nine characters without separators. The area shows three rows of
    // six, and top and left are the program's own variables, which the dialog updates as the user
    // scrolls.
    request("VDEFARR ROWS C" + data(9, rows.data(), 5, &top, &left));
    sees("MORE:   \x19 \x1A\n [first >\n  second\n  third").press(PageDown);
    sees("MORE:  \x18  \x1A\n [third >").press(Down).press(Down).type("FIFTH-RO");
    // Typing eight characters scrolls the window sideways until it starts at the fifth, so the
    // untouched w is in view. The click on the up mark then moves by one row, and the new text is
    // kept although its row leaves the view.
    sees(" <H-ROw ]").click({0, 12});
    sees("  nd\n  d\n <th    ]").press(Enter);
    EXPECT_EQ(request("DISPLAY P"), DWL_ENTERED);
    EXPECT_EQ(rows, "first    second   third    fourth   FIFTH-ROw");
    // The digits are top 1, left 4 and ZROW 2, the third line of the area counted from 0.
    EXPECT_EQ(concat(top, left, get("ZROW")), "142");
}

TEST_F(Display, AnAreaRoutineGetsItsRequestsInBatches) {
    start("panel P 30x4\narea A 1,2 6x2 editable exit=MINE parameters=extra batches whole keys cursor");
    std::string log;
    DWL_EXIT_ROUTINE* routine = [](const DWL_DEFINITION* definition, uint16_t operation, const char*, char* value,
                                   uint16_t* length, int16_t row, int16_t, uint16_t* result) {
        // The lambda has to convert to a plain function pointer and so can't capture the log. It
        // gets there through the storage address given in VDEFARR.
        auto& calls = *static_cast<std::string*>(definition->storage);
        // OPEN and the other notification become parentheses, so the operations of one batch stand
        // together between a pair.
        calls += operation == DWL_NOTIFY ? (value == "OPEN"sv ? "(" : ")") : concat(operation);
        const std::string answer = operation == DWL_FETCH ? concat("row ", row) : "No such word";
        // Refusing a row that starts with x holds the user there, and the text returned with the
        // refusal is the message shown. After Backspace the row no longer starts with x and can be
        // left.
        if (operation == DWL_STORE && value[0] == 'x') *result = DWL_INVALID;
        *length = static_cast<uint16_t>(answer.copy(value, answer.size()));
    };
    request("VDEFARR MINE U" + data(6, &log, 1, routine, nullptr));
    sees("[row 0 ]\n  row 1").type("x").press(Down);
    sees("No such word").press(Backspace).press(Down).press(Enter);
    EXPECT_EQ(request("DISPLAY P"), DWL_ENTERED);
    EXPECT_EQ(get("ZXTN"), "MINE extra");
    EXPECT_THAT(log, ::testing::MatchesRegex(R"(\(4\)\(118\).*\(6\).*\(2\).*\(27\).*\(5\).*)"));
}

TEST_F(Display, AnAreaEndsWhereTheRoomBehindALengthPrefixDoes) {
    start("panel P 30x3\narea ROWS 1,2 4x1 editable");
    char rows[] = "\4\0full";
    // The declared length of 6 counts the two bytes of the prefix, so four characters remain. They
    // fill the area exactly, and no mark for more text to the right appears.
    request("VDEFARR ROWS L" + data(6, &rows, 1, nullptr, nullptr));
    sees("[full]").press(Enter);
    EXPECT_EQ(request("DISPLAY P"), DWL_ENTERED);
}

TEST_F(Display, TheEndOfABatchDoesNotAskForAMissingMessageFile) {
    start("panel P 30x3\narea A 1,2 6x1 batches");
    DWL_EXIT_ROUTINE* routine = [](const DWL_DEFINITION*, uint16_t operation, const char*, char* value,
                                   uint16_t* length, int16_t, int16_t, uint16_t* result) {
        // The refusal comes at the close of the batch and names a message that no file holds. The
        // panel is still written with DWL_DONE, and ZMSG says what was not found, without a
        // question to the user.
        if (operation != DWL_NOTIFY || value != "CLOSE"sv) return;
        *length = static_cast<uint16_t>("GONE0001"sv.copy(value, DWL_VALUE_BUFFER));
        *result = DWL_INVALID;
    };
    request("VDEFARR A U" + data(6, nullptr, 1, routine, nullptr));
    keys("a^");
    EXPECT_EQ(request("PANWRT P"), DWL_DONE);
    EXPECT_EQ(get("ZMSG"), "Message GONE0001 not found.");
}

TEST_F(Display, AMessagePopsUpBesideItsFieldAndGoesWithAKey) {
    start(
        "panel P 80x24\ninput X 5,10 5\ninput Y 22,70 5\nmessages M\n|1 Exactly thirty characters here\n|2E One "
        "character more than thirty.");
    request("SETMSG M1 -P");
    // The frame is 34 wide inside: thirty characters and two blanks on either side. It hangs below
    // the field, lined up with its column 10.
    sees("]\n          \xDA" + std::string(34, '\xC4') +
         "\xBF\n          \xB3  Exactly thirty characters here  \xB3\n          \xC0");
    // The first Enter takes the message away, the second one enters the panel.
    keys("^^");
    EXPECT_EQ(request("DISPLAY P"), DWL_ENTERED);
    EXPECT_THAT(screen(), Not(HasSubstr("Exactly")));

    request("SETMSG M2 Y -P");
    user->then([](const Screen& shown) {
        // One character over thirty breaks the text into two lines, so the box is four rows high.
        // Below row 22 it would leave the screen, so it stands on rows 18 to 21, and its right
        // edge meets the field's last column, 74.
        EXPECT_EQ(shown.at({18, 39}), (Cell{'\xDA', 0x04}));
        EXPECT_EQ(shown.at({21, 74}).character, '\xD9');
    });
    // The a removes the message and is typed into Y as well.
    keys("a^");
    request("DISPLAY P");
    EXPECT_EQ(get("Y"), "a");
    EXPECT_EQ(user->beeps(), 1);
    // The first box fits to the right of the field, at column 10 + 5 = 15. In the second call no
    // side of the large rectangle has room for 4x20, so the box is laid over it.
    EXPECT_EQ(place_near({5, 10, 1, 5}, {4, 20}, {25, 80}, true), (Point{5, 15}));
    EXPECT_EQ(place_near({2, 10, 20, 60}, {4, 20}, {25, 80}, false), (Point{19, 59}));
}

TEST_F(Display, DoubleByteCharactersAreNeverSplit) {
    host::set_variable("TELLURIN_CODE_PAGE", "932");
    start("panel P 8x3\n|\x82\xA0\x82\xA0\x82\xA0\ninput X 1,5 8 upper stay\npanel POP 2x1 popup at=0,1\n|ab");
    // Three cells of X lie on the first row, so the second character doesn't fit in the last one
    // and starts on the next row, leaving a blank. The fourth finds a single cell free and beeps.
    // Two steps left reach the second character; the x, raised to X, replaces its first half and a
    // blank its other half. The trail bytes that look like small letters are not raised.
    user->type("\x83\x61\x83\x62\x83\x63\x83\x64").press(Left).press(Left).type("x").press(Enter);
    EXPECT_EQ(request("DISPLAY P"), DWL_ENTERED);
    EXPECT_EQ(get("X"), "\x83\x61 X \x83\x63");
    EXPECT_EQ(user->beeps(), 1);

    const Screen before = user->shown();
    request("PANWRT POP");
    // POP covers the second half of one character and the first half of the next. The halves left
    // over in columns 0 and 3 are shown as blanks, and deleting POP must bring the whole
    // characters back.
    EXPECT_THAT(screen(), ::testing::StartsWith(" ab \x82\xA0"));
    request("PANDEL POP -S");
    EXPECT_TRUE(user->shown() == before);
}

// An empty result means that the letters are refused for that kind of display. The same letters
// can be valid on one kind and not on another, or give different attributes, as L2 does with and
// without monochrome.
TEST(Attributes, FollowTheKindOfDisplay) {
    const std::tuple<bool, bool, std::string_view, std::optional<Attribute>> cases[] = {
        {false, false, "y/b i", 0x1E}, {false, false, "WEB", 0x87}, {false, false, "W", {}},
        {false, false, "L2", 0x02},    {false, false, "L99", 0x1C}, {false, true, "L2", 0x0F},
        {true, false, "RWH", 0xE0},    {true, false, "EB", 0x4C},   {true, false, "RH", {}},
        {true, false, "RWHVB", {}},    {true, true, "EWHB", 0xA4},
    };
    for (const auto& [extended, monochrome, letters, attribute] : cases) {
        Palette palette;
        palette.extended = extended;
        palette.monochrome = monochrome;
        palette.load_table("");
        EXPECT_EQ(palette.parse(letters), attribute) << letters;
    }
    Palette palette;
    palette.load_table("mnCO");
    // The cast makes the expected letter a number, so the texts compared are both "79 3".
    EXPECT_EQ(concat(palette.resolve({1}), ' ', palette.resolve({2})), concat(int{'O'}, " 3"));
    palette.monochrome = true;
    // The top bit and the bright bit of 0x9E survive while its colours go, giving 0x8F. 0x10 has
    // neither and becomes plain 0x07, and 0x78 passes unchanged.
    EXPECT_EQ(palette.for_terminal(0x9E), 0x8F);
    EXPECT_EQ(palette.for_terminal(0x10), 0x07);
    EXPECT_EQ(palette.for_terminal(0x78), 0x78);
}

TEST_F(Display, MountAsksForAMissingFile) {
    start();
    char name[12];
    request("VDEFINE ZFID C" + data(sizeof name, &name));
    // The script is empty at this point, so neither of these two requests may ask the user
    // anything.
    EXPECT_EQ(request("MOUNT *.DAT"), DWL_NOT_FOUND);
    EXPECT_EQ(request("MOUNT A.DAT N"), DWL_NOT_FOUND);
    // A bare Enter is no answer and the question stays; i then gives the request up with
    // DWL_INVALID.
    keys("^i^");
    EXPECT_EQ(request("MOUNT A.DAT"), DWL_INVALID);
    keys("a^");
    // The answer a asks for the program to be ended, so the reply carries an exit status.
    EXPECT_EQ(dialog->serve({}, "MOUNT A.DAT").exit_status, 0);

    keys("r^");
    // The first retry finds nothing and the question returns. While it is open, another MOUNT is
    // turned away with 18, and the files are created in time for the second retry.
    sees("A?.DAT").then([&](auto&) {
        EXPECT_EQ(request("MOUNT B.DAT"), 18);
        put("A1.DAT", "");
        put("A2.DAT", "");
    });
    keys("r^");
    EXPECT_EQ(request("MOUNT A?.DAT"), DWL_DONE);
    EXPECT_EQ(trim(screen(), "\n"), "");
    EXPECT_EQ(get("ZFID"), "A1.DAT");
    // Without a name MOUNT goes on to the next match of the last pattern, until none is left.
    EXPECT_EQ(request("MOUNT"), DWL_DONE);
    EXPECT_EQ(get("ZFID"), "A2.DAT");
    EXPECT_EQ(request("MOUNT"), DWL_NOT_FOUND);

    // A missing message file is asked for in the same way. It is created while the question is
    // open, so the retry finds it.
    user->then([](auto&) { put("LATE.MSG", "1 here now"); });
    keys("r^");
    EXPECT_EQ(request("SETMSG LATE1"), DWL_DONE);
}

}  // namespace
}  // namespace tellurin::panel
