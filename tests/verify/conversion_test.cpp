/*
 * Checks how verification turns the patterns of the luprof file into lines filled from the records
 * and kept in the profile. A test writes patterns or uses the shipped file, installs Definitions,
 * runs verify() and finds the result through the profile header. A '*' in the second column marks
 * a line as inactive and a blank as active, and the conversion changes this mark both ways.
 */
#include "base/text.h"
#include "formats/kernel_status.h"
#include "formats/luprof.h"
#include "verify/verify_fixture.h"

namespace tellurin::testing {
namespace {

using namespace std::string_literals;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;
using ::testing::StartsWith;

class Conversions : public Verifying {
protected:
    static std::string area(const ProfileArea& row) { return contents(config_file).substr(row.offset, row.length); }

    /// The converted copy, without the dots that end the patterns' lines.
    static std::vector<std::string> copied_lines() {
        const std::string copy = area(header().link_lines);
        std::vector<std::string> lines;
        // Stepping by a fixed size needs full lines, as put_luprof() writes them; shorter ones
        // have to be compared through area().
        for (size_t at = 0; at < copy.size(); at += sizeof(LUPROF_LINE)) {
            lines.emplace_back(trim_right(std::string_view(copy).substr(at, 78), "."));
        }
        return lines;
    }

    /// Dots fill each line, to show which columns the conversion leaves alone.
    static void put_luprof(const std::vector<std::string>& lines) {
        std::string text;
        // A line may have at most 78 characters, as a longer one would wrap the unsigned count of
        // dots around.
        for (const std::string& line : lines) text += concat(line, std::string(78 - line.size(), '.'), crlf);
        put(luprof_file, text);
    }

    // The name stands at column 25, counted from 0: two characters and 23 dots come before it.
    static std::string dlc_line(char mark, std::string_view name) {
        return concat('D', mark, std::string(23, '.'), padded_to(name, 8));
    }
};

TEST_F(Conversions, EachPatternIsFilledFromItsRecords) {
    put_luprof({"A*SDLC    ", "+", "A*QOXIDLC ", "+", "A*LANDLC  ", "+", "A*TWINAX  ", "+", "A*X25DLC  ", "+", "+", "+",
                "+", "I*X25DLC  ", "+", "* remark", "Z", "* behind the end"});
    Definitions().install();
    ASSERT_EQ(verify().severity, VERIFY_CLEAN) << contents(verify_log);

    const std::string expected[] = {
        "A SDLC    000.......1..2..0521 ..006.004....00330.0000                ",
        "+ ...01C10102021407050406"
        "00",
        "A QOXIDLC 100.............2057 .........008........101IN\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s,
        "+ ...2C011E000A070200",
        "A QOXTRNET..025 080.......1929 ..003.00216 ",
        "+ ...............01............4C414E312020202001",
        "A TWINAX  ................01033",
        "+ ...34",
        "A X25DLC  010001....2..3..00265.........005",
        "+ ...014C494E4B202020204C494E4B20202020020105313233343520202020202020202020"
        "01",
        "+ ...0A002C010080000001000200040000000002"
        "5348415245442020",
        "+ ...4F574E2020202020",
        "+ ",
        "I X25DLC  .01...04.4711                            .........1.1",
        "+ ...4641522020202020000100..07002C01000001",
        "I X25DLC  .01...03.\xFF\x00\x05..............................1.......1.2"s,
        "+ ...5056433520202020010100..07002C01000200",
        "* remark",
        "Z",
    };
    EXPECT_THAT(copied_lines(), ElementsAreArray(expected));
    const PROFILE_HEADER after = header();
    EXPECT_EQ(after.link_lines.offset, after.directory.offset + after.directory.length + 2048);
    EXPECT_EQ(area(after.twinax), "RIO =1A       \r\nINT= 5        \r\nMEM= D8000    \r\n");
}

TEST_F(Conversions, GroupsAreRepeatedOrDroppedAndDlcsMadeActive) {
    put_luprof({dlc_line('*', "SDLC"), dlc_line('*', "TWINAX"), dlc_line('*', "QOXTRNET"), dlc_line(' ', "KOLVANET"),
                dlc_line('*', "X25DLC"), "A*SDLC    ", "+", "A*TWINAX  ", "+", "A*LANDLC  ", "+", "A LANDLC  ", "+",
                "A*X25DLC  ", "+", "+", "+", "+", "Z"});
    Definitions site;
    site.sdlc.push_back(site.sdlc[0]);
    site.sdlc[1].adapter_number = 1;
    site.twinax.reset();
    // The node text has a link over TWINAX, so it goes along with that record; its absence
    // accounts for the warning level expected below.
    site.node_text.clear();
    for (char letter = 'A'; site.routes.size() < 8; ++letter) {
        site.routes.push_back(site.routes[0]);
        site.routes.back().name = named({&letter, 1});
    }
    site.install();
    ASSERT_EQ(verify().severity, VERIFY_WARNINGS) << contents(verify_log);

    const auto lines = copied_lines();
    // Five D lines, two SDLC groups of 2, two LANDLC patterns of 2, the X25DLC group of 5 and Z
    // make 19; the TWINAX pattern is dropped with its record.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_THAT(std::span(lines).first(5),
                ElementsAreArray({dlc_line(' ', "SDLC"), dlc_line('*', "TWINAX"), dlc_line(' ', "QOXTRNET"),
                                  dlc_line('*', "KOLVANET"), dlc_line(' ', "X25DLC")}));
    EXPECT_THAT(lines[7], StartsWith("A SDLC    01"));
    EXPECT_THAT(lines[11], StartsWith("A*LANDLC  "));
    // Column 39 starts the route count, behind which names follow when there are few: the two
    // routes of the first test give 02 and then SHARED in hex.
    EXPECT_EQ(lines[15].substr(39), "08") << "more than seven routes are counted, not listed";
}

TEST_F(Conversions, ARunningKernelNamesTheDlcs) {
    put_luprof({dlc_line('*', "OWNSDLC"), dlc_line('*', "SDLC"), dlc_line('*', "QOXIDLC"), "Z"});
    Definitions().install();
    KERNEL_STATUS_SEGMENT kernel{};
    // The kernel's name for this component takes the place of SDLC, whose own line therefore stays
    // inactive.
    kernel.name_of(KernelComponent::SdlcDlc) = named("OWNSDLC");
    verify({.kernel_segment = &kernel});
    EXPECT_THAT(copied_lines(),
                ElementsAreArray({dlc_line(' ', "OWNSDLC"), dlc_line('*', "SDLC"), dlc_line(' ', "QOXIDLC"), "Z"s}));
}

TEST_F(Conversions, TheShippedFileHasAPatternForEveryKindOfLink) {
    Definitions().install();
    ASSERT_EQ(verify().severity, VERIFY_CLEAN);
    for (const auto* start :
         {"A SDLC", "A QOXIDLC", "A QOXTRNET", "A*LANDLC", "A TWINAX", "A X25DLC", "I X25DLC", "Z"}) {
        EXPECT_THAT(copied_lines(), Contains(StartsWith(start)));
    }
    EXPECT_THAT(copied_lines(), Not(Contains(StartsWith("D*OVKLDSDL"))));
}

TEST_F(Conversions, ShorterLinesKeepTheirLength) {
    put(luprof_file, concat(dlc_line('*', "SDLC"), crlf, "* remark\r\nA*SDLC    \r\n+\r\nZ\r\n"));
    Definitions().install();
    ASSERT_EQ(verify().severity, VERIFY_CLEAN) << contents(verify_log);
    EXPECT_EQ(area(header().link_lines), concat(dlc_line(' ', "SDLC"), crlf, "* remark\r\nA SDLC    \r\n+\r\nZ\r\n"))
        << "a pattern line too short for a column goes without it";
}

TEST_F(Conversions, AFileThatEndsTooEarlyIsSevere) {
    // The first file lacks the closing Z; the second gives X25DLC one + line where the full
    // pattern has four.
    const std::string files[] = {"* no last line\r\n", "A*X25DLC  \r\n+\r\nZ\r\n"};
    for (const std::string& file : files) {
        put(luprof_file, file);
        Definitions().install();
        EXPECT_EQ(verify().severity, VERIFY_SEVERE);
        EXPECT_EQ(header().link_lines.length, 0u);
    }
}

TEST_F(Conversions, AProfileWithoutATwinaxAreaKeepsItsHeader) {
    Definitions site;
    // The header itself begins at offset 0, so twinax lines written there would destroy it.
    site.adjust_header = [](PROFILE_HEADER& header) { header.twinax.offset = 0; };
    site.install();
    // The failure that follows keeps the header from being written again, which would hide any damage.
    put_luprof({"* no last line"});
    verify();
    EXPECT_EQ(header().signature, PROFILE_HEADER::valid_signature);
}

}  // namespace
}  // namespace tellurin::testing
