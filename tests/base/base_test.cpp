/*
 * Checks the basic helpers for byte layouts, numbers, lines, double-byte text, drive paths and
 * message texts against literal results. Most tests are plain calls that share no state. The
 * double-byte tests differ: their fixture sets the lead-byte range before the test body runs, and
 * the string functions then step through text by that range.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/fields.h"
#include "base/message_catalog.h"
#include "base/text.h"

namespace tellurin {
namespace {

using namespace std::literals;
using ::testing::ElementsAre;

struct Sample {
    Le16 word;
    Text<4> name;
    LeSigned32 number;
};

TEST(Layouts, AreLittleEndianAndNeverReadPastTheEnd) {
    const Sample sample{0x0102, Text<4>::padded("AB"), -2};
    // The low byte comes first, so 0x0102 is 02 01 and -2 is FE FF FF FF. The literal is split
    // because "\x01AB" would be read as one long hex escape.
    EXPECT_EQ(text_of(bytes_of(sample)),
              "\x02\x01"
              "AB  \xFE\xFF\xFF\xFF");
    EXPECT_EQ(load<Sample>(bytes_of(sample))->number, -2);
    EXPECT_FALSE(load<Sample>(bytes_of(sample), 1));
    // Offset plus size would wrap here: SIZE_MAX + 2 is 1, which looks as if it fits.
    EXPECT_FALSE(load<Le16>(bytes_of(sample), SIZE_MAX));
    // Three bytes hold the word and the "A" only; what is missing is filled with zeros, not
    // blanks.
    EXPECT_EQ(load_padded<Sample>(bytes_of(sample).first(3)).name.view(), "A\0\0\0"sv);
    EXPECT_EQ(unpadded("A B \0C "sv), "A B");
}

TEST(Numbers, AreWholeTextsAndNeverWrap) {
    // 4294967297 is 2^32 + 1 and must survive, while 18446744073709551617 is 2^64 + 1 and would
    // turn into 1 if it wrapped.
    const std::pair<std::string_view, std::optional<int64_t>> cases[] = {
        {"12", 12},
        {"+12", 12},
        {"-1", -1},
        {"4294967297", 4294967297},
        {"18446744073709551617", {}},
        {"", {}},
        {"+", {}},
        {"+-1", {}},
        {" 1", {}},
        {"1a", {}},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parse_decimal(text), value) << text;
    EXPECT_EQ(parse_hex("fF"), 255);
    EXPECT_FALSE(parse_hex("-1"));
    EXPECT_FALSE(parse_hex_bytes("ABC"));
    EXPECT_EQ(hex_bytes(*parse_hex_bytes("05d0")), "05D0");
}

TEST(Lines, EndAtEitherLineEndAndAtCtrlZ) {
    EXPECT_THAT(split_lines("a\r\n\nb\n\x1A"
                            "c\n"),
                ElementsAre("a", "", "b"));
}

class DoubleByte : public ::testing::Test {
protected:
    DoubleByte() {
        const LeadByteRange range{0x81, 0x9F};
        set_lead_bytes({&range, 1});
    }

    /// "<" stands for a lead byte.
    static std::string t(std::string_view text) {
        std::string bytes(text);
        std::replace(bytes.begin(), bytes.end(), '<', '\x81');
        return bytes;
    }
};

TEST_F(DoubleByte, TrailBytesAreNeitherFoundNorChanged) {
    // In 81 5C 61 5C the first backslash is a trail byte, so the answer is 3 and not 1.
    EXPECT_EQ(DBCS_STRCHR(t("<\\a\\"), '\\'), 3U);
    EXPECT_EQ(DBCS_STRRCHR(t("\\a<\\"), '\\'), 0U);
    // The first 81 81 is one character, so the 81 61 at index 1 straddles two characters and the
    // match is at 3.
    EXPECT_EQ(DBCS_STRCHR(t("<<a<a"), DbcsChar('\x81', 'a')), 3U);
    EXPECT_EQ(DBCS_STRCHR("ab", '\0'), 2U);
    EXPECT_EQ(DBCS_STRRCHR("a\0b"sv, '\0'), 1U);
    EXPECT_EQ(DBCS_MEMCHR("ab", '\0'), npos);
    EXPECT_EQ(DBCS_MEMCHR(t("a\\<"), '\x81'), npos);
    EXPECT_EQ(DBCS_MEMCHR(t("a<\\\\"), '\\'), 3U);
    EXPECT_EQ(DBCS_STRSTR(t("<abab"), "ab"), 3U);
    EXPECT_EQ(DBCS_STRSTR("", ""), npos);
    EXPECT_EQ(DBCS_STRUPR(t("a<aa")), t("A<aA"));
    EXPECT_EQ(DBCS_STRICMP(t("a<A"), t("A<a")), -1);
    EXPECT_EQ(DBCS_STRICMP("\xE0", "z"), 1);
    EXPECT_EQ(DBCS_STRNICMP("ABc", "abd", 2), 0);
    EXPECT_EQ(DBCS_CHAR_TYPE(t("<<<a"), 2), DbcsType::Lead);
    EXPECT_EQ(file_name_of(t("C:\\A\\B<\\C")), t("B<\\C"));

    const std::string list = t(";a<;b<@c");
    std::string_view rest = list;
    EXPECT_EQ(DBCS_STRTOK(rest, t(";<@")), t("a<;b"));
    EXPECT_EQ(DBCS_STRTOK(rest, t(";<@")), "c");
    EXPECT_FALSE(DBCS_STRTOK(rest, ";"));
}

TEST_F(DoubleByte, CopiesLeaveNoHalfCharacter) {
    const struct {
        // Overwriting a lead byte strands its trail byte, which becomes a blank: "12" over "a<x"
        // gives "12 ". A source character that the limit would split is not copied, so "abcd"
        // keeps its "c".
        std::string_view old_text, source;
        size_t limit;
        std::string_view result;
    } copies[] = {
        {"a<xb", "12", 2, "12 b"},      {"a<xb", "12<y", 3, "12 b"},  {"abcd", "12<y", 3, "12cd"},
        {"a\0.."sv, "12<y", 3, "12 ."}, {"abcd", "1", 3, "1\0\0d"sv}, {"a<xb", "<y", 2, "<y b"},
    };
    for (const auto& copy : copies) {
        std::string buffer = t(copy.old_text);
        DBCS_STRNCPY(buffer, t(copy.source), copy.limit);
        EXPECT_EQ(buffer, t(copy.result)) << copy.source;
    }

    std::string field = "xxx";
    DBCS_MEMCPY(field, t("ab<c"));
    EXPECT_EQ(field, "ab ");
    DBCS_MEMSET(field, DbcsChar('\x81', '@'));
    EXPECT_EQ(field, t("<@ "));
    DBCS_STRNCAT(field, t("a<b"), 2);
    EXPECT_EQ(field, t("<@ a"));
}

TEST(DrivePaths, TakeApartOnlyTheLastName) {
    EXPECT_EQ(with_extension(R"(C:\A.B\DEMO)", ".CFG"), R"(C:\A.B\DEMO.CFG)");
    EXPECT_EQ(directory_of("C:DEMO"), "C:");
    EXPECT_EQ(join_path(R"(C:\)", "A"), R"(C:\A)");
    EXPECT_EQ(join_path("C:", "A"), R"(C:\A)");
    EXPECT_EQ(without_last_separator(R"(C:\)"), R"(C:\)");

    const std::tuple<std::string_view, std::string_view, bool> matches[] = {
        {"README", "*.*", true},  {"ovkcfgt.dat", "OVKCFG*.DAT", true}, {"A.CFG.BAK", "*.CFG", false},
        {"DEMO", "DEMO.*", true}, {"DEMO2", "DEMO.*", false},           {"AB", "???", false},
    };
    for (const auto& [name, pattern, expected] : matches) EXPECT_EQ(matches_pattern(name, pattern), expected) << name;
}

TEST(MessageCatalog, RefusesEveryTruncationAndLeavesInsertsAlone) {
    MessageCatalog catalog("OVK");
    catalog.add(843, {MessageKind::Data, "VERIFY.LOG"});
    catalog.add(843, {MessageKind::Error, "%2 and %1%3, 100%"});
    const std::string file = catalog.encode();
    for (size_t length = 0; length < file.size(); ++length)
        EXPECT_FALSE(MessageCatalog::decode(file.substr(0, length)));

    const auto decoded = MessageCatalog::decode(file).value();
    EXPECT_EQ(decoded.find(843, MessageKind::Data)->text, "VERIFY.LOG");
    // The warning finds the error text, as no warning was added. Inserted text is not searched
    // again, so the "%1" put in for %2 stays; %3 has no insert and vanishes, and the lone % is
    // kept.
    EXPECT_EQ(Inserts({7, "%1"}).applied_to(decoded.find(843, MessageKind::Warning)->text), "%1 and 7, 100%");
}

}  // namespace
}  // namespace tellurin
