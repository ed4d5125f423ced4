// Older configurations through the real tlsetup and capture.
#include <map>

#include "base/text.h"
#include "host/environment.h"
#include "host/files.h"
#include "host/ini_file.h"
#include "support/older_configuration.h"
#include "support/site.h"

namespace tellurin::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

/// A keyword, and some of what one of its groups must say.
constexpr std::pair<std::string_view, std::string_view> old_values[] = {
    {"WORKSTATION", "COMMENT = Older workstation,TRANS_TABLE = OLD.XLT,LOAD_SRPI = 1,LOAD_ACDI = 0"},
    {"ACDI_SPECIAL_CHARACTERS", "PAUSE_CHAR = !,CR_CHAR = $"},
    {"ACDI_PORT", "NAME = COM2,DCE = 2,DIALING_PREFIX = ATDT9"},
    {"SDLC_DLC", "NAME = 1,MAX_I_FIELD_SIZE = 0521,LINE_TYPE = 1,LOCAL_STATION_ADDRESS = C1,SEND_COUNT = 6"},
    {"LAN_DLC", "NAME = 0,MAX_I_FIELD_SIZE = 01929,SEND_COUNT = 3,MAX_LINK_STATION = 16,CASM_LAN_ID = OLDLAN"},
    {"TWINAX_DLC", "MAX_I_FIELD_SIZE = 1033,CONTROLLER_ADDRESS = 4,INT_LEVEL = 6"},
    {"X25_DLC", "NAME = PACKET,MAX_I_FIELD_SIZE = 0265,DEFAULT_RETRY_COUNT = 7,CALLING_ADDRESS_REQ = 1"},
    {"X25_LINK", "NAME = PACKET,ADAPTER_SLOT_NUMBER = 2,LOCAL_ADDRESS = 4711,PVC_DEFAULT_OUTGOING_WINDOW = 3"},
    {"X25_LINK_PVC", "NAME = CIRCUIT,LINK_NAME = PACKET"},
    {"X25_LDIR", "NAME = HERE.01,LOCAL_ADDRESS = 4711"},
    {"X25_RDIR_SNA_SVC", "NAME = FARHOST,REMOTE_ADDRESS = 815"},
    {"X25_ROUTE", "NAME = ROUTECB,CALL_USER_DATA = CB"},
    {"3270_CONNECT", "SHARED_RAM_LOCATION = 2"},
    {"3270_COLOR", "NAME = HOSTA,B_OIA = 2,F_OIA = 7"},
    {"3270_SESSION", "NAME = A,COMMENT = First host,SESSION_AUTOSTART = 1,NAU_ADDRESS = 2,HOST_LINK_NAME = HOST1"},
    {"3270_SESSION", "NAME = A,AT_KEYBOARD_NAME = AT3270,XFER_SIZE = 12,HOST_ALARM = 2,MIN_MAX_STATE = 2"},
    {"3270_SESSION", "NAME = P,SESSION_AUTOSTART = 0,HOST_CODE_PAGE = 500,PC_CODE_PAGE = 437,JOB_PRIORITY = 42"},
    {"3270_SESSION", "NAME = P,END_OF_JOB_TIMEOUT = 45"},
    {"3270_SESSION", "NAME = T,EMU_TYPE = 2,LOGICAL_TERM_NUMBER = 1"},
    {"5250_COLOR", "NAME = SCREEN,FORE.32 = 5,UNDER.1 = 0,UNDER.2 = 1"},
    {"5250_SESSION", "NAME = E,LONG_SESSION_NAME = E#5250,SYS36_WORKSTATION_ID = W1,LOCAL_LU = local,AUTO_LOGON = 0"},
    {"5250_SESSION", "NAME = F,SUBCONSOLE_ID = E,5250_PRINTER_NAME = PRT1,MSG_QUEUE_LIB = LIB,LINES_PER_INCH = 8"},
    {"AT_KEYBOARD", "NAME = OTHER"},
    {"ENHANCED_KEYBOARD", "NAME = EN5250"},
    {"FT_KRV", "NAME = SEND,LOGICAL_RECORD_LENGTH = 133,PC_CODE_PAGE = 850"},
    {"SRPI_SERVER", "SERVER_NAME = OLDSRV,LONG_SESSION_NAME = HOSTA"},
    {"LOCAL_CP", "NAME = OLDNET.OLDPU,NODE_ID = 05D12345"},
    {"LOCAL_LU", "NAME = OLDLU,LU_ALIAS = local"},
    {"PARTNER_LU", "NAME = OLDNET.MIDRANGE,MAX_MC_LL_SEND_SIZE = 4096"},
    {"LOGICAL_LINK", "NAME = HOST1,DESTINATION_ADDRESS = 400000000001,SOLICIT_SSCP_SESSION = 1"},
    {"MODE", "NAME = OLDMODE,PLU_MODE_SESSION_LIMIT = 6,RECEIVE_PACING_WINDOW = 5"},
    {"CNOS_PLU_ALIAS", "PLU_MODE_SESSION_LIMIT = 4,MIN_CONWINNERS_SOURCE = 2"},
    {"TP", R"(NAME = OLDTP,FILESPEC = C:\OLD\TP.EXE,INCOMING_ALLOCATE_TIMEOUT = 60)"},
    {"LUA", "NAME = OLDLUA,NAU_ADDRESS = 10,HOST_LINK_NAME = HOST2"},
    {"GATEWAY_HOST", "NAME = HOST0"},
    {"GATEWAY_WORKSTATION", "WORKSTATION_LU.1.NAU_ADDRESS_AT_HOST = 5,WORKSTATION_LU.2.POOL_NAME = POOL"},
};

/// The lines of each group, by its keyword.
std::map<std::string, std::vector<std::vector<std::string_view>>> groups_in(std::string_view text) {
    // The result holds views into `text`, which must outlive it. A temporary will do only if the
    // groups are used within the same expression, as in `groups_in(record())["3270_SESSION"]`.
    std::map<std::string, std::vector<std::vector<std::string_view>>> groups;
    // Null until the first group opens, so lines before it are skipped. Later it points into the
    // vector of one keyword; that vector may move its elements when it grows, but `lines` is set
    // anew in the same step.
    std::vector<std::string_view>* lines = nullptr;
    for (const std::string_view line : split_lines(text)) {
        // The keyword is the text before the first blank: "MODE = (" opens another group under
        // "MODE". Groups with the same keyword stay apart, in the order of the text.
        if (line.ends_with(" = (")) {
            lines = &groups[std::string(line.substr(0, line.find(' ')))].emplace_back();
        } else if (lines) {
            // Trimming drops the indentation, so lines compare equal to the plain "NAME = A" form.
            // The closing parenthesis is taken in as a line too, which is why the tests ask for a
            // superset and not for equality.
            lines->push_back(trim(line));
        }
    }
    return groups;
}

class UpgradingRun : public Site {
protected:
    // Writes the older profile anew on each call and names it as the model, without its extension.
    // `lines` follow as further response file keywords, so a test can change or add values in the
    // same run.
    RunReport take_over(const OlderConfiguration& old, std::string_view lines = {}) const {
        put(R"(C:\OLD\DEMO.CFG)", old.profile().bytes());
        return apply(concat("TLMODELCFG = C:\\OLD\\DEMO\n", lines));
    }

    static std::string upgrade_log() { return contents(R"(C:\TLLIB\UPGRADE.LOG)"); }
};

// The parameter is the release within version 1, so the values 2, 3 and 4 below stand for the
// levels 1.2, 1.3 and 1.4.
class EachOlderLevel : public UpgradingRun, public ::testing::WithParamInterface<int> {};

TEST_P(EachOlderLevel, IsRecordedWithItsOldValuesUnderTheCurrentKeywords) {
    ASSERT_THAT(take_over(OlderConfiguration::complete({1, static_cast<uint8_t>(GetParam()), 0})), Succeeds())
        << upgrade_log();
    const std::string text = record();
    auto groups = groups_in(text);
    for (const auto& [keyword, lines] : old_values) {
        // One single group must hold all the lines of an entry, so a NAME in it picks the group
        // that the other values have to be in. A keyword that was not recorded gives an empty
        // list, on which `Contains` fails. Splitting at commas works because no value in the table
        // has one.
        EXPECT_THAT(groups[std::string(keyword)], Contains(IsSupersetOf(split(lines, ',')))) << keyword;
    }
    // The check above ignores the order of groups, so the order of these two routes is compared in
    // the text itself.
    EXPECT_LT(text.find("ROUTECB"), text.find("ROUTEC3"));
}

INSTANTIATE_TEST_SUITE_P(Release, EachOlderLevel, ::testing::Values(2, 3, 4));

TEST_F(UpgradingRun, NeedsTheOldKeyOfALockedConfiguration) {
    auto old = OlderConfiguration::complete();
    old.lock("OPENUP");
    const std::string change = "WORKSTATION = (\n COMMENT = Changed\n)";
    EXPECT_THAT(take_over(old, change), IsRefusedWith("WIB0200E"));
    // The second run has to succeed as a first installation does, so whatever the refused one may
    // have left is removed before the key is set.
    uninstall();
    host::set_variable("TELLURIN_KEY", "OPENUP");
    EXPECT_THAT(take_over(old, change), Succeeds()) << upgrade_log();
}

// The migration of such a response file reads the configuration before the run has set up the product directory.
constexpr std::string_view old_level_session = "SNASESSION = (\n SHORT_ID = D\n SESN_ID = FOURTH\n NAU = 9\n)";

TEST_F(UpgradingRun, LiftsAModelForAnOldResponseFile) {
    const RunReport report = take_over(OlderConfiguration::complete(), old_level_session);
    ASSERT_LE(report.status, 1) << report.output << upgrade_log();
    // SHORT_ID has become NAME. The response file names no host link, so HOST1 can only have come
    // from the lifted model.
    EXPECT_THAT(groups_in(record())["3270_SESSION"], Contains(IsSupersetOf({"NAME = D", "HOST_LINK_NAME = HOST1"})));
}

// Here the older profile lies in the product directory, and the INI file names it as the default
// configuration. The run finds it through that entry, since the response file has no TLMODELCFG.
TEST_F(UpgradingRun, LiftsTheEarlierReleaseForAnOldResponseFile) {
    put(R"(C:\TLLIB\DEMO.CFG)", OlderConfiguration::complete().profile().bytes());
    auto levels = host::IniFile::open(R"(C:\QOXLVL.INI)").value();
    levels.set("QOX_TL", "CONFIG_FILE_DEF", "DEMO");
    ASSERT_TRUE(levels.save());

    const RunReport report = setup(concat("TLUPDATETYPE = 2\nTLWORKSTATIONTYPE = 1\n", old_level_session));
    ASSERT_LE(report.status, 1) << report.output << upgrade_log();
    EXPECT_THAT(groups_in(record())["3270_SESSION"], Contains(IsSupersetOf({"NAME = D", "HOST_LINK_NAME = HOST1"})));
}

// The old files are back in place, so the message must not call them damaged.
TEST_F(UpgradingRun, AnUpgradeThatCannotGoOnForAnOldResponseFileLeavesTheEarlierReleaseAsItWas) {
    const std::string bytes = OlderConfiguration::complete().profile().bytes();
    put(R"(C:\TLLIB\DEMO.CFG)", bytes);
    auto levels = host::IniFile::open(R"(C:\QOXLVL.INI)").value();
    levels.set("QOX_TL", "CONFIG_FILE_DEF", "DEMO");
    ASSERT_TRUE(levels.save());
    // A directory takes the place of the system's VPD.INI, so it cannot be opened as a file and
    // the upgrade fails after the run has begun.
    ASSERT_TRUE(host::make_directories(R"(C:\VNT\VPD.INI)"));

    const RunReport report = setup(concat("TLUPDATETYPE = 2\nTLWORKSTATIONTYPE = 1\n", old_level_session));
    EXPECT_THAT(report, IsRefusedWith(Msg::ProfileRequestFailed)) << report.output << upgrade_log();
    // Equal bytes mean that the profile is still at its older level, not merely present.
    EXPECT_EQ(contents(R"(C:\TLLIB\DEMO.CFG)"), bytes);
}

TEST_F(UpgradingRun, UpgradesALockedEarlierReleaseOnlyWithItsKey) {
    auto old = OlderConfiguration::complete();
    old.lock("OPENUP");
    const std::string bytes = old.profile().bytes();
    put(R"(C:\TLLIB\DEMO.CFG)", bytes);
    auto levels = host::IniFile::open(R"(C:\QOXLVL.INI)").value();
    levels.set("QOX_TL", "CONFIG_FILE_DEF", "DEMO");
    ASSERT_TRUE(levels.save());
    // TLSTOPCOMMUNICATIONS has no effect in this type of update. It is there to bring the warning
    // that the second run is checked for.
    const std::string upgrade = "TLUPDATETYPE = 2\nTLWORKSTATIONTYPE = 1\nTLSTOPCOMMUNICATIONS = Y";

    EXPECT_THAT(setup(upgrade), IsRefusedWith(Msg::KeyNeeded)) << upgrade_log();
    EXPECT_EQ(contents(R"(C:\TLLIB\DEMO.CFG)"), bytes);

    // Nothing is put back between the runs: the refused one has left the older profile untouched,
    // so the same response file can be applied again with the key.
    host::set_variable("TELLURIN_KEY", "OPENUP");
    const RunReport report = setup(upgrade);
    EXPECT_THAT(report, WarnsWith(Msg::KeywordIgnored)) << upgrade_log();
    EXPECT_THAT(report.log, HasSubstr("TLSTOPCOMMUNICATIONS is ignored, because TLUPDATETYPE is 2."));
    EXPECT_THAT(record("WORKSTATION"), HasSubstr("COMMENT = Older workstation"));
}

TEST_F(UpgradingRun, TakesOverNodeDefinitionsThatExistOnlyInBinary) {
    const auto old = OlderConfiguration::complete({1, 4, 0});
    ASSERT_THAT(take_over(old, "MODE = (\n NAME = ONLYHERE\n)"), Succeeds());
    // The binary definitions must be fetched before `uninstall`. They are then put beside an older
    // profile that knows nothing of ONLYHERE and without their text form, so the mode can reach
    // the record by way of the .CF2 file alone.
    const std::string binary = filed().at(".CF2");
    uninstall();
    put(R"(C:\OLD\DEMO.CF2)", binary);
    const RunReport report = take_over(old);
    // A status of 0 goes together with a warning in the output: leaving out the gateway's LU is
    // reported, but does not make the run end with a warning status.
    ASSERT_EQ(report.status, 0) << report.output << upgrade_log();
    EXPECT_THAT(report.output, HasSubstr("APN0976W: The gateway's LU DESK1 is left out")) << "as the upgrade says";
    EXPECT_THAT(record("MODE"), HasSubstr("ONLYHERE"));
}

}  // namespace
}  // namespace tellurin::testing
