// Requests, pools and the storage of callers.
#include <cstring>

#include "dialog_fixture.h"
#include "fpconv/number_conversion.h"
#include "host/environment.h"

namespace tellurin::panel {
namespace {

using DialogVariables = DialogTest;

TEST_F(DialogVariables, RequestsAreParsedAndRefusedByTheRules) {
    start();
    char storage[16] = {};
    // The cases share one dialog and build on each other: the second definition of ZDAY gives 8
    // only because the first succeeded. Small letters, leading blanks and the short form VG are
    // accepted. Limits are tried one step beyond: a length of 256, a name of nine letters, and a
    // request of 9 + 247 = 256 characters, in which trailing blanks count.
    const std::pair<std::string, Code> cases[] = {
        {"vdefine zday c" + data(2, &storage), 0},
        {"  vg zday shared", 0},
        {"VDEFINE ZDAY C" + data(2, &storage), 8},
        {"VGET ZTIM SHARED", 12},
        {"VGET NONE", 8},
        {"VGET ZDAY F", 20},
        {"VPUT ZDAY", 20},
        {"VPUT NONE", 8},
        {"VDELETE NONE", 8},
        {"VRESET X", 20},
        {"VDEFINE X I" + data(4, &storage), 20},
        {"VDEFINE X F" + data(6, &storage), 20},
        {"VDEFINE X U" + data(2, &storage), 20},
        {"VDEFINE X C" + data(256, &storage), 12},
        {"VDEFINE X C" + data(2), 20},
        {"VDEFINE NINELONGS C" + data(2, &storage), 20},
        {"VDEFARR X C" + data(2, &storage, 0, nullptr, nullptr), 12},
        {"VDEFARR X X" + data(2, &storage, 0, nullptr, nullptr), 20},
        {"", 20},
        {"XYZ", 20},
        {"VDEFINEXX", 20},
        {"VGET ZDAY" + std::string(247, ' '), 20},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(request(text), code) << text;
    // VG has filled two characters, and the zeros after them end the string. The refused requests
    // that followed must not have touched the storage.
    EXPECT_EQ(storage, get("ZDAY", Pool::Shared));
    EXPECT_EQ(request("VDEFINE Y C" + data(2, &storage), 0x0001), DWL_SEVERE);
    EXPECT_EQ(request("VDEFINE Y L" + data(8, &storage), DWL_TERMINATED_ELEMENTS), DWL_SEVERE);
}

TEST_F(DialogVariables, ValuesMoveBetweenThePools) {
    // The country has to be set before the start. It brings the periods in the time that is
    // matched further down.
    host::set_variable("TELLURIN_COUNTRY", "46");
    host::set_variable("X", "outer");
    start();
    char x[6];
    request("VDEFINE X C" + data(sizeof x, &x));
    EXPECT_EQ(request("VGET X ENVIRONMENT"), DWL_DONE);
    EXPECT_EQ(request("VPUT X PROFILE"), DWL_DONE);
    // Fills all six bytes without a terminating zero. The blank at the end is not part of the
    // value when it is read.
    std::memcpy(x, "again ", sizeof x);
    EXPECT_EQ(request("VPUT X"), DWL_DONE);
    // X already exists in the profile, so VPUT without a pool updates it there and leaves the
    // shared pool empty.
    EXPECT_EQ(get("X", Pool::Profile) + '|' + get("X", Pool::Shared), "again|");

    set("X", "far too long", Pool::Shared);
    // The shared value is found before the one in the profile, and six of its characters fit into
    // x.
    EXPECT_EQ(request("VGET X"), DWL_TRUNCATED);
    EXPECT_EQ(get("X"), "far to");
    // Each VDELETE removes just the nearest X: first the definition, then the shared value, then
    // the one in the profile. What shows through afterwards is the next layer.
    for (const auto left : {"far too long", "again", ""}) {
        EXPECT_EQ(request("VDELETE X"), DWL_DONE);
        EXPECT_EQ(get("X"), left);
    }
    request("VRESET S");
    EXPECT_EQ(get("ZVER"), "");
    EXPECT_THAT(get("ZTIM"), ::testing::MatchesRegex(R"([0-9]{2}\.[0-9]{2}\.[0-9]{2})"));

    Code code = DWL_DONE;
    int stored = 0;
    while (code == DWL_DONE) code = set(concat('V', stored++), std::string(255, 'x'));
    // The count includes the attempt that failed, so ten values of 255 characters found room and
    // the eleventh did not.
    EXPECT_EQ(std::pair(code, stored), std::pair(no_room, 11));
}

TEST_F(DialogVariables, StorageFollowsFormatAndConvention) {
    // Dots mark bytes that must stay untouched. 300 in one byte keeps 300 - 256 = 44, the comma.
    // 32768 exceeds two signed bytes and is refused, so reading gives the two dots, 0x2E2E or
    // 11822. For L the length includes the prefix: 5 bytes hold three characters after a prefix of
    // two bytes, but four after a prefix of one.
    const struct {
        uint16_t convention;
        char format;
        int length;
        std::string_view value;
        Code code;
        std::string_view bytes;
        std::string_view read_back;
    } cases[] = {
        {DWL_PLAIN, 'C', 4, "ab", 0, "ab  ..", "ab"},
        {DWL_PLAIN, 'B', 4, "ab", 0, "ab\0\0.."sv, "ab\0\0"sv},
        {DWL_PLAIN_TOO, 'I', 2, " -2 ", 0, "\xFE\xFF....", "-2"},
        {DWL_PLAIN, 'I', 1, "300", 0, ",.....", "44"},
        {DWL_PLAIN, 'I', 2, "32768", 20, "......", "11822"},
        {DWL_BIG_ENDIAN, 'I', 2, "258", 0, "\1\2....", "258"},
        {DWL_BIG_ENDIAN, 'L', 6, "ABC", 0, "\0\3ABC."sv, "ABC"},
        {DWL_PLAIN, 'L', 5, "ABCDEF", 16, "\3\0ABC."sv, "ABC"},
        {DWL_BYTE_PREFIXES, 'L', 5, "ABCDEF", 16, "\4ABCD.", "ABCD"},
        {DWL_PLAIN, 'F', 4, "1.5", 20, "......", ""},
    };
    start();
    for (const auto& row : cases) {
        std::string storage = "......";
        // Removes the X of the previous row. Otherwise the new definition would be refused as a
        // duplicate, and X would still point to storage that no longer exists.
        request("VRESET");
        ASSERT_EQ(request(concat("VDEFINE X ", row.format, data(row.length, storage.data())), row.convention),
                  DWL_DONE);
        EXPECT_EQ(set("X", row.value), row.code) << row.format << row.value;
        EXPECT_EQ(storage, row.bytes);
        EXPECT_EQ(get("X"), row.read_back);
    }

    std::string list = "aaa.bbb.ccc.";
    // Elements of three characters lie four bytes apart under this convention, so the names fall
    // on offsets 0, 4 and 8 and the dots are skipped.
    request("VDEFINE (A, B C) C" + data(3, list.data()), DWL_ALIGNED);
    EXPECT_EQ(get("A") + get("B") + get("C"), "aaabbbccc");
}

TEST_F(DialogVariables, ObtainAndUpdateCopyOnce) {
    start();
    std::string storage = "twelve chars  ";
    uint16_t length = 14;
    EXPECT_EQ(request("VUPDATE X SHARED" + data(&length, storage.data())), DWL_DONE);
    EXPECT_EQ(request("VUPDATE ZTIM SHARED" + data(&length, storage.data())), DWL_SEVERE);

    // The length goes in as the room available and comes back as the length of the value. X has 14
    // characters, two of them blanks at the end: BLANKS keeps them and returns 14, while the
    // default drops them and returns 12. The big-endian convention swaps the bytes of the length
    // in both directions and fills the rest with blanks instead of zeros. A refused option changes
    // neither storage nor length.
    const std::tuple<std::string, uint16_t, uint16_t, Code, std::string_view, uint16_t> cases[] = {
        {"", DWL_PLAIN, 8, 16, "twelve c........", 8},
        {"", DWL_PLAIN, 15, 0, "twelve chars\0\0\0."sv, 12},
        {"BLANKS", DWL_PLAIN, 15, 0, "twelve chars  \0."sv, 14},
        {"NOBLANKS", DWL_BIG_ENDIAN, 15 << 8, 0, "twelve chars   .", 12 << 8},
        {"", DWL_ALIGNED, 12, 0, ".twelve chars...", 12},
        {"OTHER", DWL_PLAIN, 15, 20, "................", 15},
    };
    for (const auto& [option, convention, room, code, bytes, returned] : cases) {
        storage = "................";
        length = room;
        EXPECT_EQ(request("VOBTAIN X S " + option + data(&length, storage.data()), convention), code);
        EXPECT_EQ(storage, bytes);
        EXPECT_EQ(length, returned);
    }
}

TEST_F(DialogVariables, DescriptorConventionsReachStringsThroughTheDataBase) {
    start();
    // Stands for the data segment of the caller. Requests hold offsets into it, and ask() passes
    // its start as the base.
    std::string segment(0x1000, '\0');
    const auto poke = [&](size_t at, std::string_view bytes) { segment.replace(at, bytes.size(), bytes); };
    const auto ask = [&](std::string_view text, uint16_t convention) {
        return request(text, convention, segment.data());
    };

    // The descriptors at 0x10 give a length of 3 at 0x20 and a length of 2 at 0x30. So "x" is
    // filled up to three characters, "long" is cut to "lo", and the zero after each must survive.
    poke(0x10, "\3\0\x20\0\2\0\x30\0"sv);
    EXPECT_EQ(ask("VDEFINE (A B) C \3\x10\0"sv, DWL_STRING_DESCRIPTORS), DWL_DONE);
    EXPECT_EQ(set("A", "x"), DWL_DONE);
    EXPECT_EQ(set("B", "long"), DWL_TRUNCATED);
    EXPECT_EQ(segment.substr(0x20, 4) + segment.substr(0x30, 3), "x  \0lo\0"s);

    // The interpreter has ZNAME$ and COUNT%, and ten bytes of string space.
    poke(856, "\0\4\x13\4"sv);
    poke(0x400, "\3ZN\3\xC1\xCD\xC5\0\0\0\2CO\3\xD5\xCE\xD4\7\0"sv);
    // These two words, 0x080A and 0x0800, bound the free string space, which is used from the top
    // down. The six characters of "hello!" go to 0x0805 up to 0x080A. Four bytes remain, so the
    // same request has no room the second time.
    poke(0x32F, "\x0A\x08");
    poke(0x35C, "\0\x08"sv);
    set("ZNAME", "hello!", Pool::Shared);
    EXPECT_EQ(ask("VGET ZNAME", DWL_INTERPRETER), DWL_DONE);
    EXPECT_EQ(segment.substr(0x407, 3) + segment.substr(0x805, 6), "\6\5\x08hello!");
    EXPECT_EQ(ask("VGET ZNAME", DWL_INTERPRETER), no_room);
    EXPECT_EQ(ask("VPUT COUNT%", DWL_INTERPRETER), DWL_DONE);
    EXPECT_EQ(get("COUNT%"), "7");
    // The type sign belongs to the name, so COUNT without it is a different variable.
    EXPECT_EQ(ask("VPUT COUNT", DWL_INTERPRETER), DWL_NOT_FOUND);
}

TEST_F(DialogVariables, AnArrayIsSeenThroughItsWindow) {
    start();
    // Each element has four characters and a zero. The definition counts only three elements, so
    // "mnop" lies outside and shows whether a store goes too far.
    std::string rows = "abcd\0efgh\0ijkl\0mnop"s;
    int16_t top = 1;
    int16_t left = 1;
    request("VDEFARR A C" + data(4, rows.data(), 3, &top, &left), DWL_TERMINATED_ELEMENTS);
    // Row and column count from the window, not from the array. With top and left at 1, row 1 and
    // column 0 mean element 2 from its second character, and a width of 2 yields "jk" from "ijkl".
    const auto transfer = [&](uint16_t operation, int16_t row, int16_t column, std::string value = "") {
        return TRANSFER_DEFINED_VARIABLE(*dialog->variables.definition_for("A"),
                                         {operation, "A", value, 2, row, column}, {});
    };
    EXPECT_EQ(transfer(DWL_FETCH, 1, 0).text, "jk");
    EXPECT_EQ(transfer(DWL_FETCH, 2, 0).code, DWL_WARNING) << "an index equal to the count is outside";
    EXPECT_EQ(transfer(DWL_STORE, 2, 0, "XY").code, DWL_WARNING);
    EXPECT_EQ(transfer(DWL_STORE, 0, 0, "XY").code, DWL_DONE);
    EXPECT_EQ(rows, "abcd\0eXYh\0ijkl\0mnop"s);
    EXPECT_EQ(transfer(DWL_SCROLL_STATE, 2, 2).text, "\1\0\1\0\2\0\2\0\xB0\0"s);
    // Scrolling stops at the edges: 1 + 9 becomes 2, the last of three elements, and 1 - 9 becomes
    // 0. The result goes directly into the caller's top and left.
    transfer(DWL_SCROLL, 9, -9);
    EXPECT_EQ(std::pair(int{top}, int{left}), std::pair(2, 0));
    EXPECT_EQ(dialog->variables.GET_VARIABLE_VALUE("A").code, is_an_array);
}

TEST_F(DialogVariables, TheDefaultExitServesWhatItKnowsAndMayNestRequestsToALimit) {
    start();
    std::function<void(uint16_t, std::string_view, char*, uint16_t*, uint16_t*)> serve;
    // A lambda without captures can serve as a plain function pointer. It finds the function of
    // the test through address_2, where VDEFARR has put the address of serve. That is why serve
    // may be assigned later, but must not move or end before the last request.
    DWL_EXIT_ROUTINE* routine = [](const DWL_DEFINITION* definition, uint16_t operation, const char* name, char* value,
                                   uint16_t* length, int16_t, int16_t, uint16_t* result) {
        (*static_cast<decltype(serve)*>(definition->address_2))(operation, name, value, length, result);
    };
    ASSERT_EQ(request("VDEFARR * U" + data(0, nullptr, 0, routine, &serve)), DWL_DONE);

    std::string kept = "old";
    std::string asked;
    Code innermost = DWL_DONE;
    // Logs each call as name and operation, 1 for a fetch and 2 for a store. Any name but MINE is
    // answered with not found, and the dialog then looks in its own pools, as ZVER shows.
    serve = [&](uint16_t operation, std::string_view name, char* value, uint16_t* length, uint16_t* result) {
        asked += concat(name, operation, ' ');
        // The request comes back to this function and nests one level deeper each time, until the
        // dialog refuses it. The maximum keeps that refusal while the outer levels return with
        // codes of their own.
        if (name == "DEEP") innermost = std::max(innermost, request("VPUT DEEP"));
        if (name != "MINE") return void(*result = DWL_NOT_FOUND);
        // The value has no terminating zero to rely on, so its length comes from the argument.
        if (operation == DWL_STORE) kept.assign(value, *length);
        *length = static_cast<uint16_t>(kept.copy(value, DWL_VALUE_BUFFER));
    };
    EXPECT_EQ(get("MINE"), "old");
    EXPECT_EQ(get("ZVER"), "2.1");
    EXPECT_EQ(std::exchange(asked, ""), "MINE1 ZVER1 ") << "a read asks once";
    set("MINE", "new");
    EXPECT_EQ(kept, "new");
    EXPECT_EQ(std::exchange(asked, ""), "MINE1 MINE2 ") << "a store finds the name by reading it";
    request("VPUT DEEP");
    EXPECT_EQ(innermost, DWL_TOO_DEEP);
}

using NumberConversion = Sandbox;

TEST_F(NumberConversion, GoesBothWaysAndRefusesWhatDoesNotFit) {
    // Packed digits take half a byte each and the sign the last half: -12.34 with four digits
    // becomes 01 23 4D, with a zero in front to fill the byte, and 0.05 with three digits becomes
    // 00 5C.
    const std::tuple<std::string, std::string_view, std::string_view, int> cases[] = {
        {"I4", "-1.50", "\0\0\xC0\xBF"sv, 0}, {"I8", "2.00", "\0\0\0\0\0\0\0\x40"sv, 0},
        {"M4", "-1.50", "\0\0\xC0\x81"sv, 0}, {"M8", "0.25", "\0\0\0\0\0\0\0\x7F"sv, 0},
        {"M4", "0.00", "\0\0\0\0"sv, 0},      {"P", "-12.34", "\x01\x23\x4D", 4},
        {"P", "0.05", "\0\x5C"sv, 3},
    };
    for (const auto& [kind, text, bytes, digits] : cases) {
        // The letter A stands for the text. Its place in the first argument gives the direction:
        // in front, text becomes a number, and behind, a number becomes text.
        EXPECT_EQ(convert_number('A' + kind, text, 2, digits), bytes) << text;
        EXPECT_EQ(convert_number(kind + 'A', bytes, 2, digits), text);
    }
    // 123.45 has five digits where four are allowed, and 1.234 has more than two decimals. The
    // rest are not plain decimal numbers.
    for (const auto text : {"123.45", "1.234", "1e3", "-", "."})
        EXPECT_EQ(convert_number("AP", text, 2, 4), std::nullopt) << text;
    // Forty nines exceed the largest value that four bytes can hold, about 3.4e38.
    EXPECT_EQ(convert_number("AI4", std::string(40, '9'), 2, 0), std::nullopt);
    // A and B are no decimal digits, so the packed bytes are refused rather than converted to
    // something arbitrary.
    EXPECT_EQ(convert_number("PA", "\xAB\x1C", 2, 3), std::nullopt);
}

}  // namespace
}  // namespace tellurin::panel
