#include <tellurin/keyini.h>

#include <random>

#include "base/text.h"
#include "support/sandbox.h"

namespace tellurin::testing {
namespace {

using namespace std::string_literals;

constexpr const char* file = R"(C:\PROTOCOL.INI)";
const std::string own_section = "[PROT_MAN]\r\n\r\n   DRIVERNAME = PROTMAN$\r\n\r\n\x1A";

class KeyIni : public Sandbox {
protected:
    static PROT_HANDLE open(std::string_view text) {
        put(file, text);
        return PROTOPENPROFILE(0, file);
    }

    static std::string rewritten(std::string_view text) {
        const PROT_HANDLE profile = open(text);
        if (profile < PROT_FIRST_HANDLE) return hex(profile);
        EXPECT_EQ(PROTCLOSEPROFILE(profile, 1), PROT_DONE);
        return contents(file);
    }

    /// The bytes that the query says it has copied.
    static std::string query(PROT_HANDLE profile, const char* section, const char* keyword, uint32_t size = 100,
                             const char* fallback = nullptr) {
        std::string buffer(size, '?');
        buffer.resize(PROTQUERYPROFILESTRING(profile, section, keyword, fallback, buffer.data(), size));
        return buffer;
    }
};

TEST_F(KeyIni, AFileIsRewrittenInOneFormOrRefusedWithItsFault) {
    const std::pair<std::string, std::string> cases[] = {
        {"; note\n[A] \nALONE\nBLANK=\n\tK\t=  v, \"w\n;x\" \nK=2\x1Ajunk",
         "[A]\r\n\r\n   ALONE\r\n   BLANK =  \r\n   K = v, \"w\n;x\" \r\n   K = 2\r\n\r\n" + own_section},
        {"[NE2000]\n[ABCDEFGHIJKLMNOPQRST]\nK",
         "[NE2000]\r\n\r\n   DriverName = ne2000$\r\n\r\n[ABCDEFGHIJKLMNO]\r\n\r\n   K\r\n\r\n" + own_section},
        {"", "8002"},
        {std::string(65536, ' '), "8003"},
        {"; only this\n\n", "8007"},
        {"K=1\n[A]\nK", "8007"},
        {"[A]\nK\n[B] ; note\nK", "8008"},
        {"[A]\n[]", "8008"},
        {"[A]\n[B]\nK", "8009"},
        {"[A]\nK\n[B]", "8009"},
        {"[A]\nK\nSIXTEEN_LETTERS_=1", "800A"},
        {"[A]\nK\nTWO WORDS", "800B"},
        {"[A]\nK\n; it's 5\" wide\nL", "800C"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(rewritten(text), expected) << text.substr(0, 80);
}

TEST_F(KeyIni, AnyTextIsRefusedOrRewrittenToAFixedPoint) {
    const std::string pieces[] = {"\r\n", "\n", "\n[B]\n", "\n[token]\n", "K", "K=", "=",
                                  " ",    "\t", "\f",      "\"",          ";", "[",  "\0"s};
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 600; ++round) {
        std::string text = "[A]\n";
        for (size_t count = random() % 12; count > 0; --count) text += pieces[random() % std::size(pieces)];
        const std::string once = rewritten(text);
        if (!once.starts_with('[')) continue;
        ++accepted;
        ASSERT_EQ(rewritten(once), once) << text;
    }
    EXPECT_GT(accepted, 50);
}

TEST_F(KeyIni, QueriesGiveValuesAndListsAsFarAsTheyFit) {
    const PROT_HANDLE profile = open("[One]\nKey = value\nKey = second\nOther");
    EXPECT_EQ(query(profile, "ONE", "key"), "value\0"s);
    EXPECT_EQ(query(profile, "ONE", "key", 5), "value");
    EXPECT_EQ(query(profile, nullptr, nullptr), "One\0PROT_MAN\0"s);
    EXPECT_EQ(query(profile, "One", nullptr, 10), "Key\0Key\0Ot"s);
    EXPECT_EQ(query(profile, "One", "None"), "");
    EXPECT_EQ(query(profile, "None", nullptr, 100, "default"), "default\0"s);

    uint32_t size = 99;
    EXPECT_EQ(PROTQUERYPROFILESIZE(profile, nullptr, nullptr, &size), 1);
    EXPECT_EQ(size, 14u);
    EXPECT_EQ(PROTQUERYPROFILESIZE(profile, "One", "None", &size), 0);
    EXPECT_EQ(size, 0u);

    const char* value = nullptr;
    ASSERT_EQ(PROTQUERYPROFILEPTR(profile, "One", "Key", &value), 1);
    for (int i = 0; i < 50; ++i) PROTWRITEPROFILESTRING(profile, "One", concat("K", i).c_str(), "x");
    EXPECT_STREQ(value, "value");
    PROTCLOSEPROFILE(profile, 0);
}

TEST_F(KeyIni, WritesChangeTheFileUnlessTheyCouldNotBeReadBack) {
    const PROT_HANDLE profile = PROTOPENPROFILE(0, file);
    const struct {
        const char* section;
        const char* keyword;
        const char* value;
        uint16_t result;
    } writes[] = {
        {"A", "K", "old", 1},       {"a", "k", "\"two\r\nlines\"", 1},
        {"B", "K", "1", 1},         {"B", "K", nullptr, 1},
        {"C", "K", "1", 1},         {"C", nullptr, nullptr, 1},
        {"D", "K", nullptr, 1},     {nullptr, "K", "1", 0},
        {"A", "K", "1\n[X]\nY", 0}, {"A", "K", "5\"", 0},
        {"A", "K", "end\x1A", 0},   {"A", "SIXTEEN_LETTERS_", "1", 0},
        {"A", ";K", "1", 0},        {"A B", "K", "1", 0},
    };
    for (const auto& write : writes) {
        EXPECT_EQ(PROTWRITEPROFILESTRING(profile, write.section, write.keyword, write.value), write.result)
            << &write - writes;
    }
    EXPECT_EQ(PROTCLOSEPROFILE(profile, 1), PROT_DONE);
    EXPECT_EQ(contents(file),
              own_section.substr(0, own_section.size() - 1) + "[A]\r\n\r\n   K = \"two\r\nlines\"\r\n\r\n\x1A");
}

TEST_F(KeyIni, AFailedRewriteIsReportedAndLeavesTheFile) {
    const std::string old_text = "[A]\nK=1";
    PROT_HANDLE profile = open(old_text);
    PROTWRITEPROFILESTRING(profile, "A", "K", std::string(65535, 'x').c_str());
    EXPECT_EQ(PROTCLOSEPROFILE(profile, 1), PROT_WRITE_FAILED);
    EXPECT_EQ(contents(file), old_text);

    const std::string new_text = rewritten(old_text);
    uint16_t result = 0;
    sweep_faults(
        host::Fault::FailOnce, [&] { profile = open(old_text); }, [&] { result = PROTCLOSEPROFILE(profile, 1); },
        [&] { EXPECT_TRUE(contents(file) == new_text || (contents(file) == old_text && result != PROT_DONE)); });
}

TEST(KeyIniParameters, AreSplitAtBlanksAndSeparatorsOutsideQuotes) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {""}},        {"A, B\tC ", {"A", "B", "C"}},     {"A,,B", {"A", "", "B"}}, {";A", {"", "A"}},
        {"A,", {"A", ""}}, {"\"x, y\" Z", {"\"x, y\"", "Z"}}, {"A \"open", {"A", ""}},  {"TOO_LONG", {""}},
    };
    for (const auto& [value, expected] : cases) {
        std::vector<std::string> found;
        for (uint16_t i = 0; i < PROTCOUNTPARAMETER(value); ++i) {
            char buffer[8];
            found.emplace_back(buffer, PROTQUERYPARAMETER(value, i, buffer, sizeof buffer));
        }
        EXPECT_EQ(found, expected) << value;
    }
}

TEST(KeyIniParameters, AreReplacedAddedAndRemoved) {
    const struct {
        const char* value;
        uint16_t index;
        const char* parameter;
        std::string_view expected;
    } cases[] = {
        {"A,,B", 1, "X", "A,X,B"}, {"A B", 3, "X", "A B,,X"}, {"A,,", 2, "X", "A,,X"},       {" ", 1, "X", ",X"},
        {"A B", 0, nullptr, "B"},  {"A", 4, nullptr, "A"},    {"A,B,C", 1, nullptr, "A,,C"}, {"A B", 1, "LONGER", ""},
    };
    for (const auto& test : cases) {
        char buffer[8];
        const uint32_t length = PROTWRITEPARAMETER(test.value, test.parameter, test.index, buffer, sizeof buffer);
        EXPECT_EQ(std::string_view(buffer, length), test.expected) << test.value;
    }
}

TEST_F(KeyIni, CompleteIsdnSectionsBecomeAProfile) {
    EXPECT_EQ(NETOPENPROFILE(0, file), 110u);
    put(file,
        "[isdn]\nDLL=ONE.DLL x\nENTRY = MAIN\n; PIF=NO\nPIF=ONE.PIF\nPCMNAME=FIRST\nTitle = Card  a=1 ; "
        "note\nD_MAC_NAME=MAC$\n"
        "[OTHER]\nPCMNAME=NOT\nTITLE=Not ISDN\n"
        "[ISDN]\nPCMNAME=EARLY\nDLL=D\nENTRY=E\nPIF=P\nTITLE=Too early\nPCMNAME=SECOND\nD_MAC_NAME=EARLY\nTITLE=Two\n");
    const PROT_HANDLE profile = NETOPENPROFILE(0, file);
    EXPECT_EQ(query(profile, nullptr, nullptr), "FIRST\0SECOND\0"s);
    EXPECT_EQ(query(profile, "FIRST", "DLL"), "ONE.DLL\0"s);
    EXPECT_EQ(query(profile, "FIRST", "D_MAC_NAME"), "MAC$\0"s);
    EXPECT_EQ(query(profile, "SECOND", nullptr), "TITLE\0PIF\0DLL\0ENTRY\0"s);

    std::string titles(15, '?');
    NETGETTITLESTRINGS(profile, "TITLE", titles.data(), titles.size());
    EXPECT_EQ(titles, "Card  a=1\0Two\0?"s);
    EXPECT_EQ(NETCLOSEPROFILE(profile, 1), PROT_DONE);
}

}  // namespace
}  // namespace tellurin::testing
