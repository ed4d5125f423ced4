// An old file and its current equivalent, each run through tlsetup, leave the same configuration.
#include "migrating_site.h"
#include "support/older_configuration.h"

namespace tellurin::testing {
namespace {

using ::testing::AnyOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs pairs of response files, one in old keywords and one in current keywords, through tlsetup
// and compares the configurations they leave. The table builds its pairs from strings and small
// functions that spell out groups in shorthand. outcome_of empties the root, applies its files in
// order and returns the recording that both sides must share. One suite applies the base in a run
// of its own and also migrates the old text by itself; the other joins base and pair into one
// file. The tests at the end run tlsetup around a model, an older configuration, errors and update
// types.
struct Pair {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    // Both sides start from the same base. Empty means that the pair needs nothing defined
    // beforehand.
    std::string base;  ///< in current keywords
    // May mix in current groups: DeletedSessionsStayDeleted deletes B with a 3270_SESSION group
    // between two old ones.
    std::string old;
    // Has to spell out what the migration adds unasked, such as the HOST0001 link and the default
    // keyboards in NewSessions.
    std::string current;
    /// Whether the old groups look only at an installed `base`, and not at one in the same file.
    bool needs_installed_base = false;
};

// googletest finds this through the namespace of Pair, so the two must stay together.
// PrintToStringParamName turns what is written here into the test's name.
void PrintTo(const Pair& pair, std::ostream* stream) {
    *stream << pair.name;
}

// The strings from here on are initialized in the order they are written, and pairs copies them,
// so each must stand above its first use. SDLC adapter 1 carries no link in sessions or gateway,
// which leaves it free for the pairs that move to it.
const std::string node =
    "LOCAL_CP{NAME=NET.NODE;CP_ALIAS=NODE;NODE_ID=00001}SDLC_DLC{NAME=0}SDLC_DLC{NAME=1}"
    "LAN_DLC{NAME=0;CASM_LAN_ID=LAN}";
// What a link gets when the migration defines it from nothing. A link made with COPY does not get
// these, as SessionsMoveToANewLink shows.
const std::string new_link = "ACTIVATE_AT_STARTUP=0;CP_CP_SESSION_SUPPORT=1;LIMITED_RESOURCE=-1";
// The profiles that the sessions name must be defined as well, so a pair whose base lacks them
// lists these groups on its current side.
const std::string keyboards = "AT_KEYBOARD{NAME=OVKCATUS}ENHANCED_KEYBOARD{NAME=OVKCENUS}";
// The old session groups in the table name no enhanced keyboard and at most an AT keyboard; the
// migration fills in these names for a new session.
const std::string with_keyboards = "AT_KEYBOARD_NAME=OVKCATUS;ENHANCED_KEYBOARD_NAME=OVKCENUS";

// SOLICIT_SSCP_SESSION=1 is what makes this a link to a host; lan_link leaves it out unless the
// caller passes it in rest.
std::string sdlc_host_link(const std::string& name) {
    return "LOGICAL_LINK{NAME=" + name + ";DLC_NAME=SDLC;ADAPTER_NUMBER=0;SOLICIT_SSCP_SESSION=1}";
}

// The station is the twelfth digit of the address: '1' gives 400000000001, the DEST_ADDR by which
// an old group finds this link again.
std::string lan_link(const std::string& name, char station, const std::string& rest) {
    return concat("LOGICAL_LINK{NAME=", name, ";DLC_NAME=QOXTRNET;ADAPTER_NUMBER=0;DESTINATION_ADDRESS=40000000000",
                  station, ';', rest, '}');
}

// Color group, long name and color name all derive from the id: "A" gives SESSA for each of them.
std::string session(const std::string& id, const std::string& rest) {
    // The color group comes before the session that refers to it. rest comes after the keyboards,
    // so that it can replace one, as session B in NewSessions does with MYKEYS.
    return concat("3270_COLOR{NAME=SESS", id, "}3270_SESSION{NAME=", id, ";LONG_SESSION_NAME=SESS", id,
                  ";COLOR_NAME=SESS", id, ';', with_keyboards, ';', rest, '}');
}

// Writes one row of a workstation's LU table. The address is decimal here, while the old groups
// give theirs in hexadecimal: ADDR_HOST=C is NAU_ADDRESS_AT_HOST=12.
std::string lu(int number, const std::string& name, const std::string& host_link, int address,
               const std::string& rest) {
    // The leading semicolon lets a row follow the group's name, its comment or another row without
    // the caller adding one.
    const std::string row = concat(";WORKSTATION_LU.", number, '.');
    // The prefix is put before rest just once, so rest can be only a single setting: a host
    // address or a pool name.
    return concat(row, "NAME=", name, row, "HOST_LINK_NAME=", host_link, row, "NAU_ADDRESS_AT_WORKSTATION=", address,
                  row, rest);
}

// A and B are host sessions on MAIN and C is a terminal session. Only A starts by itself, so a
// pair can show starts being switched on as well as off.
const std::string sessions = node + keyboards + sdlc_host_link("MAIN") +
                             session("A", "NAU_ADDRESS=2;HOST_LINK_NAME=MAIN;SESSION_AUTOSTART=Y") +
                             session("B", "NAU_ADDRESS=3;HOST_LINK_NAME=MAIN;SESSION_AUTOSTART=N") +
                             session("C", "EMU_TYPE=2;LOGICAL_TERM_NUMBER=1;SESSION_AUTOSTART=N");

// Kept apart from gateway because GatewayMovesToNewLinks expects the same pool again under the new
// host link.
const std::string pools = "LU_POOL.1.NAME=7;LU_POOL.1.NAU_RANGE.1=32,40";
// LUA and LUB have host addresses of their own, while LUC draws on pool 7. All three belong to the
// workstation on the link DESK, so moving or deleting one must leave the others as they are.
const std::string gateway =
    node + sdlc_host_link("MAIN") + lan_link("DESK", '1', "COMMENT=Desk") + "GATEWAY_HOST{NAME=MAIN;" + pools +
    "}GATEWAY_WORKSTATION{NAME=DESK,NULL;COMMENT=Front desk" + lu(1, "LUA", "MAIN", 2, "NAU_ADDRESS_AT_HOST=10") +
    lu(2, "LUB", "MAIN", 3, "NAU_ADDRESS_AT_HOST=11") + lu(3, "LUC", "MAIN", 4, "POOL_NAME=7") + "}";
// Deleting the group first clears its three rows, so the rows that follow can be numbered from 1
// again. The second group is left open for them, and the pair adds the closing brace.
const std::string desk_anew =
    "GATEWAY_WORKSTATION{NAME=DESK,NULL;DELETE}GATEWAY_WORKSTATION{NAME=DESK,NULL;COMMENT=Front desk";

// Several values change on the way. MAX_RU_SIZE grows by 9, so 512 becomes a MAX_I_FIELD_SIZE of
// 521 and 1024 becomes 1033. Addresses turn from hexadecimal to decimal: NAU=2A is 42, and the
// range 10 to 1A is 16,26. In NewGateway the classes 4, 5, 4 make two pools, the first with two
// ranges, and a start of 20 without an end gives 32,32. PERM_CONN=Y there turns LIMITED_RESOURCE
// from -1 to 0. Names match in either case, so sessb starts SESSB.
const Pair pairs[] = {
    {"Workstation", "",
     "TLINSTALLCONFIGSERVICES=Y;TLINSTALLAPI=Y;TLINSTALLCONFIGFILES=Y;TLINSTALLUTILITIES=Y;TLMODELCFG=*current;"
     "TLSTOPCOMMUNICATIONS=2;TLINSTALLACDI=y;TLINSTALLACDIREDIR=Y;TLNETBIOSNAME=MODEMS;CONFIGWSTYPE2=077;"
     "WKST{COMMENT=Old;MACHINE_TYPE=8570;MODEL_NUM=121;PLANT_MFG=23;SERIAL_NUM=1234567;DISP_MSG_POPUP=N;"
     "LOAD_SERVICES=1;LOG_SIZE=16;FIRST_SCREEN=2}DFTCONNECT{ADAPT_ADDR=3;ADAPT_TYPE=1}",
     "TLINSTALLCONFIGDIALOG=Y;TLSTOPCOMMUNICATIONS=1;CONFIGWSTYPE1=8570;CONFIGWSTYPE2=077;CONFIGWSSERIAL1=23;"
     "CONFIGWSSERIAL2=1234567;CONFIGDISPLAYMSG=N;"
     "WORKSTATION{COMMENT=Old;USE_ACDI_API=1;LOAD_SNA_APPC=1;LOAD_SRPI=1;LOAD_X25_API=1;LOAD_ACDI=1}"
     "ACDI_REDIRECT{NETBIOS_NAME=MODEMS}3270_CONNECT{SHARED_RAM_LOCATION=3}"},

    {"DataLinks", node,
     "SDLC{NAME=0;LOAD=Y;MAX_RU_SIZE=512;REC_COUNT=3;LINK_STA_ROLE=2;LOC_STA_ADDR=C1;XID_REPOLL=9;NXID_REPOLL=8}"
     "LDLC{NAME=0;LOAD=Y;ADAPT_TYPE=1;MAX_LINK_STA=9;MAX_RU_SIZE=1024;PER_CONGEST=80;PER_N_CALLS=20;REC_COUNT=5}",
     "SDLC_DLC{NAME=0;MAX_I_FIELD_SIZE=521;RECEIVE_COUNT=3;LINK_STATION_ROLE=2;LOCAL_STATION_ADDRESS=C1;"
     "XID_REPOLL_COUNT=9;NON_XID_REPOLL_COUNT=8}"
     "LAN_DLC{NAME=0;ADAPTER_TYPE=1;MAX_LINK_STATION=9;MAX_I_FIELD_SIZE=1033;PER_INCOMING_CALLS=20;RECEIVE_COUNT=5}"},

    {"NodeDefinitions", node,
     "DEFINE_LOCAL_CP{NAME=NET.NODE;DESCRIPTION=Node;NAU_ADDR=0}START_ATTACH_MANAGER=0;"
     "DEFINE_CONNECTION_NETWORK{NAME=NET.RING;DESCRIPTION=Ring;ADAPT_INFO.1.DLC_NAME=QOXTRNET;ADAPT_INFO.1.ADAPTER_"
     "NUMBER=0}"
     "DEFINE_LOGICAL_LINK{NAME=PEER;DESCRIPTION=Link;DLC_NAME=SDLC;ADAPTER_NUMBER=1}"
     "DEFINE_LOCAL_LU{NAME=HERE;DESCRIPTION=Here;LU_ALIAS=HERE}DEFINE_PARTNER_LU{NAME=NET.THERE;DESCRIPTION=There}"
     "DEFINE_PARTNER_LU_LOCATION{NAME=NET.THERE;DESCRIPTION=Where;FQ_OWNING_CP_NAME=NET.OWNER}"
     "DEFINE_COS{NAME=#inter;DESCRIPTION=Dropped}DEFINE_COS{NAME=MINE;COPY=#BATCH;DESCRIPTION=Class}"
     "DEFINE_MODE{NAME=CPSVCMG;DESCRIPTION=Dropped}DEFINE_MODE{NAME=;RECEIVE_PACING_WINDOW=5}"
     "DEFINE_MODE{NAME=FAST;DESCRIPTION{Two;lines}COS_NAME=MINE}DEFINE_DEFAULTS{NAME=1;DESCRIPTION=Defaults;MAX_HELD_"
     "ALERTS=7}"
     "DEFINE_TP{NAME=PROG;DESCRIPTION=Program;FILESPEC=C:\\PROG.EXE}"
     "DEFINE_CPIC_SIDE_INFO{NAME=SIDE;DESCRIPTION=Side;FQ_PARTNER_LU_NAME=NET.THERE;TP_NAME=PROG;MODE_NAME=FAST}",
     "LOCAL_CP{NAME=NET.NODE;COMMENT=Node;NAU_ADDRESS=0}ATTACH_MANAGER{START=0}"
     "CONNECTION_NETWORK{NAME=NET.RING;COMMENT=Ring;ADAPTER_INFO.1.DLC_NAME=QOXTRNET;ADAPTER_INFO.1.ADAPTER_NUMBER=0}"
     "LOGICAL_LINK{NAME=PEER;COMMENT=Link;DLC_NAME=SDLC;ADAPTER_NUMBER=1}"
     "LOCAL_LU{NAME=HERE;COMMENT=Here;LU_ALIAS=HERE}PARTNER_LU{NAME=NET.THERE;COMMENT=There}"
     "PARTNER_LU_LOCATION{NAME=NET.THERE;COMMENT=Where;FQ_OWNING_CP_NAME=NET.OWNER}"
     "COS{NAME=MINE;COPY=#BATCH;COMMENT=Class}MODE{NAME=BLANK;RECEIVE_PACING_WINDOW=5}"
     "MODE{NAME=FAST;COMMENT=Two lines;COS_NAME=MINE}SNA_DEFAULTS{COMMENT=Defaults;MAX_HELD_ALERTS=7}"
     "TP{NAME=PROG;COMMENT=Program;FILESPEC=C:\\PROG.EXE}"
     "CPIC_SIDE_INFO{NAME=SIDE;COMMENT=Side;FQ_PARTNER_LU_NAME=NET.THERE;TP_NAME=PROG;MODE_NAME=FAST}"},

    {"NewSessions", node,
     "WKST{START_ALL_NDFT_SESS=N;START_NDFT_SESS_2=sessb;START_ALL_DFT_SESS=Y}"
     "DFTSESSION{NAME=2;SHORT_ID=A;SESN_ID=SESSA;TYPE=1;COMMENT=Coax;SPACE_SIZE=5;PSS_ROW=30;PSS_COL=90;XFER_SIZE=16;"
     "UNSUP_CC=2;APS_PRINT=Y;PRT_BUFF=2000;HOST_ALARM=2;PF_ALARM=2;SU_ALARM=1;F_NORMAL_PRO=9;F_NORMAL_UNPRO=10;"
     "F_INTENSE_PRO=11;F_INTENSE_UNPRO=12;F_DEFLT_HILITE=13;F_DEFLT_NOHILT=14;F_RED=16;B_OIA=8;DBCS_LANG=1}"
     "SNASESSION{NAME=1;SHORT_ID=B;SESN_ID=SESSB;NAU=2A;AT_KEYBOARD=MYKEYS;B_BLUE=3}SNASESSION{SHORT_ID=C;SESN_ID="
     "SESSC;NAU=3}"
     "SNASESSION{NAME=;SHORT_ID=D}SNACONNECT{DLC_TYPE=2;DEST_ADDR=400000000001}",
     keyboards + "AT_KEYBOARD{NAME=MYKEYS}" + lan_link("HOST0001", '1', "SOLICIT_SSCP_SESSION=1;" + new_link) +
         session("A",
                 "EMU_TYPE=2;LOGICAL_TERM_NUMBER=2;SESSION_TYPE=1;COMMENT=Coax;SPACE_SIZE=5;PS_SIZE_ROW=30;"
                 "PS_SIZE_COLUMN=90;XFER_SIZE=16;UNSUP_CONTROL_CODE=2;ACTIVATE_PS_PRINT=Y;PRINT_BUFFER_SIZE=2000;"
                 "HOST_ALARM=2;PROTECTED_FIELD_ALARM=2;SCREEN_UPDATE_ALARM=1;SESSION_AUTOSTART=Y") +
         "3270_COLOR{NAME=SESSA;F_NORMAL_PROT=9;F_NORMAL_UNPROT=10;F_INTENSE_PROT=11;F_INTENSE_UNPROT=12;"
         "F_DEFAULT_HILITE=13;F_DEFAULT_NO_HILITE=14;F_RED=16;B_OIA=8}3270_COLOR{NAME=SESSB;B_BLUE=3}" +
         session("B", "NAU_ADDRESS=42;HOST_LINK_NAME=HOST0001;AT_KEYBOARD_NAME=MYKEYS;SESSION_AUTOSTART=Y") +
         session("C", "NAU_ADDRESS=3;HOST_LINK_NAME=HOST0001;SESSION_AUTOSTART=N")},

    {"SessionsFoundByOtherNames", sessions,
     "SNASESSION{SESN_ID=sessb;COMMENT=By long name;F_PINK=2}DFTSESSION{NAME=1;COMMENT=By terminal}"
     "SNASESSION{SHORT_ID=D;SESN_ID=SESSD;NAU=4}SNACONNECT{DLC_TYPE=1;ADAPT_NUM=0}",
     "3270_SESSION{NAME=B;COMMENT=By long name}3270_COLOR{NAME=SESSB;F_PINK=2}3270_SESSION{NAME=C;COMMENT=By "
     "terminal}" +
         session("D", "NAU_ADDRESS=4;HOST_LINK_NAME=MAIN")},

    {"SessionsKeepTheirLinkWhenTheConnectionIsNotDeleted", sessions,
     "SNACONNECT{DELETE=1}SNASESSION{SHORT_ID=D;SESN_ID=SESSD;NAU=4}",
     session("D", "NAU_ADDRESS=4;HOST_LINK_NAME=MAIN")},

    {"SessionsMoveToANewLink", sessions, "SNACONNECT{ADAPT_NUM=1}",
     "LOGICAL_LINK{NAME=HOST0001;COPY=MAIN;ADAPTER_NUMBER=1}3270_SESSION{NAME=A;HOST_LINK_NAME=HOST0001}"
     "3270_SESSION{NAME=B;HOST_LINK_NAME=HOST0001}"},

    {"SessionStarts", sessions,
     "WKST{QUICK_START=Y;START_3270_DFT=1;START_3270_APPC=y;START_NDFT_SESS_1=sessb;START_DFT_SESS_1=SESSC}",
     "WORKSTATION{}3270_SESSION{NAME=B;SESSION_AUTOSTART=1}3270_SESSION{NAME=C;SESSION_AUTOSTART=1}"},

    {"NoSessionStarts", sessions, "WKST{QUICK_START=N;START_ALL_NDFT_SESS=Y}",
     "WORKSTATION{}3270_SESSION{NAME=A;SESSION_AUTOSTART=0}"},

    {"DeletedSessionsStayDeleted", sessions,
     "DFTSESSION{NAME=1;DELETE}3270_SESSION{NAME=B;DELETE}WKST{START_ALL_DFT_SESS=Y;START_ALL_NDFT_SESS=Y}",
     "3270_SESSION{NAME=B;DELETE}3270_SESSION{NAME=C;DELETE}"},

    {"NewGateway", node + lan_link("DESK", '1', "COMMENT=Desk"),
     "GWH{DLC_TYPE=1;PERM_CONN=Y;AUTO_LOGOFF=30;POOL_CLA_AUTOLOGO.1=Y;POOL_CLA_AUTOLOGO.2=N;POOL_CLASS.1=4;POOL_CLASS."
     "2=5;"
     "POOL_CLASS.3=4;LU_START_ADDR.1=10;LU_END_ADDR.1=1A;LU_START_ADDR.2=20;LU_START_ADDR.3=30;LU_END_ADDR.3=31}"
     "GWW{NAME=M6;DLC_TYPE=9}GWW{NAME=LUA;COMMENT=Front desk;DLC_TYPE=2;DEST_ADDR=400000000001;ADDR_WS=2;ADDR_HOST=0A}"
     "GWW{NAME=LUB;DLC_TYPE=2;DEST_ADDR=400000000002;ADDR_WS=2}GWW{NAME=lub;LU_POOL_CLASS=5;LU_TYPE=2}"
     "GWW{NAME=LUC;DLC_TYPE=2;DEST_ADDR=400000000002;ADDR_WS=3;LU_POOL_CLASS=4}",
     "LOGICAL_LINK{NAME=HOST0001;DLC_NAME=SDLC;ADAPTER_NUMBER=0;SOLICIT_SSCP_SESSION=1;" + new_link +
         ";LIMITED_RESOURCE=0}" + lan_link("WKST0001", '2', new_link) +
         "GATEWAY_HOST{NAME=HOST0001;LU_POOL.1.NAME=4;LU_POOL.1.AUTO_LOGOFF_TIMER=30;LU_POOL.1.NAU_RANGE.1=16,26;"
         "LU_POOL.1.NAU_RANGE.2=48,49;LU_POOL.2.NAME=5;LU_POOL.2.AUTO_LOGOFF_TIMER=30;LU_POOL.2.NAU_RANGE.1=32,32}"
         "GATEWAY_WORKSTATION{NAME=DESK,NULL;COMMENT=Front desk" +
         lu(1, "LUA", "HOST0001", 2, "NAU_ADDRESS_AT_HOST=10") + "}GATEWAY_WORKSTATION{NAME=WKST0001,NULL" +
         lu(1, "LUB", "HOST0001", 2, "POOL_NAME=5") + lu(2, "LUC", "HOST0001", 3, "POOL_NAME=4") + "}"},

    {"GatewayLuDeletedAndAdded", gateway,
     "GWW{NAME=LUB;DELETE=1}GWW{NAME=LUA;DLC_TYPE=2;ADDR_WS=9}"
     "GWW{NAME=LUD;DLC_TYPE=2;DEST_ADDR=400000000001;ADDR_WS=5;ADDR_HOST=C}GWW{NAME=LUC;DELETE=1}",
     desk_anew + lu(1, "LUA", "MAIN", 9, "NAU_ADDRESS_AT_HOST=10") + lu(2, "LUD", "MAIN", 5, "NAU_ADDRESS_AT_HOST=12") +
         "}",
     true},

    {"GatewayMovesToNewLinks", gateway,
     "LOGICAL_LINK{NAME=MAIN;SOLICIT_SSCP_SESSION=0}GWH{DLC_TYPE=1;ADAPTER=1}GWW{NAME=LUB;DLC_TYPE=2;DEST_ADDR="
     "400000000002}",
     "LOGICAL_LINK{NAME=HOST0001;COPY=MAIN;ADAPTER_NUMBER=1}LOGICAL_LINK{NAME=MAIN;SOLICIT_SSCP_SESSION=0}"
     "LOGICAL_LINK{NAME=WKST0001;COPY=DESK;DESTINATION_ADDRESS=400000000002}"
     "GATEWAY_HOST{NAME=MAIN;DELETE}GATEWAY_HOST{NAME=HOST0001;" +
         pools + "}" + desk_anew + lu(1, "LUA", "HOST0001", 2, "NAU_ADDRESS_AT_HOST=10") +
         lu(2, "LUC", "HOST0001", 4, "POOL_NAME=7") + "}GATEWAY_WORKSTATION{NAME=WKST0001,NULL" +
         lu(1, "LUB", "HOST0001", 3, "NAU_ADDRESS_AT_HOST=11") + "}",
     true},

    {"GatewayDeleted", gateway, "GWH{DELETE}GWW{NAME=LUA;DELETE=1}GWW{NAME=LUB;DELETE=1}GWW{NAME=LUC;DELETE=1}",
     "GATEWAY_HOST{NAME=MAIN;DELETE}GATEWAY_WORKSTATION{NAME=DESK,NULL;DELETE}", true},
};

// Both suites take their pairs from the table, and outcome_of is shared through this class.
class Equivalence : public MigratingSite, public ::testing::WithParamInterface<Pair> {
protected:
    /// The recording after these runs on an empty root, without its dated heading.
    std::string outcome_of(std::initializer_list<std::string> files) {
        // Each side of a comparison has to start from nothing. It also means that the order in
        // which EXPECT_EQ evaluates its two calls does not matter.
        uninstall();
        for (const std::string& file : files) {
            const RunReport report = apply(from_shorthand(file));
            // An old file may end with 1 where its equivalent ends with 0, since dropped or
            // replaced values bring warnings. Only a higher status fails.
            EXPECT_THAT(report.status, AnyOf(0, 1)) << report.output << file;
            // Looks for a four-digit message number followed by E, so an error fails the test even
            // if the status stayed low.
            EXPECT_THAT(report.output, Not(ContainsRegex("[0-9]{4}E:"))) << file;
            EXPECT_FALSE(report.logged(Msg::MigratedFileHasFaults)) << report.log;
        }
        std::string recording;
        // The lines are views into this text, so it needs a variable that outlives the loop.
        const std::string text = record("CONFIG INSTALL");
        for (const std::string_view line : split_lines(text)) {
            // The heading carries a date and would differ between two runs. It is written as a
            // comment, so every line that starts with an asterisk is left out.
            if (!line.starts_with('*')) recording += concat(line, '\n');
        }
        return recording;
    }
};

// The base is installed by a first run, so the migration of the old file has to read what it needs
// from the installed configuration.
TEST_P(Equivalence, OnAnInstalledConfiguration) {
    const Pair& pair = GetParam();
    EXPECT_EQ(outcome_of({pair.base, pair.old}), outcome_of({pair.base, pair.current}));
}

// Calls the migration directly and checks its file, which the comparison of outcomes never looks
// at.
TEST_P(Equivalence, MigratesToTheCurrentLevel) {
    const Pair& pair = GetParam();
    install(pair.base);
    const MigrationOutcome outcome = migrate(from_shorthand(pair.old));
    EXPECT_LE(outcome.result, StepResult::Warning) << contents(log_file);
    // Without a migrated file there is nothing to read below, so the test ends here.
    ASSERT_TRUE(outcome.written);
    // Migrating the result again must find nothing left to do. This overwrites the log, so the log
    // is read before it.
    expect_current_level(contents(migrated_file));
}

// A class of its own, because the tests of one suite all run with the same parameters and some
// pairs cannot run in one file.
class NewEquivalence : public Equivalence {};

// Nothing is installed when the migration reads this file, so links and sessions have to be found
// among the groups that stand earlier in it.
TEST_P(NewEquivalence, OnANewConfiguration) {
    const Pair& pair = GetParam();
    EXPECT_EQ(outcome_of({pair.base + pair.old}), outcome_of({pair.base + pair.current}));
}

// Leaves out the three pairs on an existing gateway, whose old groups look only at an installed
// one.
std::vector<Pair> pairs_for_one_file() {
    std::vector<Pair> chosen(std::begin(pairs), std::end(pairs));
    std::erase_if(chosen, [](const Pair& pair) { return pair.needs_installed_base; });
    return chosen;
}

INSTANTIATE_TEST_SUITE_P(Migration, Equivalence, ::testing::ValuesIn(pairs), ::testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Migration, NewEquivalence, ::testing::ValuesIn(pairs_for_one_file()),
                         ::testing::PrintToStringParamName());

using MigratingRun = Site;

// The old group names no link and there is no SNACONNECT, so the link of session D can only come
// from the model.
TEST_F(MigratingRun, ReadsAModelBeforeAnythingIsInstalled) {
    ASSERT_LE(apply(from_shorthand(sessions)).status, 1);
    // Must be taken before the configuration is removed. It maps each file's extension to its
    // bytes, which are then put back under the model's name.
    const auto model = filed();
    uninstall();
    for (const auto& [extension, bytes] : model) put(R"(C:\MODEL\FIRST)" + extension, bytes);

    const RunReport report =
        apply(from_shorthand(R"(TLMODELCFG=C:\MODEL\FIRST;SNASESSION{SHORT_ID=D;SESN_ID=D;NAU=9})"));
    ASSERT_LE(report.status, 1) << report.output;
    // The last session recorded is D, the one just added; A and B name MAIN already and would
    // prove nothing.
    EXPECT_EQ(trim(recorded("3270_SESSION").back()["HOST_LINK_NAME"]), "MAIN");
}

// The model is at an older level, so it has to be upgraded before HOSTA can be looked up in it.
// The comment shows that the session was found and the link that its other settings were kept.
TEST_F(MigratingRun, UpgradesAnOldConfigurationBeforeReadingIt) {
    put(R"(C:\OLD\DEMO.CFG)", OlderConfiguration::complete().profile().bytes());
    const RunReport report = apply(from_shorthand(R"(TLMODELCFG=C:\OLD\DEMO;SNASESSION{SESN_ID=HOSTA;COMMENT=Found})"));
    ASSERT_LE(report.status, 1) << report.output;
    EXPECT_TRUE(report.logged(Msg::UpgradingForMigration));
    RecordedGroup first = recorded("3270_SESSION").at(0);
    EXPECT_EQ(trim(first["COMMENT"]), "Found");
    EXPECT_EQ(trim(first["HOST_LINK_NAME"]), "HOST1") << report.output;
}

// The first file has a valid WKST group before a DFTSESSION that lacks its names, so writing as it
// goes would leave the comment behind. The second fails on the update type.
TEST_F(MigratingRun, ChangesNothingAfterAnError) {
    ASSERT_THAT(apply(), Succeeds());
    const auto before = filed();
    EXPECT_THAT(apply(from_shorthand("WKST{COMMENT=Never}DFTSESSION{NAME=1}")), IsRefusedWith(Msg::MigrationFailed));
    EXPECT_THAT(setup("TLUPDATETYPE = X\nSTART_ATTACH_MANAGER = 1"), IsRefusedWith(Msg::InvalidValue));
    EXPECT_EQ(filed(), before);
}

// Each file has a group that needs a configuration to look in, under a different update type.
TEST_F(MigratingRun, SaysWhyThereIsNoInstalledConfigurationToRead) {
    const std::string reason = message_id(Msg::ProductDirectoryMissing).text();
    const std::string failure = message_id(Msg::MigrationFailed).text();
    for (const char* text :
         {"TLUPDATETYPE=3;SNACONNECT{DLC_TYPE=1}", "TLUPDATETYPE=5;SNACONNECT{DEST_ADDR=400000000001}",
          "TLUPDATETYPE=2;SNASESSION{SHORT_ID=D;SESN_ID=D;NAU=9}"}) {
        const RunReport report = setup(from_shorthand(text));
        EXPECT_THAT(report, IsRefusedWith(Msg::MigrationFailed)) << text;
        // find gives the largest position for text that is absent, so a missing reason fails here
        // just like one that comes too late.
        EXPECT_LT(report.output.find(reason), report.output.find(failure)) << report.output;
    }
}

// START_ATTACH_MANAGER becomes an ATTACH_MANAGER group, which must not bring a file of node
// definitions into being by itself.
TEST_F(MigratingRun, LeavesAConfigurationWithoutANodeWithoutAnAttachManager) {
    EXPECT_THAT(apply("START_ATTACH_MANAGER = 0"), Succeeds());
    EXPECT_FALSE(filed().contains(".NDF"));
}

// The model is copied before the comment is added, so it differs from the installed configuration.
// If a run filed the model as DEMO, the comparison would show it.
TEST_F(MigratingRun, FilesNothingWithAnUpdateTypeThatAppliesNoGroups) {
    ASSERT_THAT(apply(), Succeeds());
    put(R"(C:\MODEL\EMPTY.CFG)", filed().at(".CFG"));
    ASSERT_THAT(apply(from_shorthand("WORKSTATION{COMMENT=Mine}")), Succeeds());
    const auto before = filed();

    for (const char* type : {"0", "5", "6"}) {
        const RunReport report = setup(from_shorthand(
            concat("TLUPDATETYPE=", type, R"(;TLMODELCFG=C:\MODEL\EMPTY;TLUSERCFG=DEMO;START_ATTACH_MANAGER=1)")));
        EXPECT_THAT(report, Succeeds()) << type;
        EXPECT_THAT(report.output, ::testing::Not(::testing::HasSubstr("Filed"))) << type;
        EXPECT_TRUE(filed() == before) << type;
    }
}

// HOST0001 is the name that the migration gives the first host link it defines, so finding it
// shows that a link was made from the old groups and filed.
TEST_F(MigratingRun, InstallsTheExample) {
    const RunReport report = setup(host::read_native_file(source_file("examples/old-level.rsp")).value_or(""));
    EXPECT_THAT(report, WarnsWith(Msg::OldKeywordDropped));
    EXPECT_THAT(report.output, Not(ContainsRegex("[0-9]{4}E:")));
    EXPECT_THAT(contents(R"(C:\TLLIB\DEPOT.NDF)"), HasSubstr("HOST0001"));
}

}  // namespace
}  // namespace tellurin::testing
