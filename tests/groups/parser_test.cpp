/*
 * Writes response files into a sandbox, parses them and checks the three things a parse yields:
 * its result, the logged messages and the records in a shared pool. The pool holds the groups as
 * sections, single values as settings, and repeatable lines in the order of reading, across
 * included files. Most tests go through the helper that parses one main file; the last one drives
 * the underlying reader directly, entry by entry.
 */
#include "base/text.h"
#include "host/environment.h"
#include "response/response_parser.h"
#include "response/response_reader.h"
#include "support/logging_sandbox.h"

namespace tellurin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class Parser : public LoggingSandbox {
protected:
    // The pool is a member and is filled anew by each call, so a test that wants to compare two
    // parses has to copy what it needs in between.
    ParseResult parse(std::string_view text, const ParseOptions& options = {}) {
        put("C:\\MAIN.RSP", text);
        return PARSE_RESPONSE_FILE("C:\\MAIN.RSP", pool, options);
    }

    std::vector<std::string> line_values() const {
        std::vector<std::string> values;
        for (const RESPONSE_LINE& line : pool.lines) values.push_back(line.value);
        return values;
    }

    RecordPool pool;
};

TEST_F(Parser, ReportsEachProblemWithItsResult) {
    using enum ParseResult;
    // The result is a single verdict, while the messages list each problem. The explicit length of
    // 15 keeps the text behind the zero byte. The large numbers are one above a power of two:
    // 65537 would become 1 in 16 bits, and 18446744073709551617 would become 1 in 64. An include
    // that is not found stops the parse, so the bad KEY after it is not reported.
    const struct {
        std::string_view text;
        ParseResult result;
        Messages messages;
    } cases[] = {
        {"* note\n; note\n\n tlinstallssm=y\nTLMODELCFG =\nTLUPDATETYPE=", Clean, {}},
        {"FOO = BAR", UnknownKeywords, {Msg::UnknownKeyword}},
        {"KEY", Malformed, {Msg::SyntaxError}},
        {"TLUPDATETYPE 1", Malformed, {Msg::SyntaxError}},
        {"= 1", Malformed, {Msg::SyntaxError}},
        {std::string_view("TLUSERCFG = A\0B", 15), Malformed, {Msg::SyntaxError}},
        {"TLUPDATETYPE = 7", InvalidSetting, {Msg::InvalidSetting}},
        {"TLUPDATETYPE = ABC", InvalidSetting, {Msg::InvalidSetting}},
        {"TLUPDATETYPE = 65537", InvalidSetting, {Msg::InvalidSetting}},
        {"TLUPDATETYPE = 18446744073709551617", InvalidSetting, {Msg::InvalidSetting}},
        {"TLWORKSTATIONTYPE = 0\nTLINSTALLSSM = 2", InvalidSetting, {Msg::InvalidSetting, Msg::InvalidSetting}},
        {"TLUSERCFG = (\n)", Malformed, {Msg::SettingAsGroup}},
        {"COPY = (\nbad line\n)", Malformed, {Msg::LineAsGroup}},
        {"MODE = M", Malformed, {Msg::GroupExpected}},
        {"MODE = (\nNAME = M", Malformed, {Msg::GroupNotClosed}},
        {"MODE = (\nNAME M\n)", Malformed, {Msg::SyntaxError}},
        {"MODE = (\nNAME\nCOPY\n)", Malformed, {Msg::SyntaxError, Msg::SyntaxError}},
        {"MODE = (\nX=\n)", Clean, {}},
        {"FOO = BAR\nMODE = (\nX=\n)", UnknownKeywords, {Msg::UnknownKeyword}},
        {"MODE = (\nX=1\nY=\n)", Malformed, {Msg::UnknownSubkeyword}},
        {"MODE = (\nX=1\n)", UnknownSubkeyword, {Msg::UnknownSubkeyword}},
        {"MODE = (\nNAME =\n)", Clean, {Msg::EmptyName}},
        {"COS = (\nNODE_ROW.X.WEIGHT = 1\n)", UnknownSubkeyword, {Msg::UnknownSubkeyword}},
        {"COS = (\nNODE_ROW.9.WEIGHT = 1\n)", UnknownSubkeyword, {Msg::IndexOutOfRange, Msg::UnknownSubkeyword}},
        {"COS = (\nNODE_ROW.0.WEIGHT = 1\n)", UnknownSubkeyword, {Msg::IndexOutOfRange, Msg::UnknownSubkeyword}},
        {"5250_COLOR = (\nFORE.65537 = 1\n)", UnknownSubkeyword, {Msg::IndexOutOfRange, Msg::UnknownSubkeyword}},
        {"INCLUDE = A:\\X", Malformed, {Msg::RemovableDrive}},
        {"INCLUDE = NOWHERE\nKEY", Stopped, {Msg::ResponseFileNotFound}},
    };
    for (const auto& [text, result, messages] : cases) {
        EXPECT_EQ(parse(text, {.refused_drives = "A"}), result) << text;
        EXPECT_EQ(take_log().messages, messages) << text;
    }
    EXPECT_EQ(PARSE_RESPONSE_FILE("C:\\NONE.RSP", pool), ParseResult::NotOpened);
}

TEST_F(Parser, BuildsTheRecords) {
    ASSERT_EQ(
        parse("local_lu = (\r\n name = ONE \r\n * note\r\n LU_ALIAS=A\r\n LU_ALIAS = B=C\r\n)\r\n"
              "LOCAL_LU = (\n NAME = TWO\n copy = ONE\n DELETE = N\n COMMENT = (\n * x\n A = 1\n B\n )\n)\n"
              "MODE = (\n NAME =\n)\nWORKSTATION = (\n)\n"
              "TLUPDATETYPE = 3rd\nTLINSTALLPD = n\nTLUSERCFG = My Name\nCOPY = A B\nCONFIGSYSLINE = X=1\n\x1A junk"),
        ParseResult::Clean);
    // MODE was read as well, but a group whose name is empty is not kept. The sections are not in
    // file order: WORKSTATION comes last in the text and first here.
    ASSERT_EQ(pool.sections.size(), 3u);
    EXPECT_EQ(pool.sections[0].group, KeywordId::Workstation);
    EXPECT_EQ(pool.sections[1].name(), "ONE");
    // The later of two equal subkeywords wins, and only the first equals sign separates the name
    // from the value.
    EXPECT_EQ(pool.sections[1].value("LU_ALIAS"), "B=C");
    EXPECT_FALSE(pool.sections[1].deleting || pool.sections[1].has("COMMENT"));
    EXPECT_EQ(pool.sections[2].copy_source, "ONE");
    // The mere presence of DELETE counts; its value N is not looked at.
    EXPECT_TRUE(pool.sections[2].deleting);
    // A COMMENT written as a group is joined into one line, with its star line kept as text and
    // the blanks around the equals sign dropped.
    EXPECT_EQ(pool.sections[2].value("COMMENT"), "* x A=1 B");
    // Leading digits are enough for a number, so 3rd is 3. The text ends at the 0x1A byte, so the
    // junk behind it causes no syntax error.
    EXPECT_EQ(pool.settings.number(KeywordId::UpdateType), 3);
    EXPECT_TRUE(pool.settings.is_no(KeywordId::InstallPd));
    EXPECT_EQ(pool.settings.text(KeywordId::UserConfig), "My Name");
    EXPECT_THAT(line_values(), ElementsAre("A B", "X=1"));
    EXPECT_EQ(pool.lines[1].kind, LineKind::ConfigSysLine);
}

TEST_F(Parser, SortsIndexedValuesIntoLevels) {
    ASSERT_EQ(parse("GATEWAY_HOST = (\nLU_POOL.254.NAU_RANGE.2 = a\nlu_pool.007.nau_range.254 = b\n"
                    "LU_POOL.254.NAU_RANGE.1 = c\nLU_POOL.254.NAU_RANGE.2 = d\nLU_POOL.*.NAME = e\n)"),
              ParseResult::Clean);
    // Each index in a name opens a level, and the entries of a level are sorted by number: 007 is
    // 7 and comes before 254. Under 254, index 2 is set twice and keeps the later value d; index 1
    // sorts before it, which gives "cd".
    const auto& pools = pool.sections.at(0).find("LU_POOL.*.NAU_RANGE.*")->below;
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[0].index, 7);
    EXPECT_EQ(pools[0].find(254)->value, "b");
    ASSERT_EQ(pools[1].below.size(), 2u);
    EXPECT_EQ(pools[1].below[0].value + pools[1].below[1].value, "cd");
    EXPECT_EQ(pool.sections[0].find("LU_POOL.*.NAME")->find(any_index)->value, "e");
}

// With the recording option the values serve as placeholders. The update type 7, otherwise
// invalid, passes, empty settings are kept, and so is a group with an empty name.
TEST_F(Parser, AModelFileMayLeaveValuesEmpty) {
    ASSERT_EQ(
        parse("TLUPDATETYPE = 7\nTLINSTALLPD =\nTLTARGET =\nMODE = (\nNAME =\nCOS_NAME =\n)", {.recording = true}),
        ParseResult::Clean);
    EXPECT_EQ(pool.settings.numbers.size() + pool.settings.texts.size(), 3u);
    EXPECT_EQ(pool.sections.at(0).value("COS_NAME"), "");
}

// DPATH is searched before PATH, so the ONE.RSP in BIN stays hidden. RSP is added only to a name
// without an extension. The last include leads back to the main file by another spelling and must
// be recognised, or the parse would go round in a circle. Blank lines and comments count in the
// reported line numbers.
TEST_F(Parser, FollowsIncludesAlongThePathsAndSkipsThoseAlreadyOpen) {
    host::set_variable("DPATH", "C:\\DATA");
    host::set_variable("PATH", "C:\\BIN");
    put("C:\\DATA\\ONE.RSP", "COPY = data\ninclude = two.inc\nINCLUDE = \\DATA\\..\\main");
    put("C:\\BIN\\ONE.RSP", "COPY = hidden");
    put("C:\\BIN\\TWO.INC", "\nCOPY = bin\nBAD");
    EXPECT_EQ(parse("COPY = first\nINCLUDE = one\nCOPY = last\nMODE = (\n* note\n\nBAD LINE\n)"),
              ParseResult::Malformed);
    EXPECT_THAT(line_values(), ElementsAre("first", "data", "bin", "last"));
    const std::string log = to_upper(take_log().text);
    EXPECT_THAT(log, HasSubstr("LINE 3 OF C:\\BIN\\TWO.INC"));
    EXPECT_THAT(log, HasSubstr("LINE 7 OF C:\\MAIN.RSP"));
}

TEST_F(Parser, ASettingsOnlyParsePassesOverGroupsAndFindsTheSameSettings) {
    put("C:\\PART.RSP", "TLINSTALLSSM = Y\nMODE = (\nNAME = M\n)\n");
    // Each text has lines inside a group that look like settings, some behind nested, commented
    // out or unclosed brackets. Taking one of them, or losing track of the depth, would change the
    // settings found.
    const std::string_view texts[] = {
        "TLWORKSTATIONTYPE = 2\nMODE = (\nNAME = M\nTLWORKSTATIONTYPE = 3\n)\nTLUPDATETYPE = 3",
        "TLWORKSTATIONTYPE = 3\nGATEWAY_HOST = (\nLU_POOL = (\n* TLWORKSTATIONTYPE = (\n)\nTLWORKSTATIONTYPE = 1\n)\n)",
        "; MODE = (\nTLWORKSTATIONTYPE = 1\nMODE = (\n ( \nTLWORKSTATIONTYPE = 2\n)\n)\nTLWORKSTATIONTYPE = 3",
        "TLWORKSTATIONTYPE = 2\nTLWORKSTATIONTYPE = 9\nINCLUDE = C:\\PART\nMODE = (\nNAME = M\nTLWORKSTATIONTYPE = 1",
    };
    for (const std::string_view text : texts) {
        parse(text);
        const RESPONSE_SETTINGS whole = pool.settings;
        parse(text, {.settings_only = true});
        EXPECT_EQ(pool.settings.numbers, whole.numbers) << text;
        EXPECT_TRUE(pool.sections.empty()) << text;
    }
    // The pool still holds the last text: the invalid 9 did not replace the 2, the value in the
    // unclosed group was not taken, and the include was followed.
    EXPECT_EQ(pool.settings.number(KeywordId::WorkstationType), 2);
    EXPECT_EQ(pool.settings.number(KeywordId::InstallSsm), 1);
}

TEST_F(Parser, ReadsALongLineInPieces) {
    const std::string full(longest_response_line - 5, 'x');
    EXPECT_EQ(parse(concat("COPY=", full, "\r\nCOPY=", full, "COPY=rest\r\nBAD")), ParseResult::Malformed);
    EXPECT_THAT(line_values(), ElementsAre(full, full, "rest"));
    EXPECT_THAT(take_log().text, HasSubstr("Line 4 "));
}

TEST_F(Parser, KnowsTheDoubleByteBlank) {
    use_double_byte();
    // The blank 81 40 is trimmed like a space. The value ends in 82 81 40, which contains the same
    // two bytes, but there 81 is the second half of a character, so the text has to be walked by
    // characters. The literal is split because the C of COPY would be read as another hex digit.
    ASSERT_EQ(parse("\x81\x40"
                    "COPY\x81\x40=\x81\x40\x82\x81@\x81\x40 "),
              ParseResult::Clean);
    EXPECT_THAT(line_values(), ElementsAre("\x82\x81@"));
}

// A message about a bad line must not quote it, since a slip in the keyword or the separator turns
// a password into ordinary text.
TEST_F(Parser, NeverLogsAMistypedPassword) {
    for (const auto line : {"PASSWORD secret", "password:secret", "PASSWORD:secret=", "PASSWORD:secret=1",
                            "PASWORD secret", "= secret", "secret", "PASWORD = secret"}) {
        parse(concat("USER_ID_PASSWORD = (\nNAME = U\n", line, "\n)\nPASSWORD secret"));
        EXPECT_THAT(take_log().text, Not(HasSubstr("secret"))) << line;
    }
}

TEST_F(Parser, TheReaderCanKeepCommentsAndStaySilent) {
    ResponseReader reader({.report_syntax_errors = false, .keep_comments = true});
    reader.open_text("TEXT", "* top\nG = (\n * inner\n A = (\n  B = 1\n )\n bad line\n)\n");
    EXPECT_EQ(reader.RSP_NEXT_KEYWORD()->text, "* top");
    GroupCursor cursor = reader.RSP_NEXT_KEYWORD()->items;
    // The whole group is read before its first entry is handed out, so the line number is already
    // that of the closing bracket. The cursor then steps through the entries without reading
    // further.
    EXPECT_EQ(reader.line_number(), 8u);
    EXPECT_EQ(reader.RSP_NEXT_SUBKEYWORD(cursor)->kind, EntryKind::Comment);
    const GroupCursor nested = reader.RSP_NEXT_SUBKEYWORD(cursor)->items;
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0].name, "B");
    EXPECT_EQ(reader.RSP_NEXT_SUBKEYWORD(cursor)->kind, EntryKind::Malformed);
    EXPECT_FALSE(reader.RSP_NEXT_SUBKEYWORD(cursor) || reader.RSP_NEXT_KEYWORD() || reader.failed());
    EXPECT_EQ(take_log().text, "");
}

}  // namespace
}  // namespace tellurin::testing
