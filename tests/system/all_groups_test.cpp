// All groups of the profile in one configuration, through the real tlsetup and capture.
#include <map>
#include <set>

#include "base/text.h"
#include "groups/keywords.h"
#include "host/environment.h"
#include "host/files.h"
#include "support/site.h"

namespace tellurin::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

/// The groups of a recording in their order, each with the subkeywords that have a value; indexes become "*".
std::vector<std::pair<KeywordId, std::set<std::string_view>>> outline_of(std::string_view recording) {
    std::vector<std::pair<KeywordId, std::set<std::string_view>>> groups;
    for (const std::string_view line : split_lines(recording)) {
        // A line without "=" is taken whole, as `find` then gives `npos`.
        const std::string_view name = trim(line.substr(0, line.find('=')));
        if (line.ends_with(" = (")) groups.push_back({LOOKUP_KEYWORD(name), {}});
        // Only indented lines are subkeywords; the opening line, the closing parenthesis and lines
        // outside the groups drop out here.
        if (groups.empty() || !line.starts_with(' ')) continue;
        auto& [group, subkeywords] = groups.back();
        // The stored name is looked up from the group and slot and is not the view `name`, which
        // points into the recording. Callers pass temporaries such as `record()`, whose text is
        // gone once the outline is used.
        subkeywords.insert(GET_SUBKEYWORD_NAME(group, LOOKUP_SUBKEYWORD(name, group).value().slot));
    }
    return groups;
}

/// The parameter says whether the country has double-byte characters.
class AllGroups : public Site, public ::testing::WithParamInterface<bool> {
protected:
    // The double-byte case is code page 932 with country 81, set before the test body so that its
    // runs of tlsetup and capture see them.
    AllGroups() {
        workstation = Workstation::Server;
        if (!GetParam()) return;
        host::set_variable("TELLURIN_CODE_PAGE", "932");
        host::set_variable("TELLURIN_COUNTRY", "81");
    }

    // Building the text also puts the files on the drive. After an `uninstall` it must be called
    // again, or the INCLUDE lines name files that are gone.
    static std::string every_group() {
        // The default records are a profile that holds keyboards, which is all that a keyboard file needs to be.
        put(R"(C:\RSP\KEYS.CFG)", host::read_data_file("OVKCFG.DAT").value());
        return included("emulators-node.rsp") + included("emulators.rsp") + included("x25.rsp") +
               included("links.rsp") + included("links-node.rsp") +
               (GetParam() ? included("emulators-double-byte.rsp")
                           : included("emulators-single-byte.rsp") + included("links-single-byte.rsp"));
    }
};

TEST_P(AllGroups, VerifiesAndReplays) {
    expect_clean_run_and_replay(every_group());

    // Groups of the same keyword are merged, so a subkeyword counts as recorded when at least one
    // of them shows it.
    std::map<KeywordId, std::set<std::string_view>> recorded_subkeywords;
    for (const auto& [group, subkeywords] : outline_of(record())) {
        recorded_subkeywords[group].insert(subkeywords.begin(), subkeywords.end());
    }
    std::set<std::string> unrecorded;
    for (const KEYWORD_ROW& row : keyword_rows()) {
        // Keywords that are not groups of the profile are not held against the recording.
        if (!is_profile_group(row.id)) continue;
        for (const SUBKEYWORD_ROW& subkeyword : row.subkeywords) {
            const std::string_view name = GET_SUBKEYWORD_NAME(row.id, subkeyword.slot);
            // For a group that was never recorded, `[]` makes an empty set, so its subkeywords are
            // reported one by one.
            if (!recorded_subkeywords[row.id].contains(name)) unrecorded.insert(concat(row.name, ' ', name));
        }
    }
    // The exceptions are compared as a whole set. A new subkeyword that capture does not write
    // fails the test, and so does an exception that capture has begun to write.
    std::set<std::string> expected;
    const auto left_out = [&](std::string_view group, std::initializer_list<std::string_view> subkeywords) {
        for (const std::string_view subkeyword : subkeywords) expected.insert(concat(group, ' ', subkeyword));
    };
    // A keyboard is recorded by its name, and routes in their order; the rest is what the country refuses.
    left_out("AT_KEYBOARD", {"COUNTRY", "SOURCE_CFG"});
    left_out("ENHANCED_KEYBOARD", {"COUNTRY", "SOURCE_CFG"});
    left_out("X25_ROUTE", {"ORDER"});
    if (GetParam()) {
        left_out("3270_CONNECT", {"SHARED_RAM_LOCATION"});
        left_out("3270_SESSION", {"CHAR_MAP_TYPE", "SUBSTITUTION_CHAR", "TRANSLATE_TRANSPARENCY", "PDT_NAME"});
        left_out("5250_SESSION", {"CHAR_MAP_TYPE", "SUBSTITUTION_CHAR", "SYS36_WORKSTATION_ID", "COLUMN_SEPARATOR",
                                  "SEPARATOR_OR_BLANK", "SUBCONSOLE_ID", "SEPARATOR_PAGES", "5250_PRINTER_NAME",
                                  "NETWORK_OR_CONVENIENCE", "AUTO_PAGE_ORIENTATION", "FONT_TYPE", "SUPER_SUB_SIZE",
                                  "PROMPT_LEVEL", "DRAWER_1_ORIENTATION", "DRAWER_2_ORIENTATION"});
        for (const auto host : {"FT_KRV", "FT_QE", "FT_NEPX"}) left_out(host, {"ONE_TO_ONE_CHAR_MAP"});
        left_out("TWINAX_DLC", {"IO_PORT", "INT_LEVEL", "SHARED_RAM_LOCATION"});
    } else {
        // In a single-byte country the double-byte printer values are the ones left out, for both
        // emulators.
        for (const auto session : {"3270_SESSION", "5250_SESSION"}) {
            left_out(session, {"FORM_TYPE", "SPOOL_DATA_FORMAT", "PRINTER_TYPE"});
        }
        left_out("5250_COLOR", {"COLUMN.*"});
    }
    EXPECT_EQ(unrecorded, expected);
}

TEST_P(AllGroups, IsRecordedByKeywordListOrModelAndWithItsInstallation) {
    ASSERT_THAT(apply("CONFIGWSID = HUB417\n" + every_group()), Succeeds());

    // The mixed case checks that /K takes keywords in small letters too.
    const auto listed = outline_of(record("lan_dlc ACDI_PORT ACDI_SPECIAL_CHARACTERS"));
    // The single-byte country has one group more, so the checks below count from the end. The
    // assertion also keeps those indexes within the vector.
    ASSERT_EQ(listed.size(), GetParam() ? 4u : 5u);
    EXPECT_EQ(listed[listed.size() - 3].first, KeywordId::AcdiSpecialCharacters) << "ports are read with them";
    // The set holds each name once and takes it from the table, so an equal count means that no
    // subkeyword of the port is missing.
    EXPECT_EQ(listed[listed.size() - 2].second.size(), keyword_row(KeywordId::AcdiPort).subkeywords.size());

    // In a model, a keyword without a value asks for its value, and a NAME picks one definition:
    // "prices" finds the one stored as "PRICES" and padded to eight characters. IDLC_DLC gives no
    // NAME, yet its recording does.
    put(R"(C:\RSP\MODEL.RSP)",
        "CONFIGWSID =\nSRPI_SERVER = (\nNAME = prices\nCOMMENT =\n)\nIDLC_DLC = (\nIDLC_K =\n)\n");
    // CAPTURE is run directly because `record` passes a keyword list, not a model. `contents`
    // leaves the carriage returns in, so the expected text has them.
    ASSERT_EQ(run("CAPTURE", {configuration, R"(/O:C:\OUT.RSP)", R"(/M:C:\RSP\MODEL.RSP)"}).status, 0);
    EXPECT_THAT(contents(R"(C:\OUT.RSP)"), AllOf(HasSubstr("CONFIGWSID = HUB417\r\n"), Not(HasSubstr("NAME = *")),
                                                 HasSubstr("NAME = PRICES  \r\n     COMMENT = Looks up prices\r\n)"),
                                                 HasSubstr("IDLC_DLC = (\r\n     NAME = 0\r\n     IDLC_K = 4\r\n)")));

    // With its installation keywords, a recording is all that another workstation needs.
    const std::string recording = record("INSTALL CONFIG");
    uninstall();
    // `setup` is used here because `apply` would add a workstation type of its own, while the
    // recording has to bring it.
    ASSERT_THAT(setup("TLUPDATETYPE = 1\nTLUSERCFG = DEMO\n" + recording), Succeeds());
    EXPECT_EQ(record("INSTALL CONFIG"), recording);
}

/// The emulators and X.25 have tests of their own for this.
TEST_P(AllGroups, TheDefaultsOfAServerVerifyAndReplay) {
    // The groups give few values, so that the defaults fill in the rest. Some depend on each
    // other: X25_DLC and X25_RDIR_SNA_SVC name the link L, and SRPI_SERVER names the session HOST,
    // so renaming one means changing the others.
    expect_clean_run_and_replay(
        included("emulators-node.rsp") + included("links-node.rsp") +
        "WORKSTATION = (\n)\nTWINAX_DLC = (\n)\nCLIENT_SERVER_CONNECTION = (\n)\n"
        "AT_KEYBOARD = (\nNAME = A\n)\nENHANCED_KEYBOARD = (\nNAME = A\n)\n"
        "LAN_DLC = (\nNAME = 0\nCASM_LAN_ID = A\n)\nLOGICAL_LINK = (\nNAME = BYLAN\nDLC_NAME = QOXTRNET\n)\n"
        "SDLC_DLC = (\nNAME = 1\n)\nIDLC_DLC = (\nNAME = 0\nISDN_INCOMING_DIR = A\n)\n"
        "X25_LINK = (\nNAME = L\nLOCAL_ADDRESS = 1\n)\nX25_DLC = (\nNAME = L\n)\n"
        "X25_RDIR_SNA_SVC = (\nNAME = XSNASVC\nLINK_NAME = L\nREMOTE_ADDRESS = 2\n)\n"
        "3270_SESSION = (\nNAME = A\nLONG_SESSION_NAME = HOST\nLUA_LU_NAME = EMULU1\n)\n"
        "SRPI_SERVER = (\nNAME = A\nSERVER_NAME = A\nLONG_SESSION_NAME = HOST\n)\n"
        "ACDI_PORT = (\nNAME = COM1\nCOUNTRY_CODE = 81\n)\n");
}

TEST_P(AllGroups, TheDefaultsOfAClientVerifyAndReplay) {
    // This must come before the first `apply`, which reads it when it installs.
    workstation = Workstation::Client;
    expect_clean_run_and_replay("CLIENT_SERVER_CONNECTION = (\n)\nACDI_PORT = (\nNAME = COM2\nCOUNTRY_CODE = 1\n)\n");
}

// Each test runs twice, with false for the single-byte and true for the double-byte country.
INSTANTIATE_TEST_SUITE_P(Countries, AllGroups, ::testing::Bool());

}  // namespace
}  // namespace tellurin::testing
