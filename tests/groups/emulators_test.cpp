#include <map>
#include <set>

#include "formats/emulator_records.h"
#include "formats/session_records.h"
#include "host/environment.h"
#include "host/files.h"
#include "response/response_parser.h"
#include "support/group_bench.h"

namespace tellurin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;
using Core = EMULATOR_SESSION_RECORD;
using Display = SESSION_DISPLAY_RECORD;
using Print = SESSION_PRINT_RECORD;

constexpr const char* all_groups = "3270_CONNECT 3270_SESSION 3270_COLOR FT_KRV FT_QE FT_NEPX 5250_SESSION 5250_COLOR";

class Emulators : public GroupBench {
protected:
    /// A session with the values that it needs on a server.
    static std::string s3270(char letter, std::string_view lines = {}) {
        return group("3270_SESSION", concat("NAME=", letter, "; LUA_LU_NAME=LU", letter, ';', lines));
    }
    static std::string s5250(char letter, std::string_view lines = {}) {
        return group("5250_SESSION", concat("NAME=", letter, "; LOCAL_LU=L; PARTNER_LU=P;", lines));
    }
    static std::string bare3270(std::string_view lines) { return group("3270_SESSION", lines); }

    static std::string every_subkeyword(std::string_view country) {
        const auto file = [](std::string_view name) {
            return host::read_native_file(source_file(concat("tests/responses/emulators", name, ".rsp"))).value();
        };
        return file("") + file(country);
    }

    /// Every value of the text is recorded as it was given, and the text gives every subkeyword that is recorded.
    void expect_recorded_in_full(const std::string& text) {
        RecordPool given;
        parse_response_text("GIVEN.RSP", text, given, {});
        std::map<KeywordId, std::map<std::string, RecordedGroup>> wanted;
        std::set<std::pair<KeywordId, std::string_view>> used;
        for (const RESPONSE_SECTION& section : given.sections) {
            for (const auto& [slot, node] : section.slots) {
                const std::string_view name = GET_SUBKEYWORD_NAME(section.group, slot);
                RecordedGroup& values = wanted[section.group][std::string(section.name().value_or(""))];
                if (node.below.empty()) values[std::string(name)] = node.value;
                for (const auto& item : node.below) values[MAKE_INDEXED_KEYWORD_NAME(name, item.index)] = item.value;
                used.emplace(section.group, name);
            }
        }
        for (const auto& [id, definitions] : wanted) {
            const auto groups = recorded(keyword_name(id));
            for (const auto& definition : definitions) {
                EXPECT_THAT(groups, ::testing::Contains(IsSupersetOf(definition.second)));
            }
            for (const auto& [name, value] : groups.at(0)) {
                EXPECT_TRUE(used.contains({id, GET_SUBKEYWORD_NAME(id, LOOKUP_SUBKEYWORD(name, id)->slot)})) << name;
            }
        }
    }

    template <Layout T>
    void expect_bytes(const FieldValue& key, std::initializer_list<std::pair<size_t, std::string_view>> fields) {
        const T record = stored<T>(key);
        EXPECT_EQ(record.header.flags, RecordHeader::user_defined);
        for (const auto& [offset, digits] : fields) {
            EXPECT_EQ(hex_bytes(bytes_of(record).subspan(offset, digits.size() / 2)), digits) << "at " << offset;
        }
    }

    /// The records of a session: S for its own, D for the display's and P for the printing's.
    std::string parts_of(char letter) {
        const CfgFile config = open();
        return concat(config.read<Core>(letter) ? "S" : "", config.read<Display>(letter) ? "D" : "",
                      config.read<Print>(letter) ? "P" : "");
    }
};

TEST_F(Emulators, EverySingleByteSubkeywordIsStoredAndReplayed) {
    const std::string text = every_subkeyword("-single-byte");
    ASSERT_EQ(apply(text), Messages{}) << log;
    expect_recorded_in_full(text);

    expect_bytes<Core>(
        'A',
        {{16, "4102"}, {86, "000101000503"}, {124, "B00F3F20002C8402C800C8000400"}, {154, "C5D4E4D3C9D5D24002014B65"}});
    expect_bytes<Core>('B', {{17, "03"}, {78, "4220"}, {132, "020000000200"}});
    expect_bytes<Core>('C', {{90, "0402"}, {228, "0201444553"}, {250, "5731"}, {279, "0B024420"}, {299, "0402"}});
    expect_bytes<Core>('D', {{228, "01"}, {230, "57322020202020202020"}, {252, "2020202020202020"}});
    expect_bytes<Display>('A', {{16, "41"}, {37, "2003"}});
    expect_bytes<Print>(
        'A', {{16, "410094F40152030F0802"}, {43, "63000300007D0202"}, {62, "0300014C415345522E504454202020"}});
    expect_bytes<Print>('C', {{17, "0074"}, {60, "3000"}, {141, "6400"}, {145, "010201"}});
    expect_bytes<EMULATOR_COLOR_RECORD>("NIGHT", {{24, "0402"}, {39, "10"}, {58, "0F"}, {72, "01"}});
    expect_bytes<EMULATOR_COLOR_RECORD>("DAY", {{24, "0108"}, {57, "0210"}, {90, "050100"}, {123, "0100"}});
    expect_bytes<FILE_TRANSFER_RECORD>("DATASETS", {{86, "0200010002000200030004000100363136300000313333000000"},
                                                    {130, "36353238300032373300000053454E4446494C4500"}});
    const auto common = open().read_base<EMULATOR_COMMON_RECORD>().value();
    EXPECT_EQ(common.shared_ram_location, 210);
    EXPECT_EQ(common.local_lu.view(), "EmuLocal");
    expect_replay(all_groups);
}

TEST_F(Emulators, EveryDoubleByteSubkeywordIsStoredAndReplayed) {
    use_double_byte();
    const std::string text = every_subkeyword("-double-byte");
    ASSERT_EQ(apply(text), Messages{}) << log;
    expect_recorded_in_full(text);
    expect_bytes<Print>('A', {{143, "0101"}, {148, "00"}});
    expect_bytes<EMULATOR_COLOR_RECORD>("DAY", {{124, "0100"}, {156, "01"}});
    EXPECT_THAT(record("3270_CONNECT"), HasSubstr("\n\n* SHARED_RAM_LOCATION is not recorded"));
    expect_replay(all_groups);
}

TEST_F(Emulators, TheFormTypeOfAnUpgradedSessionIsRecorded) {
    use_double_byte();
    ASSERT_EQ(apply(s3270('A', "SESSION_TYPE=2")), Messages{});
    auto print = stored<Print>('A');
    print.form_type = '1';
    replace('A', print);
    EXPECT_THAT(record("3270_SESSION"), HasSubstr("FORM_TYPE = 2"));
}

TEST_F(Emulators, TheDefaultsReplayInBothKindsOfCountry) {
    for (const bool double_byte : {false, true}) {
        use_double_byte(double_byte);
        start_over();
        ASSERT_EQ(apply(s3270('A') + s5250('B') + s3270('C', "SESSION_TYPE=2") + s5250('D', "SESSION_TYPE=2") +
                        group("3270_COLOR", "NAME=E") + group("5250_COLOR", "NAME=F") + group("FT_KRV", "NAME=G") +
                        group("FT_QE", "NAME=H") + group("FT_NEPX", "NAME=I")),
                  Messages{});
        EXPECT_EQ(stored<Print>('B').chars_per_inch, double_byte ? 12 : 10);
        expect_replay(all_groups);
    }
}

TEST_F(Emulators, WordsAndSpecialValuesAreRecordedInTheirPlainForm) {
    const struct {
        std::string text;
        std::string_view keyword;
        RecordedGroup wanted;
    } cases[] = {
        {s3270('a', "SUBSTITUTION_CHAR=nulls; DATA_CONFID_ID=blank; END_OF_JOB_TIMEOUT=9; PDT_NAME=a b"),
         "3270_SESSION",
         {{"NAME", "A"}, {"SUBSTITUTION_CHAR", "NULL"}, {"DATA_CONFID_ID", "BLANK"}, {"PDT_NAME", "A B"}}},
        {s3270('A', "END_OF_JOB_TIMEOUT=0"), "3270_SESSION", {{"END_OF_JOB_TIMEOUT", "0"}}},
        {s5250('B', "COLUMN_SEPARATOR=B3; SUBCONSOLE_ID=null; MSG_QUEUE_LIB=*LIBL; AS400_WORKSTATION_ID=Blank"),
         "5250_SESSION",
         {{"COLUMN_SEPARATOR", "b3"},
          {"SUBCONSOLE_ID", "NULL"},
          {"MSG_QUEUE_LIB", "*LIBL"},
          {"AS400_WORKSTATION_ID", "BLANK"}}},
        {group("FT_NEPX", "NAME=n; HOST_CODE_PAGE=+0500; HOST_FT_COMMAND=qox_host_program"),
         "FT_NEPX",
         {{"NAME", "N"}, {"ASCII", "1"}, {"HOST_CODE_PAGE", "500"}, {"HOST_FT_COMMAND", "QOX_HOST_PROGRAM"}}},
    };
    for (const auto& [text, keyword, wanted] : cases) {
        ASSERT_EQ(apply(text), Messages{}) << text;
        EXPECT_THAT(recorded(keyword), ElementsAre(IsSupersetOf(wanted)));
    }
}

TEST_F(Emulators, ASessionHasTheRecordsThatItsTypeNeeds) {
    ASSERT_EQ(apply(s3270('Z', "ACTIVATE_PS_PRINT=N")), Messages{});
    const std::pair<std::string_view, std::string_view> changes[] = {
        {"COPIES=7", "SDP"},
        {"SESSION_TYPE=2; ACTIVATE_PS_PRINT=N", "SP"},
        {"SESSION_TYPE=1; ACTIVATE_PS_PRINT=Y", "SDP"},
        {"ACTIVATE_PS_PRINT=N", "SD"},
        {"SESSION_TYPE=2", "SP"},
        {"SESSION_TYPE=1", "SD"},
        {"ACTIVATE_PS_PRINT=Y", "SDP"},
        {"COPY=Z; LONG_SESSION_NAME=A", "SD"},
        {"SESSION_TYPE=2", "SP"},
        {"DELETE", ""},
    };
    for (const auto& [lines, parts] : changes) {
        EXPECT_EQ(apply(s3270('A', lines)), Messages{}) << lines << log;
        EXPECT_EQ(parts_of('A'), parts) << lines;
    }
}

TEST_F(Emulators, PrintingThatIsTakenUpStartsFromTheDefaultsOfTheCountry) {
    host::set_variable("TELLURIN_KEYBOARD", "FR189");
    ASSERT_EQ(apply(s3270('A', "COPIES=7; HOST_CODE_PAGE=500") + s3270('A', "SESSION_TYPE=2; ACTIVATE_PS_PRINT=N")),
              Messages{});
    EXPECT_THAT(recorded("3270_SESSION").at(0),
                IsSupersetOf(RecordedGroup{{"COPIES", "7"}, {"HOST_CODE_PAGE", "500"}, {"PC_CODE_PAGE", "850"}}));
    ASSERT_EQ(apply(s3270('A', "SESSION_TYPE=1; ACTIVATE_PS_PRINT=Y")), Messages{});
    EXPECT_THAT(recorded("3270_SESSION").at(0),
                IsSupersetOf(RecordedGroup{{"COPIES", "1"}, {"HOST_CODE_PAGE", "297"}}));
}

TEST_F(Emulators, ARefusedGroupChangesNothing) {
    ASSERT_EQ(apply(s3270('A', "LONG_SESSION_NAME=FIRST") + s5250('B') + group("FT_KRV", "NAME=K") +
                    group("FT_QE", "NAME=Q")),
              Messages{});
    expect_refusals({
        {group("3270_CONNECT", "DELETE"), {Msg::DeleteNotAllowed}},
        {group("3270_CONNECT", "COPY=X"), {Msg::CopyNotAllowed, Msg::ValueMissing}},
        {group("3270_CONNECT", "SHARED_RAM_LOCATION=5"), {Msg::OutOfRange}},

        {bare3270("NAME=AB; COPIES=0"), {Msg::NameInvalid, Msg::OutOfRange, Msg::ValueMissing}},
        {group("5250_SESSION", "NAME=C; HOST_TYPE=1"), Messages(2, Msg::ValueMissing)},
        {bare3270("NAME=B; DELETE"), {Msg::NothingToDelete}},
        {bare3270("NAME=C; DELETE"), {Msg::NothingToDelete}},
        {s5250('A', "LOCAL_LU=OTHER"), {Msg::SessionOfOtherEmulator}},
        {s3270('B', "COPY=A; LONG_SESSION_NAME=B"), {Msg::SessionOfOtherEmulator}},
        {s3270('C', "COPY=B; LONG_SESSION_NAME=C"), {Msg::SessionOfOtherEmulator}},
        {s3270('C', "COPY=Y"), {Msg::CopySourceMissing}},
        {s3270('A', "COPY=a"), Messages(3, Msg::CopyOntoItself)},
        {bare3270("NAME=C; COPY=A"), {Msg::LongSessionNameTaken, Msg::SessionLuTaken}},
        {s3270('C', "LONG_SESSION_NAME=A"), {Msg::LongSessionNameTaken}},
        {s3270('A', "SUBSTITUTION_CHAR=ab; HOST_CODE_PAGE=930; PC_CODE_PAGE=438"), Messages(3, Msg::OutOfRange)},
        {s3270('A', "FORM_TYPE=1"), {Msg::DoubleByteOnly}},
        {s5250('B', "SPACE_SIZE=3; SYS36_WORKSTATION_ID=#d"), {Msg::OutOfRange, Msg::WorkstationIdReserved}},
        {s5250('B', "SYS36_WORKSTATION_ID=#A; SUBCONSOLE_ID=AB; MSG_QUEUE_LIB=L*"), Messages(3, Msg::InvalidValue)},

        {group("3270_COLOR", "NAME=5250COLR"), {Msg::ColorsOfOtherEmulator}},
        {group("3270_COLOR", "NAME=5250COLR; COPY=3270COLR"), {Msg::ColorsOfOtherEmulator}},
        {group("3270_COLOR", "NAME=5250COLR; DELETE"), {Msg::NothingToDelete}},
        {group("5250_COLOR", "NAME=X; BACK.*=1; FORE.2=17; COLUMN.5=Y"),
         {Msg::IndexMissing, Msg::OutOfRange, Msg::DoubleByteOnly}},

        {group("FT_QE", "NAME=K; COPY=Q"), {Msg::OtherTransferHost}},
        {group("FT_NEPX", "NAME=N; COPY=Q"), {Msg::OtherTransferHost}},
        {group("FT_QE", "NAME=K; DELETE"), {Msg::NothingToDelete}},
        {group("FT_QE", "NAME=Q; HOST_CODE_PAGE=6529; PC_CODE_PAGE=932; RECORD_FORMAT=4"),
         Messages(3, Msg::OutOfRange)},
    });

    use_double_byte();
    expect_refusals({
        {group("3270_CONNECT", "SHARED_RAM_LOCATION=1"), {Msg::SingleByteOnly}},
        {s3270('A', "PRINT_BUFFER_SIZE=4017; PS_SIZE_ROW=45; PS_SIZE_COLUMN=133; HOST_CODE_PAGE=931"),
         Messages(4, Msg::OutOfRange)},
        {s5250('B', "HOST_CODE_PAGE=939"), {Msg::OutOfRange}},
        {s5250('B', "HOST_TYPE=1; CHARS_PER_INCH=11; LINES_PER_INCH=5"), Messages(3, Msg::InvalidValue)},
    });
}

TEST_F(Emulators, StandaloneSessionsNeedAddressesOfTheirOwn) {
    start_over(WorkstationLevel::Standalone);
    ASSERT_EQ(apply(bare3270("NAME=A; NAU_ADDRESS=2; HOST_LINK_NAME=ONE; LOGICAL_TERM_NUMBER=1") +
                    bare3270("NAME=B; NAU_ADDRESS=3; HOST_LINK_NAME=ONE") +
                    bare3270("NAME=C; NAU_ADDRESS=2; HOST_LINK_NAME=TWO") +
                    bare3270("NAME=D; EMU_TYPE=2; LOGICAL_TERM_NUMBER=1") +
                    bare3270("NAME=E; EMU_TYPE=2; LOGICAL_TERM_NUMBER=2") + bare3270("NAME=A; NAU_ADDRESS=2")),
              Messages{});
    expect_refusals({
        {bare3270("NAME=F"), Messages(2, Msg::ValueMissing)},
        {bare3270("NAME=F; EMU_TYPE=2"), {Msg::ValueMissing}},
        {bare3270("NAME=F; EMU_TYPE=2; LOGICAL_TERM_NUMBER=2"), {Msg::TerminalNumberTaken}},
        {bare3270("NAME=A; EMU_TYPE=2"), {Msg::TerminalNumberTaken}},
        {bare3270("NAME=F; NAU_ADDRESS=2; HOST_LINK_NAME=TWO"), {Msg::SessionAddressTaken}},
        {bare3270("NAME=C; HOST_LINK_NAME=ONE"), {Msg::SessionAddressTaken}},
        {bare3270("NAME=B; NAU_ADDRESS=2"), {Msg::SessionAddressTaken}},
    });
    EXPECT_THAT(log, HasSubstr("on the link ONE."));
}

TEST_F(Emulators, TheNumberOfDefinitionsIsLimited) {
    std::string text;
    for (char letter = 'A'; letter <= 'O'; ++letter) text += s5250(letter);
    for (char letter = 'P'; letter <= 'T'; ++letter) text += bare3270(concat("NAME=", letter, "; EMU_TYPE=2"));
    for (int number = 0; number < 255; ++number) text += group("FT_KRV", concat("NAME=K", number));
    ASSERT_EQ(apply(text + s3270('U') + s5250('A') + bare3270("NAME=P") + group("FT_KRV", "NAME=K0")), Messages{});
    for (const std::string& one_more : {s5250('V'), s3270('U', "EMU_TYPE=2"), group("FT_QE", "NAME=Q")}) {
        expect_refusals({{one_more, {Msg::TooManyDefinitions}}});
    }
}

TEST_F(Emulators, AModelChoosesDefinitionsAndSubkeywords) {
    ASSERT_EQ(apply(s3270('A', "SESSION_TYPE=2; HOST_ALARM=2") + s5250('B', "ACTIVATE_PS_PRINT=N") + s3270('C')),
              Messages{});
    const std::pair<std::string, std::string_view> cases[] = {
        {bare3270("FORM_FEED_POS=; COPIES=; TITLE_BAR=; HOST_ALARM=; XFER_SIZE="),
         "3270_SESSION = (\n     NAME = A\n     XFER_SIZE = 8\n"
         "* This session has no display, and so no display options.\n"
         "     HOST_ALARM = 2\n     COPIES = 1\n     FORM_FEED_POS = 1\n)\n\n"
         "3270_SESSION = (\n     NAME = C\n     XFER_SIZE = 8\n"
         "     HOST_ALARM = 1\n     TITLE_BAR = 1\n     COPIES = 1\n     FORM_FEED_POS = 1\n)\n\n"},
        {group("5250_SESSION", "NAME=b; FONT_TYPE="),
         "     NAME = B\n* This session does not print, and so has no print options.\n)\n\n"},
        {group("5250_SESSION", "NAME=A"), "* There is no 5250_SESSION with the name A.\n"},
        {group("3270_CONNECT"), "* No 3270_CONNECT is configured.\n\n"},
        {group("3270_COLOR", "NAME=5250COLR"), "* There is no 3270_COLOR with the name 5250COLR.\n"},
        {group("5250_COLOR", "FORE.2=; COLUMN.*="), "     NAME = 5250COLR\n     FORE.2 = 3\n)\n\n"},
        {group("5250_COLOR", "UNDER.*="), "     UNDER.32 = 0\n     UNDER.33 = 0\n)\n\n"},
    };
    for (const auto& [model, ending] : cases) EXPECT_THAT(record_model(model), EndsWith(std::string(ending)));
}

TEST_F(Emulators, FieldsThatOnlyAnUpgradeStoresAreRecordedSoThatTheyReplay) {
    ASSERT_EQ(apply(s5250('A') + group("FT_QE", "NAME=Q")), Messages{});
    auto session = stored<Core>('A');
    session.subconsole_id = Text<8>::padded({"\0", 1});
    session.column_separator = 0;
    replace('A', session);
    auto transfer = stored<FILE_TRANSFER_RECORD>("Q");
    transfer.host_code_page.assign_nul_padded("44222");
    transfer.logical_record_length.assign(
        {"80\0"
         "99",
         5});
    replace("Q", transfer);

    const std::string text = record("5250_SESSION FT_QE");
    EXPECT_THAT(text, HasSubstr("SUBCONSOLE_ID = NULL\n"));
    EXPECT_THAT(text, HasSubstr("LOGICAL_RECORD_LENGTH = 80\n"));
    EXPECT_THAT(text, Not(HasSubstr("44222")));
    EXPECT_EQ(apply(text), Messages{});
}

TEST_F(Emulators, RecordsThatDoNotBelongTogetherAreReportedAndMended) {
    ASSERT_EQ(apply(s3270('A') + s3270('B')), Messages{});
    ASSERT_TRUE(open().delete_entry(Core::type, 'A'));
    ASSERT_TRUE(open().delete_entry(Display::type, 'B'));
    ASSERT_TRUE(open().delete_entry(Print::type, 'B'));
    EXPECT_EQ(apply(s3270('A', "SESSION_TYPE=2") + s3270('B')),
              (Messages{Msg::DisplayRecordLeftOver, Msg::PrintRecordLeftOver, Msg::SessionWithoutParts}));
    EXPECT_EQ(parts_of('A') + parts_of('B'), "SPSDP");
}

}  // namespace
}  // namespace tellurin::testing
