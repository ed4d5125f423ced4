/*
 * Checks the C-style calls for comparing and converting fields, validating character classes,
 * showing and logging messages, and buffered file access. The first three suites are aliases of
 * one fixture class, which only gives their tests separate names. Tests that depend on a code
 * page, lead bytes or delimiters set them before the calls that use them. The file tests have a
 * fixture of their own, whose helpers share one open file and one error code.
 */
#include <tellurin/cfgkit.h>

#include <numeric>

#include "cfgutil/character_classes.h"
#include "cfgutil/conversions.h"
#include "cfgutil/message_display.h"
#include "fixture.h"
#include "probe/service.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

using Fields = CfgutilTest;
using MessageDisplay = CfgutilTest;
using CharacterClasses = CfgutilTest;

TEST_F(Fields, CompareByUnsignedBytesWithOrWithoutCase) {
    // The last argument is 0 to ignore case and 1 to respect it. Ignoring case, "c" is below "d",
    // hence -1; in the next line "a" (0x61) is above "A" (0x41), hence 1.
    EXPECT_EQ(COMPARE_FIELD("abc", "ABD", 3, 0), -1);
    EXPECT_EQ(COMPARE_FIELD("abc", "ABC", 3, 1), 1);
    EXPECT_EQ(COMPARE_FIELD("a\0b", "A\0C", 3, 0), -1);
    EXPECT_EQ(COMPARE_FIELD("\xF0", "A", 1, 1), 1);
    EXPECT_EQ(COMPARE_FIELD("\x84\xA0", "\x8E\xB5", 2, 0), 0) << "accented letters of code page 850";
    EXPECT_EQ(COMPARE_STRING("AB", "abc", 0), -1);
    EXPECT_EQ(COMPARE_STRING("ABC", "AB", 1), 1);
    // The fields differ only at index 280, beyond what a one-byte length could reach. The result
    // is -1 because "B" counts as "b"; compared exactly, "a" would be the greater.
    const std::string long_field(300, 'a');
    std::string later_difference = long_field;
    later_difference[280] = 'B';
    EXPECT_EQ(COMPARE_FIELD(long_field.data(), later_difference.data(), 300, 0), -1) << "no length is too long";
}

TEST_F(Fields, NeverSplitADoubleByteCharacter) {
    host::set_variable("TELLURIN_CODE_PAGE", "932");
    // The characters are "a", 82 61, 83 5C, a backslash, 81 20 and a blank. So the first real
    // backslash is at 5, upper-casing must spare the 61 at index 2, and only the last blank is
    // padding, since the one before it is a trail byte.
    char text[] = "a\x82\x61\x83\\\\\x81  ";
    EXPECT_EQ(SCAN_STRING(text, '\\'), text + 5);
    UPPER_CASE_STRING(text);
    MAKE_ASCII_FIELD_STRING(text, 9, text);
    EXPECT_STREQ(text, "A\x82\x61\x83\\\\\x81 ");
    EXPECT_NE(COMPARE_STRING("\x82\x61", "\x82\x41", 0), 0);
}

TEST_F(Fields, KnowEveryRangeOfLeadBytes) {
    // Both ends of a range belong to it: 0x85 and 0x89 are lead bytes, and 0x83, between two
    // ranges, is not.
    host::set_variable("TELLURIN_LEAD_BYTES", "81-82,84-85,88-89");
    for (const uint8_t byte : {0x81, 0x85, 0x88, 0x89}) EXPECT_EQ(ISDBCSCHAR(byte), 1) << hex(byte);
    for (const uint8_t byte : {0x80, 0x83, 0x8A}) EXPECT_EQ(ISDBCSCHAR(byte), 0) << hex(byte);
}

TEST_F(Fields, BecomeTexts) {
    // Trailing blanks are cut only at the end of the field. In the last case a null ends the text
    // first, so the blank before it stays. The buffer has nine bytes for eight characters and the
    // null.
    const std::pair<std::string, std::string> cases[] = {
        {"A B     ", "A B"}, {"ABCDEFGH", "ABCDEFGH"}, {"        ", ""}, {"AB \0X   "s, "AB "}};
    for (const auto& [field, text] : cases) {
        char buffer[9];
        MAKE_ASCII_FIELD_STRING(field.data(), 8, buffer);
        EXPECT_EQ(buffer, text);
    }
}

TEST_F(Fields, NumbersDoNotWrap) {
    // An empty text is 0, and -1 marks whatever is not a plain number, signs and blanks included.
    // 4294967297 would be 1 if it wrapped.
    const std::pair<std::string, int32_t> decimals[] = {{"", 0},    {"0405", 405}, {"12a", -1},       {"-1", -1},
                                                        {"+1", -1}, {"1 ", -1},    {"4294967297", -1}};
    for (auto [text, value] : decimals) EXPECT_EQ(ASCII_TO_LONG_STRING(text.data()), value) << text;
    // The hex text is turned to upper case in place, so it has to be a writable array. The twelve
    // bytes of the result hold "-2147483648", eleven characters, and its null.
    char hex_text[] = "7fffffff", too_long[] = "100000001", text[12];
    EXPECT_EQ(ASCII_TO_HEX_LONG_STRING(hex_text), INT32_MAX);
    EXPECT_STREQ(hex_text, "7FFFFFFF");
    EXPECT_EQ(ASCII_TO_HEX_LONG_STRING(too_long), -1);
    LONG_TO_ASCII_STRING(INT32_MIN, text);
    EXPECT_STREQ(text, "-2147483648");

    uint8_t bytes[2];
    // An odd number of digits is filled up on the right: "aBC" becomes AB C0.
    ASCII_TO_HEX_STRING(bytes, "aBC");
    HEX_TO_ASCII_STRING(bytes, text, 2);
    EXPECT_STREQ(text, "ABC0");
    EXPECT_TRUE(ASCII_TO_HEX_CHAR('G') & 0x80);
}

TEST_F(Fields, EbcdicLosesNoByte) {
    EXPECT_EQ(in_ebcdic(Text<7>::padded("Az9#[^")).view(), "\xC1\xA9\xF9\x7B\xAD\x5F\x40");
    // With all 256 values going there and back unchanged, no two bytes can share a code.
    Bytes<256> all;
    std::iota(all.begin(), all.end(), 0);
    auto field = all;
    ASCII_TO_EBCDIC_FIELD(field.data(), 256);
    EBCDIC_TO_ASCII_FIELD(field.data(), 256);
    EXPECT_EQ(field, all);
}

TEST_F(CharacterClasses, RefuseAtTheFirstBadPosition) {
    // The last column is the position, counted from 1, of the character that is refused, or 0 when
    // the text is accepted. "a\tb" fails at the tab, position 2. A text that ends too early fails
    // at its last character: "X'1F" lacks the closing quote and gives 4.
    const struct {
        uint16_t word;
        std::string text;
        uint16_t refused;
    } cases[] = {
        {0x300, "a\tb", 2},
        {0x303, "X'1F'", 0},
        {0x303, "X'1F", 4},
        {0x303, "X'''", 3},
        {0x3C8, "400012345678", 0},
        {0x3C8, "800012345678", 1},
        {0x3C8, "4000123456789", 13},
        {0x308, "40001", 0},
        {0x308, "400012345678901", 15},
        {0x309, "a/b*c'", 0},
        {0x309, "ab//c", 3},
        {0x309, "a b", 2},
        {0x309, "x'41'", 1},
        {0x30F, "@A", 1},
        {0x30B, "A.B", 2},
        {0x30A, ",a (b; c", 0},
        {0x30A, "(a", 1},
        {0x30A, "a)", 2},
        {0x30A, "   ", 0},
        {0x30A, "  a", 3},
        {0x30A, "a/*", 2},
        {0x3D8, "4?*", 3},
        {0x318, "4?*", 0},
        {0x311, "A", 1},
        {0x200, "1A", 1},
        {0x201, "1A", 0},
        {0x200, "Ab", 2},
        {0x202, "a$", 0},
        {0x204, "1a.B", 0},
        {0x208, "#A#", 3},
        {0x20C, "A,B)", 4},
        {0x21C, "@A", 1},
        {0x218, "A?*", 0},
        {0x210, "X'05',AB", 0},
        {0x210, "X'05'ABC", 0},
        {0x210, "X'0E'", 3},
        {0x210, "X'40'", 3},
        {0x210, "X'05", 4},
        {0x210, "X'05'ABCD", 9},
        {0x210, "X'05',1", 7},
    };
    SETDELIMITERVALUES(default_delimiters.data());
    for (auto [word, text, refused] : cases) {
        const auto validate = word >= 0x300 ? ASCIICLASSVALIDATION : SNACLASSVALIDATION;
        // Only words with the counted bit get a length. The others get 0 and must find the end of
        // the text themselves.
        const auto length = static_cast<uint16_t>((word & CLASS_COUNTED) ? text.size() : 0);
        EXPECT_EQ(validate(word, text.data(), length, nullptr), refused) << hex(word) << ' ' << text;
    }
    SETDELIMITERVALUES(nullptr);
    char comment[] = "a//", number_sign[] = "#", letter[] = "x";
    EXPECT_EQ(ASCIICLASSVALIDATION(TEXT_CLASS_WORD, comment, 0, nullptr), 0);
    EXPECT_EQ(SNACLASSVALIDATION(SNA_CLASS_SHORT_NAME, number_sign, 2, nullptr), 1);
    // Accepting a name can also change it: the letter comes back in upper case, so callers must
    // pass writable text.
    EXPECT_EQ(SNACLASSVALIDATION(SNA_CLASS_SERVICE_NAME, letter, 1, nullptr), 0);
    EXPECT_STREQ(letter, "X");
}

TEST_F(CharacterClasses, JudgeADoubleByteCharacterByItsLead) {
    host::set_variable("TELLURIN_CODE_PAGE", "932");
    // The backslash is the trail byte of 0x83 and is not judged by itself. A lead byte with
    // nothing after it is refused, here at position 2.
    EXPECT_EQ(first_refused(TEXT_CLASS_FILE_STEM, "A\x83\\"), 0u);
    EXPECT_EQ(first_refused(TEXT_CLASS_FILE_STEM, "A\x83"), 2u);
}

TEST_F(MessageDisplay, ShowsByTypeAndFlags) {
    // Type and flags together decide what is shown. Type 8 needs flag 0x04: with 0x0B, which has
    // the other three low bits, nothing appears. Type 8 also gets the message number in front,
    // while type 6 is indented by eight blanks.
    const struct {
        uint16_t type, flags;
        const char* output;
    } cases[] = {
        {8, 0x04, "APN0042E: text\n"}, {8, 0x0B, ""}, {7, 0x04, "text\n"}, {6, 0x02, "        text\n"}, {11, 0x07, ""},
        {13, 0x08, "text\n"},          {13, 0, ""},   {14, 0x0F, ""}};
    for (const auto& row : cases) {
        EXPECT_EQ(output_of([&] { DISPLAY_MESSAGE("text", 42, nullptr, row.type, row.flags, 0, nullptr); }),
                  row.output);
    }
    // Without a text of its own the call looks up message 404 and fills in the inserts. No control
    // block was passed in this test, so nothing has been logged at the end.
    const char* inserts[] = {"MODE", "12"};
    EXPECT_THAT(output_of([&] { DISPLAY_MESSAGE(nullptr, 404, nullptr, 8, 0x04, 2, inserts); }),
                HasSubstr("APN0404E: The MODE statement at line 12"));
    EXPECT_EQ(logged(), Ids{});
}

TEST_F(MessageDisplay, LogsToTheNamedLogOrTheDefault) {
    {
        // The named log is in use only as long as this object lives, so the summary after the
        // block goes to the default log. Only that one sets the flag for default logging.
        const MessageLog log(R"(C:\VERIFY.LOG)");
        DISPLAY_MESSAGE("own text", 42, &control, MESSAGE_TYPE_WARNING, 0, 0, nullptr);
    }
    EXPECT_THAT(contents(R"(C:\VERIFY.LOG)"), HasSubstr("APN0042W: own text"));
    EXPECT_FALSE(ARE_DEF_MSG_LOGGED());
    control.summary(Apn::ProfileNotUsable);
    EXPECT_THAT(contents(probe::default_log), HasSubstr("APN0441I: The .CFG file"));
    EXPECT_TRUE(ARE_DEF_MSG_LOGGED());
    RESET_DEF_MSG_LOGGED();
    EXPECT_FALSE(ARE_DEF_MSG_LOGGED());
}

TEST_F(MessageDisplay, WrapsAt77Columns) {
    host::set_variable("TELLURIN_CODE_PAGE", "932");
    const auto x = [](size_t count) { return std::string(count, 'x'); };
    // The heading takes 3 columns and leaves 74 of 77; later lines are indented by 2 and hold 75,
    // so 160 is split into 74, 75 and 11. Blanks at a break are dropped, the double-byte blank 81
    // 40 too. A double-byte character that would need columns 77 and 78 moves to the next line
    // whole.
    const std::pair<std::string, std::string> cases[] = {
        {x(74), "H: " + x(74) + "\r\n"},
        {x(160), "H: " + x(74) + "\r\n  " + x(75) + "\r\n  " + x(11) + "\r\n"},
        {x(70) + " ab   cd", "H: " + x(70) + " ab \r\n  cd\r\n"},
        {x(74) + " \r\nb", "H: " + x(74) + "\r\n  b\r\n"},
        {"a\r\n b\r\n", "H: a\r\n  b\r\n"},
        {x(73) + "\x82\x61", "H: " + x(73) + "\r\n  \x82\x61\r\n"},
        {x(70) + "\x81\x40" + x(5), "H: " + x(70) + "\r\n  " + x(5) + "\r\n"},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(cfgkit::wrapped("H: ", 2, text), lines);
}

TEST_F(MessageDisplay, TriesTheHeadingsOnce) {
    // With a damaged catalog the headings cannot be loaded. The first message reports the four
    // failed loads; the second must not try again, and both texts still appear, without a heading.
    put(R"(C:\TLLIB\MSGHOARD.PML)", "damaged");
    const std::string output = output_of([&] {
        DISPLAY_MESSAGE("one", 42, nullptr, MESSAGE_TYPE_ERROR, MESSAGE_SHOW_ALL, 0, nullptr);
        DISPLAY_MESSAGE("two", 42, nullptr, MESSAGE_TYPE_WARNING + 1, MESSAGE_SHOW_ALL, 0, nullptr);
    });
    const std::string failed_load = "APN0807E: Could not load message/text string from MSGHOARD.PML.\n";
    EXPECT_EQ(output, failed_load + failed_load + failed_load + failed_load + "one\ntwo\n");
}

TEST_F(MessageDisplay, FetchesAndFillsTexts) {
    // Texts are added behind what the buffer already holds. The first insert is itself "%2" and
    // must not be filled in again by the second one. The 30 that comes back is the length of the
    // whole text.
    char text[64] = "> ";
    EXPECT_EQ(GET_TEXT_STRING(nullptr, 1009, 1050, text, sizeof text), 0);
    EXPECT_EQ(INSERT_MESSAGE_TWO_PARMS(text, "%2", "noon"), 30);
    EXPECT_STREQ(text, "> Migrated on %2 at noon(none)");

    // Six bytes hold three characters, the line end and the null: the text is cut, never the line
    // end. Even a message that is not found leaves a line end behind.
    char small[6] = "";
    GET_TEXT_STRING_LINE(nullptr, 1050, 0, small, sizeof small);
    EXPECT_STREQ(small, "(no\r\n");
    *small = '\0';
    EXPECT_THAT(output_of([&] { EXPECT_EQ(GET_TEXT_STRING_LINE(nullptr, 7, 0, small, sizeof small), 1); }),
                HasSubstr("APN0807E"));
    EXPECT_STREQ(small, "\r\n");

    char mark[] = "%1";
    // An insert that is too long is refused and the text stays as it was. That matters here, as
    // the array has just three bytes.
    EXPECT_EQ(INSERT_MESSAGE_ONE_PARM(mark, std::string(3000, 'x').c_str()), 87);
    EXPECT_STREQ(mark, "%1");
}

TEST_F(MessageDisplay, WritesDatesAsTheCountryDoes) {
    const host::Country twelve{1, host::DateOrder::MonthDayYear, '-', ':', false};
    const host::Country twenty_four{49, host::DateOrder::DayMonthYear, '.', '.', true};
    EXPECT_EQ(cfgkit::time_text({2003, 7, 9, 0, 5}, twelve), "12:05a");
    EXPECT_EQ(cfgkit::time_text({2003, 7, 9, 12, 0}, twelve), "12:00p");
    EXPECT_EQ(cfgkit::time_text({2003, 7, 9, 0, 5}, twenty_four), "00.05");
    EXPECT_EQ(cfgkit::date_text({2003, 7, 9}, twelve), "07-09-03");
    EXPECT_EQ(cfgkit::date_text({2003, 7, 9}, twenty_four), "09.07.03");
}

TEST_F(MessageDisplay, FilesErrorRecords) {
    EXPECT_EQ(LOG_DOS_ERROR(200, 7, "NODEDEF2"), 0);
    EXPECT_THAT(contents(service::error_log), ::testing::AllOf(HasSubstr("NODEDEF2"), HasSubstr("4400")));
}

class BufferedFiles : public Sandbox {
protected:
    // The buffer of four bytes is shorter than most of the texts, so that reading and writing have
    // to cross its end.
    void open(const char* mode, uint16_t buffer_length = 4) {
        ASSERT_EQ(OPEN_FILE("A.TXT", &file, mode, buffer_length, &error), 0);
    }
    std::string get(size_t count) {
        std::string text(count, '?');
        for (char& c : text) EXPECT_EQ(GET_CHAR(file, &c, &error), 0);
        return text;
    }
    void write_whole(const char* mode, std::initializer_list<std::string_view> pieces) {
        open(mode);
        for (const auto piece : pieces) WRITE_FILE(file, piece.data(), static_cast<uint16_t>(piece.size()), &error);
        EXPECT_EQ(CLOSE_FILE(file, &error), 0);
    }

    BUFFERED_FILE* file = nullptr;
    FILE_ERROR_CODE error = 0;
};

TEST_F(BufferedFiles, ReadPushBackAndSeek) {
    EXPECT_EQ(OPEN_FILE("A.TXT", &file, "rts", 4, &error), 110);
    EXPECT_EQ(error, 0x47100000u);
    put("A.TXT", "abcdefg");
    open("rts");
    // A std::string is used because a loop over a literal would also push back its null. Ten
    // characters fit, whatever the buffer length, and the eleventh is refused.
    for (const char c : "012345678"s + '9') EXPECT_EQ(PUT_CHAR(file, c), 0);
    EXPECT_EQ(PUT_CHAR(file, '!'), FILE_PUSH_BACK_FULL);
    // The last character pushed back comes first. Then follow the seven letters of the file, and
    // at its end each further read succeeds and gives the end mark 0x1A.
    EXPECT_EQ(get(19), "9876543210abcdefg\x1A\x1A");

    EXPECT_EQ(SEEK_FILE(file, FILE_SEEK_START, 0, &error), 0);
    EXPECT_EQ(get(1), "a");
    EXPECT_EQ(SEEK_FILE(file, FILE_SEEK_CURRENT, 1, &error), 0);
    EXPECT_EQ(get(1), "c") << "what was read ahead does not count";
    // A move to before the start fails and leaves the position alone, so the next read still
    // begins at "d".
    EXPECT_NE(SEEK_FILE(file, FILE_SEEK_CURRENT, -9, &error), 0);
    char rest[9];
    uint16_t count = 0;
    EXPECT_EQ(READ_FILE(file, rest, sizeof rest, &count, &error), 0);
    EXPECT_EQ(std::string_view(rest, count), "defg");
    CLOSE_FILE(file, &error);
}

TEST_F(BufferedFiles, OnlyTextsEndWithAMarkAndOnlyAMarkIsOverwritten) {
    write_whole("wts", {"ab", "cdefgh", "i"});
    write_whole("ats", {"j"});
    EXPECT_EQ(contents("A.TXT"), "abcdefghij\x1A");
    // A file written in binary mode has no end mark. Appending must therefore keep the "e",
    // whereas above the mark was replaced by the "j".
    write_whole("wbl", {"abc", "de"});
    write_whole("ats", {"f"});
    EXPECT_EQ(contents("A.TXT"), "abcdef\x1A");
}

TEST_F(BufferedFiles, NoFailureOfAWriteIsHidden) {
    const auto write = [&] {
        if (OPEN_FILE("A.TXT", &file, "wts", 4, &error) != 0) return false;
        const bool written = WRITE_FILE(file, "abc", 3, &error) == 0 && WRITE_FILE(file, "defg", 4, &error) == 0;
        // Closing comes first in the condition, because after a failed write the short circuit
        // would otherwise skip it and leave the file open. Its result counts too, as buffered
        // bytes may be written only now.
        return CLOSE_FILE(file, &error) == 0 && written;
    };
    const auto job = [&] {
        const bool succeeded = write();
        // The job must succeed exactly when no fault has struck, so a swallowed error fails here
        // just as a false alarm does.
        EXPECT_NE(succeeded, host::fault_has_struck());
    };
    const auto is_closed = [] { EXPECT_TRUE(host::delete_file("A.TXT")); };
    sweep_faults(
        host::Fault::FailOnce, [] { put("A.TXT", ""); }, job, is_closed);
}

}  // namespace
}  // namespace tellurin::testing
