#include <tellurin/recoder.h>
#include <tellurin/xfercp.h>

#include <array>
#include <cstring>
#include <map>
#include <numeric>

#include "base/text.h"
#include "host/charset.h"
#include "host/files.h"
#include "support/sandbox.h"

namespace tellurin {
namespace {

using namespace std::literals;
using namespace tellurin::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Table = std::array<uint8_t, RECODE_TABLE_SIZE>;

class CodePages : public Sandbox {
protected:
    CodePages() {
        put(R"(C:\TLLIB\TL.INI)", "");
        host::set_variable("PATH", R"(C:\TLLIB)");
    }

    static void go_to_japan() {
        host::set_variable("TELLURIN_COUNTRY", "81");
        host::set_variable("TELLURIN_CODE_PAGE", "932");
    }

    static Table table(uint16_t source, uint16_t target, uint16_t mode) {
        Table built{};
        uint8_t result = RECODE_SYSTEM_ERROR;
        RECODER(source, target, built.data(), mode, '?', &result);
        EXPECT_EQ(result, RECODE_OK) << source << " to " << target;
        return built;
    }

    static bool are_inverses(const Table& there, const Table& back) {
        for (size_t byte = 0; byte < there.size(); ++byte) {
            if (back[there[byte]] != byte) return false;
        }
        return true;
    }

    /// ASCII's first half, then unused bytes.
    static std::string records(size_t count) {
        std::string file;
        for (size_t byte = 0; byte < count; ++byte) file += byte < 128 ? 'u' + hex(byte, 4) + " x\r\n\r\n" : "none\n";
        return file;
    }
};

const std::pair<uint16_t, std::string> charsets[] = {
    {37, "CP037"},  {273, "CP273"}, {277, "EBCDIC-CP-DK"}, {278, "CP278"}, {280, "CP280"}, {284, "CP284"},
    {285, "CP285"}, {297, "CP297"}, {367, "CP367"},        {437, "CP437"}, {500, "CP500"}, {850, "CP850"},
    {852, "CP852"}, {857, "CP857"}, {860, "CP860"},        {861, "CP861"}, {863, "CP863"}, {865, "CP865"},
    {870, "CP870"}, {871, "CP871"}, {1026, "CP1026"},
};

TEST_F(CodePages, TablesAgreeWithTheCLibraryAndOneToOneTablesUndoEachOther) {
    std::map<std::pair<uint16_t, uint16_t>, Table> one_to_one;
    for (const auto& [source, source_name] : charsets) {
        for (const auto& [target, target_name] : charsets) {
            const auto converter = host::CharsetConverter::open(source_name, target_name).value();
            const auto way_back = host::CharsetConverter::open(target_name, source_name).value();
            const Table built = one_to_one[{source, target}] = table(source, target, RECODE_ONE_TO_ONE);
            for (size_t byte = 0; byte < built.size(); ++byte) {
                const std::string character(1, static_cast<char>(byte));
                const auto converted = converter.convert(character);
                if (!converted || way_back.convert(*converted) != character) continue;
                ASSERT_EQ(built[byte], static_cast<uint8_t>(converted->at(0)))
                    << source << ' ' << target << ' ' << byte;
            }
        }
    }
    for (const auto& [pages, there] : one_to_one) {
        EXPECT_TRUE(are_inverses(there, one_to_one[{pages.second, pages.first}])) << pages.first << ' ' << pages.second;
    }
}

TEST_F(CodePages, ModesDecideWhatBecomesOfMissingCharactersAndLineControls) {
    constexpr uint8_t e_acute = 0x82;
    constexpr uint8_t ebcdic_next_line = 0x15;
    EXPECT_EQ(table(850, 367, 0)[e_acute], '?');
    EXPECT_EQ(table(437, 367, RECODE_THROUGH_FALLBACK | RECODE_ONE_TO_ONE)[e_acute], e_acute);

    const Table to_host = table(850, 37, RECODE_LINE_CONTROLS | RECODE_ONE_TO_ONE);
    EXPECT_EQ(to_host[0x1C], ebcdic_next_line);
    EXPECT_TRUE(are_inverses(to_host, table(37, 850, RECODE_LINE_CONTROLS | RECODE_ONE_TO_ONE)));
}

TEST_F(CodePages, ATableFileIsReadAndItsPreferredByteStandsForItsName) {
    put(R"(C:\TLLIB\65300.CPT)", records(255) + "U0041*\x1A");
    EXPECT_EQ(table(850, 65300, 0)['A'], 255);
    EXPECT_EQ(table(65300, 37, 0)['A'], 0xC1);
    EXPECT_TRUE(are_inverses(table(65300, 37, RECODE_ONE_TO_ONE), table(37, 65300, RECODE_ONE_TO_ONE)));

    put(R"(C:\TLLIB\037.CPT)", records(256));
    EXPECT_EQ(table(850, 37, 0)['A'], 'A');
}

TEST_F(CodePages, ADamagedTableGivesItsSubcode) {
    std::string own_names;
    for (int i = 0; i < 256; ++i) own_names += concat("OWN", i, '\n');
    put("65281.CPT", records(255));
    put("65282.CPT", records(257));
    put("65283.CPT", own_names);
    put("65284.CPT", records(256));
    const auto writer = host::File::open("65284.CPT", {host::Access::Write});

    const std::pair<uint16_t, int> subcodes[] = {{1, 1}, {65284, 3}, {65282, 6}, {65281, 9}, {65283, 12}, {65280, 15}};
    for (const auto& [page, subcode] : subcodes) {
        Table built{};
        BUILD_RESULT result{};
        WUPBLDBE(page, 850, built.data(), 0, 0, R"(C:\IGNORED)", 3, &result);
        EXPECT_THAT((std::array{result.code, result.subcode, result.slot}), ElementsAre(1, subcode, 0)) << page;
        WUPBLDBE(850, page, built.data(), 0, 0, R"(C:\)", 3, &result);
        EXPECT_THAT((std::array{result.code, result.subcode, result.slot}), ElementsAre(1, subcode + 1, 1)) << page;
    }
    EXPECT_THAT(contents(R"(C:\TLLOGS\MESSAGE.LOG)"), HasSubstr(R"(OVK0836E: The table file C:\65281.CPT has fewer)"));
}

TEST_F(CodePages, AreOfferedByClassAndCountry) {
    const auto list = [](uint16_t page_class) {
        uint16_t result = 9;
        uint16_t count = 9;
        CODE_PAGE_LIST_ENTRY* entries = nullptr;
        WUPCPLST(&result, &count, &entries, page_class);
        std::string pages = concat(result, ':');
        for (size_t i = 0; i < count; ++i) pages += concat(' ', trim({entries[i].code_page, 9}));
        std::free(entries);
        return pages;
    };
    const auto validity = [](uint16_t page, uint16_t page_class) {
        uint16_t result = 9;
        WUPCPVAL(&result, page, page_class);
        return result;
    };
    EXPECT_EQ(list(8), "0:");
    for (const auto name : {"65400", "65290", "6530A", "500", "65535"}) put(concat(R"(C:\TLLIB\)", name, ".CPT"), "");
    EXPECT_EQ(list(5), "0: 367 437 850 860 863 865 65072 65290 65400");
    EXPECT_EQ(list(9), "4:");
    EXPECT_THAT((std::array{validity(850, 6), validity(850, 2), validity(65300, 8), validity(437, 8), validity(37, 0)}),
                ElementsAre(0, 1, 0, 1, 4));
    go_to_japan();
    EXPECT_EQ(list(2), "0: 930 931 65290 65400");
}

TEST_F(CodePages, ScansStayInsideTheTextAndSplitNoCharacter) {
    go_to_japan();
    const struct {
        std::string_view text, sought;
        uint8_t flags;
        int position;
    } scans[] = {
        {"\x81\\", "\\", 0, -1},   {"a\x81@\x81@", "\x81@", 0x80, 3}, {"ab  ", " ", 0xC0, 1},
        {"a\x81@ ", " ", 0xC0, 2}, {" \x81@", " ", 0x40, 1},          {"a\x81", "a", 0xC0, 1},
        {"a\x81", "\x81", 0, -1},
    };
    for (const auto& scan : scans) {
        const std::vector<char> text(scan.text.begin(), scan.text.end());
        const CHAR_SCAN_REQUEST request{text.data(), static_cast<uint16_t>(text.size()), scan.sought.data(),
                                        static_cast<uint16_t>(scan.sought.size()), scan.flags};
        const char* found = GLYPHSET(&request);
        EXPECT_EQ(found ? found - text.data() : -1, scan.position) << &scan - scans;
    }
    for (auto [field, expected] : {std::pair{"\x81\x81\x81"s, "\x81\x81 "}, {"a\x81\x81"s, "a\x81\x81"}}) {
        const TRUNC_REQUEST request{field.data(), 3};
        QYMTRUNC(&request);
        EXPECT_EQ(field, expected);
    }
}

TEST_F(CodePages, MessagesAreWrappedAndRepliesInterpreted) {
    const auto wrap = [](std::string_view text, uint16_t indent, uint16_t room) {
        std::string output(room, '#');
        const uint16_t result = OVKMSGFM(indent, 6, &room, output.data(), text.size(), text.data());
        return concat(result, ':', output.substr(0, room));
    };
    EXPECT_EQ(wrap("to the lighthouse", 2, 30), "0:to the  ligh  thou  se  ");
    EXPECT_EQ(wrap("to the lighthouse", 2, 17), "1:to the  ligh");
    EXPECT_EQ(wrap("to the lighthouse", 6, 30), "1:to the");

    std::string reply = "TRANS003 done$x";
    const FT_REPLY meaning = OVKFTRTN(reply.data(), reply.size(), 0, 0);
    EXPECT_EQ(concat(meaning.recognised, ',', meaning.number, ',', meaning.length, ',', reply),
              "1,3,13,TRANS3   done x");
}

TEST_F(CodePages, CommandsGetTheOptionsThatFit) {
    FT_TRANSFER_REQUEST request{};
    const auto completed = [&request](std::string command, uint16_t capacity = 100) {
        const auto length = static_cast<uint16_t>(command.size());
        command.resize(capacity);
        return command.substr(0, OVKFTADC(&request, capacity, length, command.data()));
    };
    EXPECT_EQ(completed("SEND A"), "SEND A");

    request = {.host_type = 3, .ascii = 1, .crlf = 1, .shifts = 1, .blank = 1, .release = 1};
    std::memcpy(request.pc_code_page, "  942", 5);
    std::memcpy(request.host_code_page, "  930", 5);
    std::memcpy(request.volume, "VOL1  ", 6);
    EXPECT_EQ(completed("RECEIVE A"), "RECEIVE A [ASCII P(942) H(930) JISCII CRLF SO BLANK ");
    EXPECT_EQ(completed("RECEIVE A", 22), "RECEIVE A [ASCII CRLF ");
    request.host_type = 2;
    EXPECT_EQ(completed("SEND A"), "SEND A V(VOL1) [ASCII CRLF REL ");
}

/// Feeds the data in blocks of `size` bytes through a buffer of that size.
std::string transfer(decltype(OVKFTATE)* translate, std::string_view data, uint16_t size, uint16_t upper_case = 0) {
    std::string result;
    FT_TRANSLATION step{};
    do {
        std::string buffer(data.substr(0, step.state == FT_OUTPUT_FULL ? 0 : size));
        const auto length = static_cast<uint16_t>(buffer.size());
        data.remove_prefix(length);
        buffer.resize(size);
        step = translate(upper_case, data.empty(), size, buffer.data(), length);
        if (step.state == FT_TRANSLATION_ERROR) return concat("error ", step.error->message);
        result += buffer.substr(0, step.length);
    } while (!data.empty() || !step.done);
    return result;
}

TEST_F(CodePages, SingleByteDataIsTranslated) {
    const FT_PREPARATION unconverted = OVKFTGTB("SEND\0A (XMODEM)\0", 0, 37, 850);
    EXPECT_TRUE(!unconverted.converts && !unconverted.lead_bytes && !unconverted.conversion);
    EXPECT_EQ(transfer(OVKFTATE, "a", 4), "error 381");

    const FT_PREPARATION prepared = OVKFTGTB("SEND\0A [ASCII\0", 0, 37, 850);
    EXPECT_TRUE(prepared.conversion == FT_SINGLE_BYTE && prepared.error->message == 380);
    EXPECT_EQ(transfer(OVKFTATE, "a1\x82", 2, 1), "\xC1\xF1\x51");
    EXPECT_EQ(transfer(OVKFTETA, "\x81\xF1\x51", 2), "a1\x82");
}

TEST_F(CodePages, DoubleByteDataSurvivesEveryBlockBoundary) {
    const std::tuple<uint16_t, uint16_t, std::string, std::string> languages[] = {{932, 939, "CP932", "CP939"},
                                                                                  {944, 933, "CP949", "CP933"},
                                                                                  {936, 935, "CP936", "CP935"},
                                                                                  {948, 937, "CP950", "CP937"}};
    for (const auto& [pc_page, host_page, pc_name, host_name] : languages) {
        host::set_variable("TELLURIN_CODE_PAGE", concat(pc_page));
        const auto encoded = [](const std::string& charset) {
            return host::CharsetConverter::open("UTF-8", charset)->convert("A\u65E5\u672C1\u4E2D").value();
        };
        ASSERT_EQ(OVKFTGTB("SEND\0A [ASCII\0", 0, host_page, pc_page).conversion, FT_DOUBLE_BYTE);
        for (uint16_t size = 1; size < 14; ++size) {
            EXPECT_EQ(transfer(OVKFTATE, encoded(pc_name), size), encoded(host_name)) << pc_page << ' ' << size;
            EXPECT_EQ(transfer(OVKFTETA, encoded(host_name), size), encoded(pc_name)) << pc_page << ' ' << size;
        }
    }

    go_to_japan();
    host::set_variable("KOJDFUSER", "yEs");
    OVKFTGTB("RECEIVE\0A [SO \0", 0, 930, 932);
    EXPECT_EQ(transfer(OVKFTETA, "\x81\x0E\x40\x40\x0F", 8, 1), "a\x1E\x81\x40\x1F");
    EXPECT_EQ(transfer(OVKFTATE, "a\x81", 8), "error 390");
    EXPECT_EQ(OVKFTGTB("SEND\0A [ASCII\0", 0, 933, 932).conversion, FT_SINGLE_BYTE);
}

}  // namespace
}  // namespace tellurin
