// Panel, library, profile, configuration and message files, sound and damaged.
#include "host/files.h"
#include "dialog_fixture.h"
#include "formats/panel_library.h"
#include "host/environment.h"
#include "panel/byte_reader.h"

namespace tellurin::panel {
namespace {

using PanelFiles = DialogTest;

/// 3 rows of 10 columns at 2,5 with an output field and a checked input field. The builder had no hand in it.
const std::string hand_made =
    "\xA2\x01\0\0                        "
    "\x09\x02\x67\0\0\0\0\0\x12\0\x2D\0\x2D\0\x2D\0\x2D\0\x05\x02 \0\0\0\0\0\0\0\0\0"
    "\0\x01Hi\0\x82-\x0B\0\x80\x1E!\0\x81x\x03\0\x83\x02\x01\x09\0\x82?\0\0\xFF"
    "OUT\0\0\0\0\0\x06\x01\x09\x01\x50 \x80\0\0\0"
    "IN\0\0\0\0\0\0\x01\x02\x03\x02\x02 \xC0\x02\x40\0\x09\0\x04\x07\0\x01\0\x0A\0"s;

// One description with many kinds of statement in it, so that the tests which damage or move the
// built ALL.PAN touch as many parts of the format as possible. The area ROWS takes 8 characters in
// 2 rows, which is why the damage test defines ROWS with elements of 8 characters.
constexpr std::string_view everything = R"(
panel ALL 40x12 popup frame groups keys cursor=BAR command=ZCMD messages=MSG timeout=9 highlight=WBEC help=ALL
|Text
output MSG 10,1 30
input ZCMD 1,8 10
input N 2,1 50 range=1..5 values=1,2 show=1:a store=a:1 help=ALL long
area ROWS 4,1 8x2 editable up=4,10 down=5,10 more=4,12
choice PICK 6,2 6x2 mnemonics=AB texts=A,B initial=N needed
pick BAR 8,1 12 item=8,1/4/Y item=8,7/4/N
switch N ROWS
when N 1 set ZSEL &N
)";

// Keys are queued before the request, and DISPLAY then consumes them. The 11 is refused with a
// message, the Backspace shortens it to 1, and the second Enter gets through, so IN ends as "1".
TEST_F(PanelFiles, HandMadeBytesLoadAndWork) {
    start();
    put("HAND.PAN", hand_made);
    set("OUT", "value");
    user->type("11").press(KeyCode::Enter);
    sees("Input value not within specified limits.").press(KeyCode::Backspace).press(KeyCode::Enter);
    EXPECT_EQ(request("DISPLAY HAND"), DWL_ENTERED);
    EXPECT_EQ(get("IN"), "1");

    const Screen& shown = user->shown();
    // The panel starts at row 2, column 5, hence the two empty lines and five blanks. The value of
    // OUT starts at column 11, and the last of the ten panel columns is 14, so only "valu" of
    // "value" is visible. The attributes below belong to cells of this picture: 3,8 is the "!",
    // 3,9 the "x" and 3,11 the "v".
    EXPECT_THAT(screen(), ::testing::StartsWith("\n\n     Hi--------\n     ---!x valu\n      1\n"));
    EXPECT_EQ(shown.at({2, 5}).attribute, 0x02);
    EXPECT_EQ(shown.at({3, 8}).attribute, 0x1E);
    EXPECT_EQ(shown.at({3, 9}).attribute, 0x04);
    EXPECT_EQ(shown.at({3, 11}).attribute, 0x1C) << "a code beyond the table takes its last entry";
}

TEST_F(PanelFiles, EachKindOfDamageHasItsCode) {
    // Each call works on a fresh copy, so a case has exactly one wrong byte and the expected code
    // can be traced to it.
    const auto changed = [](size_t at, char byte) { return std::string(hand_made).replace(at, 1, 1, byte); };
    // Offsets in the field part count from here, so they stay right if the packed text and
    // attributes before it change length.
    const size_t body = hand_made.find("OUT");
    // The two cuts differ only in how far the bytes reach. The first 61 end with the "H" of "Hi",
    // in the middle of the text, and give ImageCut. The cut just after the first "x" comes late
    // enough to be reported as AttributeCut instead.
    const std::pair<std::string, LoadError> cases[] = {
        {changed(0, '\xA4'), LoadError::Unusable},
        {changed(30, '\x68'), LoadError::Unusable},
        {changed(36, '\x11'), LoadError::Unusable},
        {hand_made.substr(0, 61), LoadError::ImageCut},
        {hand_made.substr(0, hand_made.find('x') + 1), LoadError::AttributeCut},
        {changed(59, '\x84'), LoadError::BadFormat},
        {changed(hand_made.find('\x83') + 1, 3), LoadError::BadFormat},
        {changed(body + 10, 10), LoadError::BadFormat},
        {changed(body + 39, 2), LoadError::BadFormat},
    };
    for (const auto& [file, error] : cases)
        EXPECT_TRUE(decode_panel(file).failed_with(error)) << &file - &cases[0].first;
}

TEST_F(PanelFiles, NoDamageCrashesOrHangsADisplay) {
    start();
    // The array and its scroll position are handed over by address, so both must live as long as
    // the displays below.
    char rows[3][8] = {"one", "two", "three"};
    int16_t top = 0;
    request("VDEFARR ROWS C" + data(8, &rows, 3, &top, nullptr));
    const std::string sound = build_files(everything).at("ALL.PAN");
    std::string image(sizeof(ProgramImageHead), '\0');
    // The head takes the name at offset 0 and the size at offset 12, and the panel follows it
    // directly. The first two bytes that data() returns come before the value itself and are
    // dropped. Once the address of the image is in ZDPA, the string must not grow, since a
    // reallocation would leave that address dangling.
    image.replace(0, 7, "ALL.PAN").replace(12, 2, data(sound.size()).substr(2)) += sound;
    set("ZDPA", data(image.data()).substr(2));
    ASSERT_EQ(request("LIBRARY M"), DWL_DONE);

    // Every position gets two trials: the file cut off there, which must fail to decode, and the
    // file with that byte changed, which is displayed straight from the memory registered above.
    for (size_t at = 0; at < sound.size(); ++at) {
        EXPECT_FALSE(decode_panel(sound.substr(0, at)));
        char& byte = image[sizeof(ProgramImageHead) + at];
        // Every third byte becomes 0xFF. The others have one of their bits 0 to 6 flipped: at
        // offset 8, 8 % 7 is 1, so the byte is combined with 2. Shift binds tighter than exclusive
        // or, so no parentheses are needed.
        byte = at % 3 == 0 ? '\xFF' : static_cast<char>(sound[at] ^ 1 << at % 7);
        user->press(KeyCode::Tab).press(KeyCode::Up).click({6, 3}).press(KeyCode::Enter);
        // The code is not checked, because a changed byte may still leave a usable panel. The test
        // only demands that the request comes back.
        request("DISPLAY ALL");
        // A panel that does not load leaves its keys unused. They must not reach the display of
        // the next round.
        user->forget_script();
        // Without this the damage would pile up, and later rounds would mostly fail at the first
        // bad byte.
        byte = sound[at];
    }
}

TEST_F(PanelFiles, APanelIsTheSameFromEverySource) {
    const Files files = build_files(everything);
    const std::string& panel = files.at("ALL.PAN");
    Files members = files;
    // Adds AA.PAN to AL.PAN beside the wanted member. AL.PAN lacks just one letter of ALL.PAN, so
    // a search that compares loosely would return "other", which is no panel.
    for (char letter = 'A'; letter < 'M'; ++letter) members[concat('A', letter, ".PAN")] = "other";
    // The name is in small letters on purpose: the request for ALL must find it all the same.
    const std::string image =
        concat(stored_form(ProgramImageHead{Text<12>::padded("all.pan"), static_cast<uint16_t>(panel.size())}), panel);

    const std::function<void()> sources[] = {
        [&] {
            put("PANELS\\ALL.PAN", panel);
            host::set_variable("DWLPAN", "C:\\PANELS\\");
        },
        [&] {
            put("MY.LIB", build_library(members));
            EXPECT_EQ(request("LIBRARY G MY.LIB"), 0);
        },
        [&] {
            put("X\\ALL.PAN", panel);
            EXPECT_EQ(request("LIBRARY L X\\ALL.PAN"), 0);
            // Emptying the file after the request shows that LIBRARY L has already taken its
            // contents into memory. If the panel were read again later, PANWRT would find nothing.
            put("X\\ALL.PAN", "");
        },
        [&] {
            set("ZDPA", data(image.data()).substr(2));
            EXPECT_EQ(request("LIBRARY M"), 0);
        },
    };
    std::optional<Screen> first;
    for (const auto& provide : sources) {
        // Files of the previous source have to go first, or they could serve this round as well.
        // The PANWRT that must fail before provide() confirms that nothing is left over.
        clear_drive();
        start("config T\nZPRE 1");
        EXPECT_EQ(request("PANWRT ALL"), DWL_SEVERE);
        provide();
        EXPECT_EQ(request("PANWRT ALL"), DWL_DONE);
        // The first source sets the standard, and the rest must give the same screen, cell by
        // cell.
        if (!first) first = user->shown();
        EXPECT_TRUE(user->shown() == *first) << screen();
    }
}

TEST_F(PanelFiles, LibraryOptionsReportWhatHappened) {
    start("config T\nZPRE 1");
    put("A.LIB", build_library({{"M.MSG", "1 from A"}}));
    put("B.LIB", build_library({{"M.MSG", "1 from B"}, {"N.MSG", "1 only B"}}));
    put("D\\BIG.MSG", "1 big\n" + std::string(1024, ' '));
    // The steps depend on their order: A.LIB gives 15 only because the line before has opened it.
    // BIG.MSG has 6 + 1024 = 1030 bytes, and its code 4 is no refusal, since BIG1 is found below.
    const std::pair<std::string_view, Code> steps[] = {
        {"LIBRARY G A.LIB,B.LIB", 0}, {"LIBRARY G A.LIB", 15},   {"LIBRARY G NONE.LIB", 8}, {"LIBRARY G", 8},
        {"LIBRARY L D\\BIG.MSG", 4},  {"LIBRARY L NONE.PAN", 8}, {"LIBRARY M", 18},         {"LIBRARY X", 20},
    };
    for (const auto& [text, code] : steps) EXPECT_EQ(request(text), code) << text;

    // The comma drops the code of SETMSG and returns the text it left in ZMSG.
    const auto text_of = [&](std::string_view id) { return request(concat("SETMSG ", id)), get("ZMSG"); };
    EXPECT_EQ(text_of("BIG1"), "big");
    EXPECT_EQ(text_of("M1"), "from A");
    EXPECT_EQ(text_of("N1"), "only B");
    EXPECT_EQ(text_of("M1"), "from B") << "the library that was used last comes first";
    // The missing NONE.LIB determines the code, yet B.LIB after it is still closed: M1 comes from
    // A.LIB again although B.LIB was used last.
    EXPECT_EQ(request("LIBRARY D NONE.LIB,B.LIB"), DWL_NOT_FOUND);
    EXPECT_EQ(text_of("M1"), "from A");
}

TEST(LibraryFiles, ChainsAreChecked) {
    const std::string contents(300, 'x');
    const std::string sound = build_library({{"A.PAN", contents}});
    // The entry holds the name, padded to 16 bytes, and at offset 48 the position of the first
    // block, 0x70 or 112.
    EXPECT_EQ(sound.substr(32, 20), "A.PAN\0\0\0\0\0\0\0\0\0\0\0\x70\0\0\0"s);
    // A block starts with the position of the next one, here 0xE0 or 224, and the count of its
    // contents, 0x5E or 94. The contents begin at 130, so a block is 18 + 94 = 112 bytes long, and
    // 300 characters need four blocks (3 * 94 + 18).
    EXPECT_EQ(sound.substr(112, 6) + sound.substr(129, 2), "\xE0\0\0\0\x5E\0\0x"s);
    EXPECT_EQ(LibraryFile::decode(sound)->read("A.PAN"), contents);

    const auto changed = [&](size_t at, std::string_view bytes) {
        return std::string(sound).replace(at, bytes.size(), bytes);
    };
    EXPECT_FALSE(LibraryFile::decode(changed(0, "\xFF\xFF")));
    // Sends the chain from offset 0 to the block at 112, and lets that block name itself as its
    // successor. The decoder has to notice the circle instead of following it forever.
    EXPECT_FALSE(LibraryFile::decode(changed(0, "\x70").replace(112, 1, "\x70")));
    // In order: the second block leads back to the first, a block claims 95 bytes where 94 fit,
    // the entry points to 0x10070 beyond the end, and the file stops before the last block. The
    // library itself still decodes, and only reading the member fails.
    for (const auto& damaged :
         {changed(224, "\x70\0"sv), changed(116, "\x5F"), changed(50, "\x01"), sound.substr(0, 440)}) {
        EXPECT_EQ(LibraryFile::decode(damaged)->read("A.PAN"), std::nullopt);
    }
}

TEST_F(PanelFiles, AProfileSurvivesWritingAndReading) {
    start();
    EXPECT_EQ(request("PROWRT"), DWL_DONE);
    // Writing an empty profile succeeds without making a file.
    EXPECT_FALSE(host::exists("DWLD.PRO"));
    set("A", "1", Pool::Profile);
    set("LONG", std::string(511, 'x'), Pool::Profile);
    const auto pool = dialog->variables.profile();
    EXPECT_EQ(request("PROWRT"), DWL_DONE);
    // A record is the byte 1, a name of eight bytes, a length with the low byte first, and the
    // value. 511 is 0x01FF and appears as \xFF\1. In \0001 the octal escape ends after three
    // digits, so it is a zero byte followed by the character 1.
    EXPECT_THAT(contents("DWLD.PRO"), ::testing::StartsWith("\1A\0\0\0\0\0\0\0\1\0001\1LONG\0\0\0\0\xFF\1x"s));
    EXPECT_TRUE(host::file_info("DWLD.PRO")->owner_only);
    request("VRESET P");
    EXPECT_EQ(request("PROREAD"), DWL_DONE);
    EXPECT_EQ(dialog->variables.profile(), pool);

    put("P\\OTHER.PRO", encode_pool_file(std::vector<NamedValue>{{"A", "2"}, {"B", "3"}}));
    // With -M the file is merged: A is replaced, B is added and LONG stays. DWLD.PRO remains the
    // file in use, as the next request shows.
    EXPECT_EQ(request("PROREAD -M P\\OTHER"), DWL_DONE);
    EXPECT_EQ(get("A") + get("B") + get("LONG").substr(510), "23x");
    // With -W the current profile is first written to DWLD.PRO, which is how B gets there. Then
    // OTHER replaces it entirely, so LONG is gone, and finish() saves to OTHER.PRO.
    EXPECT_EQ(request("PROREAD -W P\\OTHER"), DWL_DONE);
    EXPECT_THAT(contents("DWLD.PRO"), HasSubstr("\1B"));
    EXPECT_EQ(get("LONG"), "");
    set("B", "4");
    EXPECT_EQ(dialog->finish(0), 0);
    EXPECT_TRUE(contents("P\\OTHER.PRO").ends_with('4'));
}

TEST_F(PanelFiles, ADamagedProfileChangesNothingAndIsNotOverwritten) {
    const std::string sound = encode_pool_file(std::vector<NamedValue>{{"A", "new"}, {"B", "more"}});
    const std::string too_long = encode_pool_file(std::vector<NamedValue>{{"A", std::string(512, 'x')}});
    // The records take 14 and 15 bytes, so the cut at 20 falls into the name B and the cut at 27
    // into the value "more". The third file has a stray byte where a record would begin, and the
    // fourth a value one character above the limit of 511. In the first three the record of A is
    // whole, so "old" below proves that nothing is applied until the entire file has been read.
    for (const std::string& damaged : {sound.substr(0, 20), sound.substr(0, 27), sound + '\2', too_long}) {
        clear_drive();
        start();
        put("BAD.PRO", damaged);
        set("A", "old", Pool::Profile);
        EXPECT_EQ(request("PROREAD BAD"), DWL_SEVERE);
        EXPECT_EQ(request("PROREAD NONE"), DWL_NOT_FOUND);
        EXPECT_EQ(get("A") + dialog->application, "oldDWLD");

        EXPECT_EQ(dialog.emplace(user).run("/A:BAD"), 1);
        EXPECT_THAT(dialog->message.text, HasSubstr("BAD.PRO is damaged"));
        // Ending the dialog normally saves the profile, but here that would destroy what is left
        // of the damaged file.
        EXPECT_EQ(contents("BAD.PRO"), damaged);
    }
}

TEST_F(PanelFiles, TheStartSaysWhatIsWrong) {
    install("config NUMBER\nZVPL lots\nconfig LARGE\nZVPL 20\nZPRE 10\nZPRE 10");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/A:PAY.X", "must have no period"}, {"MENU", "needs a type"},   {"/A:PAY MENU", "needs a type"},
        {"NONE.CNF", "Error opening"},       {"NUMBER.CNF", "Bad data"}, {"LARGE.CNF", "exceed 64K"},
    };
    for (const auto& [line, complaint] : cases) {
        EXPECT_FALSE(dialog.emplace(user).start(line));
        EXPECT_THAT(dialog->message.text, HasSubstr(complaint)) << line;
    }
}

TEST_F(PanelFiles, CommandLineConfigurationAndProfileDecideTheStart) {
    install("config MY\nZPRO CONF\nZRUN CONF.PAN\nZVPL 1\nZPNL 4\nZSPN 20\nZPTB 12\nZNA3 named\nZVAL Y\nOTHER x");
    ASSERT_TRUE(dialog.emplace(user).start("my.cnf /a:pay menu.pan x y"));
    const Settings& settings = dialog->settings;
    // The command line wins over the configuration here: /a:pay and menu.pan are used although
    // ZPRO and ZRUN name others. Its text arrives in capitals.
    EXPECT_EQ(concat(dialog->application, ' ', get("ZSEL"), ' ', get("ZNA3"), get("ZVAL"), get("ZVER")),
              "PAY MENU.PAN X Y namedY2.1");
    EXPECT_EQ(
        concat(settings.pool_heap, ' ', settings.panel_buffer, ' ', settings.dialog_levels, ' ', settings.panel_table),
        "3072 4154 20 12");

    ASSERT_TRUE(dialog.emplace(user).start("MY.CNF"));
    EXPECT_EQ(get("ZSEL"), "CONF.PAN");
    put("CONF.PRO", encode_pool_file(std::vector<NamedValue>{{"ZRUN", "KEPT.PAN"}}));
    // The configuration's ZPRO makes CONF.PRO the profile, and the ZRUN kept there wins even over
    // the selection on the command line.
    ASSERT_TRUE(dialog.emplace(user).start("MY.CNF MENU.PAN"));
    EXPECT_EQ(get("ZSEL"), "KEPT.PAN");
}

TEST_F(PanelFiles, MessagesAreFoundAndFilledIn) {
    put("DWLM.MSG", "0022 &Z\r\n");
    start("messages APP\n|0001E Value &var. wrong\n|  0002 &NONE. && &1 &TOOLONGNAME\n|0005WText");
    set("VAR", "12");
    set("Z", "free text");
    // The period after &var ends the name and is dropped. An unknown variable keeps its name, &&
    // becomes one &, and &1 and the overlong name stay as written. In 0005WText the character
    // after the type letter counts as the separator, whatever it is, so "ext" remains.
    const std::tuple<std::string, Code, std::string_view> cases[] = {
        {"app0001", 0, "Value 12 wrong"},
        {"APP0002E", 0, "&NONE & &1 &TOOLONGNAME"},
        {"APP0005", 0, "ext"},
        {"DWLD0022", 0, "free text"},
        {"APP0009", 12, "Message APP0009 not found."},
        {"DWLD0100Q", 12, ""},
        {"APP0001 -X", 12, ""},
        {"APP0001 FIELD X", 12, "Value 12 wrong"},
        {"137", 12, "The variable ZOSM must name the file of a message without a prefix."},
    };
    for (const auto& [parameters, code, text] : cases) {
        EXPECT_EQ(request("SETMSG " + parameters), code) << parameters;
        EXPECT_EQ(get("ZMSG"), text);
    }
    request("SETMSG APP0001");
    // The literal is split because C is a hexadecimal digit, and \xFFC would be read as a single
    // escape. COND leaves the message already set in place and answers with a warning.
    EXPECT_EQ(request("SETMSG APP0005 \xFF"
                      "COND"),
              DWL_WARNING);
    EXPECT_EQ(get("ZMSG"), "Value 12 wrong");
}

TEST(PanelBuilder, NamesTheLineOfAMistake) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"panel A 10x2\n\ninput X 1,8 5", "line 3: this reaches beyond the panel"},
        {"panel A 10x2 popop", "line 1: \"popop\" means nothing here"},
        {"panel A 10x2\ninput X 1 5", "line 2: \"1\" is not a position"},
        {"library L A.PAN", "line 1: A.PAN has not been made yet"},
    };
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { build_files(mistake.first); },
                    ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(mistake.second)));
    }
}

}  // namespace
}  // namespace tellurin::panel
