// What the migration writes and reports, for a configuration that is prepared already.
#include "migrating_site.h"

namespace tellurin::testing {
namespace {

using enum StepResult;
using ::testing::HasSubstr;
using ::testing::Not;

// Checks what the migration itself writes and reports, without a whole setup run on the old file.
// A test lists cases of old text with the result, the messages in order and often the migrated
// text; check migrates each one and compares all of these. Tests that need links, sessions or a
// gateway to look up install a configuration first, and all cases of that test then see the same
// one. A result up to Warning promises a file that needs no second migration, while Error still
// writes a file and Stop writes none.
struct Case {
    // In shorthand, turned into real lines before the migration reads it.
    std::string old;
    StepResult result;
    // In the order they are logged, without the two that start every migration. A message that
    // occurs twice is listed twice.
    std::vector<Msg> messages;
    // Left out, the text is not compared. An empty string is a real expectation: the file is
    // written but holds nothing.
    std::optional<std::string> migrated = {};
};

class Rewriting : public MigratingSite {
protected:
    // Cases run one after another in the same root, and each migration replaces the old file and
    // empties the log.
    void check(std::initializer_list<Case> cases) {
        for (const Case& one : cases) {
            // Names the case in each failure, as all cases fail on the same lines.
            SCOPED_TRACE(one.old);
            const MigrationOutcome outcome = migrate(from_shorthand(one.old));
            EXPECT_EQ(outcome.result, one.result);
            // An error still leaves a file to look at; only Stop leaves none, so a Stop case
            // cannot give a migrated text.
            EXPECT_EQ(outcome.written, one.result != Stop);
            EXPECT_EQ(reported(), one.messages) << contents(log_file);
            if (one.migrated) {
                EXPECT_EQ(to_shorthand(contents(migrated_file)), *one.migrated);
            }
            // Has to come last, because it migrates again and so replaces the log and the files
            // checked above. After an Error the file may still hold lines that the parser refuses,
            // such as "two words".
            if (one.result <= Warning) expect_current_level(contents(migrated_file));
        }
    }
};

// Without an old keyword nothing is written or logged, not even for the line "nonsense". SDLC is
// an old name only as a group; inside WORKSTATION it does not count.
TEST_F(Rewriting, LeavesACurrentFileAlone) {
    const auto outcome =
        migrate("TLMODELCFG = CURRENT\nTLSTOPCOMMUNICATIONS = Y\nnonsense\nWORKSTATION = (\n SDLC = 1\n)");
    EXPECT_EQ(outcome.result, Ok);
    EXPECT_FALSE(outcome.written || host::exists(migrated_file));
    EXPECT_EQ(contents(log_file), "");
}

// The include is found without its extension, and its lines take the place of the INCLUDE line.
// Keywords come out in capitals, while the text nested in COMMENT keeps its case and moves to
// column 27. Every line ends with CR LF whatever it had before, and "other=" without a value is
// not written.
TEST_F(Rewriting, KeepsCommentsButNotEmptyLinesAndTakesInIncludedFiles) {
    put(R"(C:\RSP\PART.RSP)", "sdlc=(\n ; inside\n\n rec_count=3\n \t \n comment = (\n  * one\n\n  a=b\n )\n)\n");
    EXPECT_TRUE(migrate("* Heading\n\ninclude = C:\\RSP\\PART\r\n  \r\ntlinstallpd=Y\nother=\n").written);
    const std::string nested(26, ' ');
    EXPECT_EQ(contents(migrated_file),
              "* Heading\r\nSDLC_DLC = (\r\n ; inside\r\n     RECEIVE_COUNT = 3\r\n"
              "     COMMENT = (\r\n" +
                  nested + "* one\r\n" + nested + "a = b\r\n         )\r\n)\r\nTLINSTALLPD = Y\r\n");
}

// The password stands in lines that are faulty in different ways: without an equals sign, alone,
// run into the keyword, too long, and outside its group. A message that quoted such a line would
// reveal it.
TEST_F(Rewriting, KeepsPasswordsToItself) {
    // A file that exists keeps its access rights when it is merely overwritten, so the leftover
    // must not decide who can read the new one.
    put(migrated_file, "left over, and readable by all");
    // The cut at 383 leaves 9 characters of "PASSWORD=", 370 of X and "SECR". The search for
    // SECRET would miss that value in the log, so it looks for XXX as well.
    const std::string too_long = concat("PASSWORD=", std::string(370, 'X'), "SECRET");
    const auto outcome =
        migrate(from_shorthand("SDLC{NAME=0}USER_ID_PASSWORD{PASSWORD SECRET;SECRET;PASSWORDSECRET=1;" +
                               too_long.substr(0, 383) + "}PASSWORD SECRET"));
    EXPECT_EQ(outcome.result, Error);
    EXPECT_THAT(contents(log_file), Not(::testing::ContainsRegex("SECRET|XXX")));
    EXPECT_TRUE(host::file_info(migrated_file)->owner_only);
}

// A directory in the place of the migrated file keeps it from being created. It is made after the
// first case, which stops before it writes anything.
TEST_F(Rewriting, StopsWhenAFileCannotBeHad) {
    check({{"SDLC{NAME=0}INCLUDE=C:\\NOWHERE.RSP", Stop, {Msg::ResponseFileNotFound}}});
    ASSERT_TRUE(host::make_directory(migrated_file));
    check({{"SDLC{NAME=0}", Stop, {Msg::MigratedFileNotCreated}}});
}

// No configuration is installed, so these cases cover only what can be translated from the file
// itself.
TEST_F(Rewriting, TranslatesKeywordsAndValues) {
    // A line may have 383 characters. Indentation, keyword and equals sign take 15, which leaves
    // 368 for the value; one more x makes the line a syntax error and drops it.
    const std::string longest(383 - std::string_view("     COMMENT = ").size(), 'x');
    // Where a value is given twice, the last usable one counts: MODEL_NUM=1 and then 2 gives
    // CONFIGWSTYPE2=2. A CONFIGWSTYPE1 in the file, even an empty one, keeps MACHINE_TYPE from
    // being written. Old subkeywords are translated only inside old groups, so REC_COUNT in
    // SDLC_DLC is reported as unknown and left as it is, and the unknown group ODD passes through
    // untouched.
    check({
        {"TLSTOPCOMMUNICATIONS=2;TLSTOPCOMMUNICATIONS=3",
         Warning,
         {Msg::OldValueReplaced, Msg::InvalidSetting},
         "TLSTOPCOMMUNICATIONS=1;"},
        {"TLMODELCFG=*Default;TLMODELCFG=X;TLINSTALLAPI=Y",
         Warning,
         {Msg::OldValueDropped, Msg::OldKeywordDropped},
         "TLMODELCFG=X;"},
        {"TLINSTALLACDI=X;TLINSTALLACDI=n", Warning, {Msg::InvalidSetting}, "WORKSTATION{USE_ACDI_API=0}"},
        {"TLNETBIOSNAME=A;TLINSTALLACDIREDIR=n", Ok, {}, ""},
        {"TLNETBIOSNAME=A", Ok, {}, "ACDI_REDIRECT{NETBIOS_NAME=A}"},
        {"TLINSTALLACDIREDIR=Y", Error, {Msg::RedirectionNeedsName}},
        {"TLINSTALLACDIREDIR=YES", Error, {Msg::RedirectionValueInvalid}},
        {"START_ATTACH_MANAGER=2", Warning, {Msg::AttachManagerValueInvalid}, ""},
        {"WKST{FIRST_SCREEN=1;START_5250_WSF=Y;MODEL_NUM=1;MODEL_NUM=2}",
         Ok,
         {Msg::OldStartsDropped},
         "WORKSTATION{}CONFIGWSTYPE2=2;"},
        {"CONFIGWSTYPE1=;WKST{MACHINE_TYPE=8570;SERIAL_NUM=1}",
         Ok,
         {},
         "CONFIGWSTYPE1=;WORKSTATION{}CONFIGWSSERIAL2=1;"},
        {"WKST{LOAD_SERVICES=2;LOAD_SERVICES=0;QUICK_START=X;LOG_SIZE=1}",
         Warning,
         {Msg::OldValueDropped, Msg::InvalidValue, Msg::InvalidValue, Msg::OldSubkeywordDropped},
         "WORKSTATION{}"},
        {"LDLC{MAX_RU_SIZE=;DELETE=;DELETE=1}", Ok, {}, "LAN_DLC{MAX_I_FIELD_SIZE=;DELETE;DELETE}"},
        {"DEFINE_LOGICAL_LINK{NAME=L;X25_DIRECTORY_ENTRY=E}", Ok, {}, "LOGICAL_LINK{NAME=L;X25_DIR_ENTRY_NAME=E}"},
        {"SDLC{COMMENT=" + longest + "}", Ok, {}},

        {"SDLC{COMMENT=x" + longest + "}", Error, {Msg::SyntaxError}, "SDLC_DLC{}"},
        {"SDLC{COMMENT=a\rTLUSEREXIT=b}", Error, {Msg::SyntaxError}, "SDLC_DLC{}"},
        {"GWH=1;MODE=1;TLSTOPCOMMUNICATIONS{A=1}START_ATTACH_MANAGER{A=1}",
         Error,
         {Msg::GroupExpected, Msg::GroupExpected, Msg::SettingAsGroup, Msg::SettingAsGroup},
         ""},
        {"SDLC{WORD}two words;ALONE",
         Error,
         {Msg::SyntaxError, Msg::SyntaxError, Msg::SyntaxError},
         "SDLC_DLC{WORD}two words;"},
        {"SDLC{NAME=0}SDLC_DLC{REC_COUNT=1}ODD{X=1;DELETE=}",
         Error,
         {Msg::UnknownSubkeyword},
         "SDLC_DLC{NAME=0}SDLC_DLC{REC_COUNT=1}ODD{X=1;DELETE=}"},
        {"DEFINE_CONNECTION_NETWORK{ADAPT_INFO.6.DLC_NAME=X}", Error, {Msg::UnknownSubkeyword}},
        {"SDLC{COMMENT{A{b}}MAX_RU_SIZE{1}}", Error, {Msg::NestedGroup, Msg::NestedGroup}},
    });
}

// The end of every host link that the migration defines, closing brace included, so it can only be
// appended last.
const std::string host_link =
    "SOLICIT_SSCP_SESSION=1;ACTIVATE_AT_STARTUP=0;CP_CP_SESSION_SUPPORT=1;LIMITED_RESOURCE=-1}";
// The link made when nothing fits and no adapter is given: adapter 0 under the first free name.
const std::string sdlc = "LOGICAL_LINK{NAME=HOST0001;DLC_NAME=SDLC;ADAPTER_NUMBER=0;" + host_link;
// The link name is in small letters in LOCAL_CP, so finding FP there shows that case is ignored.
const std::string focal_point =
    "LOGICAL_LINK{NAME=FP;DLC_NAME=SDLC;ADAPTER_NUMBER=1;SOLICIT_SSCP_SESSION=Y}"
    "LOCAL_CP{HOST_FP_SUPPORT=Y;HOST_FP_LINK_NAME=fp}";

// All SNACONNECT groups describe one connection, so the type may come from one and the address
// from another. A link that fits is used again and only set to solicit host sessions; otherwise
// one is defined. A deleted link does not count as a fit, yet its name stays taken, which is why
// HOST0002 follows a deleted HOST0001.
TEST_F(Rewriting, FindsOrDefinesTheLinkOfTheSessions) {
    install();
    // The old address has 12 digits and a capital A. It must still match this one, which has a
    // small a and two digits more.
    const std::string lan =
        "LOGICAL_LINK{NAME=LAN;DLC_NAME=QOXTRNET;ADAPTER_NUMBER=0;DESTINATION_ADDRESS=40000000000a04}";
    // L1 is not defined anywhere, so a case must either move the session to another link or report
    // the missing one.
    const std::string session = "3270_SESSION{NAME=A;HOST_LINK_NAME=L1}";
    check({
        {lan + "SNACONNECT{DLC_TYPE=2}SNACONNECT{DEST_ADDR=40000000000A}",
         Ok,
         {},
         lan + "LOGICAL_LINK{NAME=LAN;SOLICIT_SSCP_SESSION=1}"},
        {"LOGICAL_LINK{NAME=L;DLC_NAME=SDLC;ADAPTER_NUMBER=0;DELETE=}SNACONNECT{ADAPT_NUM=0}",
         Ok,
         {},
         "LOGICAL_LINK{NAME=L;DLC_NAME=SDLC;ADAPTER_NUMBER=0;DELETE}" + sdlc},
        {"LOGICAL_LINK{NAME=HOST0001;DELETE}SNACONNECT{DLC_TYPE=3;X25_DIR=E}",
         Ok,
         {},
         "LOGICAL_LINK{NAME=HOST0001;DELETE}LOGICAL_LINK{NAME=HOST0002;DLC_NAME=X25DLC;X25_DIR_ENTRY_NAME=E;" +
             host_link},
        {"SNACONNECT{DLC_TYPE=4;DEST_ADDR=400000000001}",
         Ok,
         {},
         "LOGICAL_LINK{NAME=HOST0001;DLC_NAME=QOXPCNET;ADAPTER_NUMBER=0;DESTINATION_ADDRESS=400000000001;" + host_link},
        {focal_point + session + "SNACONNECT{ADAPT_NUM=1}",
         Warning,
         {Msg::FocalPointLinkTaken, Msg::SessionMoved},
         focal_point + session + "3270_SESSION{NAME=A;HOST_LINK_NAME=FP}"},
        {"SNACONNECT{DELETE=1;NAME=1}", Warning, {Msg::UnknownSubkeyword, Msg::ConnectionNotDeleted}, ""},
        {"SNACONNECT{DELETE}", Error, {Msg::SyntaxError}},
        {"SNACONNECT{DLC_TYPE=6}", Error, {Msg::InvalidValue}, ""},
        {"SNACONNECT{ADAPT_NUM=2}", Error, {Msg::InvalidValue}},
        {"SNACONNECT{DLC_TYPE=3}", Error, {Msg::DlcTypeNeedsValue}},
        {"SNACONNECT{DLC_TYPE=5;DEST_ADDR=40000000000G}", Error, {Msg::InvalidValue}},
        {session + "SNACONNECT{DLC_TYPE=1}", Error, {Msg::LinkNotDefined}},
        {session + "3270_SESSION{NAME=B;HOST_LINK_NAME=L2}SNACONNECT{DLC_TYPE=1}", Error, {Msg::SeveralHostLinks}},
    });
}

// Session groups are matched by short id, long name or terminal number, and the start settings
// then act on the sessions found. A session keeps its kind: DFTSESSION cannot take over A, nor
// SNASESSION take over B.
TEST_F(Rewriting, ChecksSessionsAndTheirStarts) {
    install();
    // A starts by itself and B does not. Starting ONE therefore writes nothing, while starting TWO
    // writes a group for B. ONE is no terminal session, so START_DFT_SESS_2 does not find it.
    const std::string two =
        "3270_SESSION{NAME=A;LONG_SESSION_NAME=ONE;SESSION_AUTOSTART=Y}"
        "3270_SESSION{NAME=B;EMU_TYPE=2;LONG_SESSION_NAME=TWO}";
    // The WKST group leaves an empty WORKSTATION behind, since its start settings become settings
    // of the sessions.
    const std::string kept = two + "WORKSTATION{}";
    // Color limits show at their edges: foreground 17 and background 9 are refused, where 16 and 8
    // pass in the table of pairs. NAU is hexadecimal, so 100 means 256 and is out of range, while
    // G is no number at all.
    check({
        {two + "WKST{QUICK_START=N;START_DFT_SESS_1=NONE}",
         Ok,
         {},
         kept + "3270_SESSION{NAME=A;SESSION_AUTOSTART=0}3270_SESSION{NAME=B;SESSION_AUTOSTART=0}"},
        {two + "WKST{START_NDFT_SESS_1=ONE;START_DFT_SESS_5=two;START_DFT_SESS_2=ONE}",
         Warning,
         {Msg::StartedSessionUnknown},
         kept + "3270_SESSION{NAME=B;SESSION_AUTOSTART=1}"},
        {two + "WKST{START_3270_APPC=No;START_ALL_NDFT_SESS=Y}",
         Ok,
         {},
         kept + "3270_SESSION{NAME=A;SESSION_AUTOSTART=0}"},
        {"START_ATTACH_MANAGER=N", Ok, {}, "ATTACH_MANAGER{START=N}"},
        {"DFTSESSION{SHORT_ID=A;NAME=2;XFER_SIZE=many}",
         Ok,
         {},
         "3270_SESSION{NAME=A;EMU_TYPE=2;LOGICAL_TERM_NUMBER=2;AT_KEYBOARD_NAME=OVKCATUS;"
         "ENHANCED_KEYBOARD_NAME=OVKCENUS;XFER_SIZE=0}3270_COLOR{NAME=}"},

        {two + "DFTSESSION{SHORT_ID=a}SNASESSION{SESN_ID=TWO}",
         Error,
         {Msg::SessionOfOtherKind, Msg::SessionOfOtherKind, Msg::SessionMoved}},
        {"DFTSESSION{NAME=1}DFTSESSION{TYPE=1}SNASESSION{TYPE=1}", Error, std::vector(3, Msg::OldSubkeywordMissing),
         sdlc},
        {"SNASESSION{DBCS_LANG=1;F_RED=17;NAME=X}",
         Error,
         {Msg::OldSubkeywordDropped, Msg::OutOfRange, Msg::OldSubkeywordMissing},
         ""},
        {"SNASESSION{SHORT_ID=A;NAU=2}SNASESSION{SHORT_ID=A;SESN_ID=X}SNASESSION{SESN_ID=X}", Error,
         std::vector(3, Msg::OldSubkeywordMissing)},
        {"SNASESSION{SHORT_ID=A;SESN_ID=X;NAU=100}SNASESSION{SHORT_ID=A;SESN_ID=X;NAU=G}",
         Error,
         {Msg::OutOfRange, Msg::InvalidValue}},
        {"DFTSESSION{NAME=;F_RED=17;B_RED=9;B_BLUE=1A;NAU=2;X{y}}",
         Error,
         {Msg::OutOfRange, Msg::OutOfRange, Msg::InvalidValue, Msg::UnknownSubkeyword, Msg::NestedGroup},
         ""},
    });
    // Set after the other cases, since a new session there still needs its default keyboards.
    host::set_variable("TELLURIN_KEYBOARD_ID", "nonsense");
    check({{"DFTSESSION{SHORT_ID=A}", Error, {Msg::DefaultKeyboardsUnknown}}});
}

// Without a gateway installed, GWH has to give everything a new one needs. Faults in the host's
// link or pools stop the migration, and so does mixing GWH with a current GATEWAY_HOST.
TEST_F(Rewriting, ChecksANewGateway) {
    install();
    const std::string host = "GWH{DLC_TYPE=1}";
    // Pool indexes are closed up, so class 3 becomes LU_POOL.1; its later name 2 replaces 9, and
    // the start 0a without an end gives 10,10. Automatic logoff without a time gives 999. A later
    // GWH with DELETE takes back the one before it, and its DLC_TYPE=9 is not checked. DLC_TYPE=4
    // is KOLVANET for a workstation but is refused for the host, and in SNACONNECT it is QOXPCNET.
    check({
        {"GWH{DLC_TYPE=1;POOL_CLASS.3=9;POOL_CLASS.3=2;LU_START_ADDR.3=0a;POOL_CLA_AUTOLOGO.1=y}",
         Ok,
         {},
         sdlc + "GATEWAY_HOST{NAME=HOST0001;LU_POOL.1.NAME=2;LU_POOL.1.AUTO_LOGOFF_TIMER=999;LU_POOL.1.NAU_RANGE.1=10,"
                "10}"},
        {host + "GWW{NAME=A;DLC_TYPE=4;DEST_ADDR=400000000001}",
         Ok,
         {},
         sdlc +
             "LOGICAL_LINK{NAME=WKST0001;DLC_NAME=KOLVANET;ADAPTER_NUMBER=0;DESTINATION_ADDRESS=400000000001;"
             "ACTIVATE_AT_STARTUP=0;CP_CP_SESSION_SUPPORT=1;LIMITED_RESOURCE=-1}GATEWAY_WORKSTATION{NAME=WKST0001,NULL;"
             "WORKSTATION_LU.1.NAME=A;WORKSTATION_LU.1.HOST_LINK_NAME=HOST0001}"},
        {host + "GWH{DELETE;DLC_TYPE=9}", Ok, {Msg::NothingToDelete}, ""},
        {focal_point + "GWH{DELETE}", Ok, {Msg::NothingToDelete, Msg::FocalPointLinkTaken}, focal_point},
        {host + "GWW{NAME=A;DELETE=1}", Ok, {Msg::NothingToDelete}, sdlc},

        {"GWH{POOL_CLASS=1;POOL_CLASS.X=1;POOL_CLASS.255=1;LU_END_ADDR.1=FF;AUTO_LOGOFF=1000;PERM_CONN=2}",
         Error,
         {Msg::UnknownSubkeyword, Msg::IndexMissing, Msg::IndexOutOfRange, Msg::OutOfRange, Msg::OutOfRange,
          Msg::InvalidValue}},
        {"GWW{DLC_TYPE=1}", Error, {Msg::OldSubkeywordMissing}},
        {host + "GWW{NAME=A;DLC_TYPE=5;LU_POOL_CLASS=1F}", Error, {Msg::InvalidValue, Msg::ValueMissing}},
        {host + "GWW{NAME=A;DLC_TYPE=1;ADAPTER=2}", Error, {Msg::InvalidValue}},
        {"GWH{DLC_TYPE=4;DEST_ADDR=400000000001}", Stop, {Msg::InvalidValue}},
        {"GWH{DLC_TYPE=2;DEST_ADDR=40000000001}", Stop, {Msg::InvalidValue}},
        {"GWH{DLC_TYPE=3}", Stop, {Msg::ValueMissing}},
        {"GWH{DLC_TYPE=1;POOL_CLASS.1=1}", Stop, {Msg::ValueMissing}},
        {"GWH{DLC_TYPE=1;POOL_CLASS.1=1;LU_START_ADDR.1=1;LU_START_ADDR.2=2}", Stop, {Msg::ValueMissing}},
        {"GWH{DLC_TYPE=1;POOL_CLASS.1=1;POOL_CLA_AUTOLOGO.1=X}", Stop, {Msg::InvalidValue}},
        {"GWW{NAME=A;DLC_TYPE=1}", Stop, {Msg::GatewayHostLinkUnknown}},
        {host + "GATEWAY_HOST{NAME=X}", Stop, {Msg::GatewayLevelsMixed}},
    });
}

// GWH{DLC_TYPE=1} must leave this gateway unchanged. MAIN is on adapter 1, so taking adapter 0 for
// the missing ADAPTER would show up as a new link.
TEST_F(Rewriting, ChecksAnInstalledGateway) {
    install(
        "LOCAL_CP{NAME=NET.NODE;CP_ALIAS=NODE}SDLC_DLC{NAME=1}"
        "LOGICAL_LINK{NAME=MAIN;DLC_NAME=SDLC;ADAPTER_NUMBER=1;SOLICIT_SSCP_SESSION=1}"
        "GATEWAY_HOST{NAME=MAIN;LU_POOL.1.NAME=7;LU_POOL.1.NAU_RANGE.1=32,40}");
    // Making FP the focal point link moves the gateway to it. GATEWAY_HOST is copied from MAIN
    // before MAIN is deleted, as the copy needs its source.
    const std::string link = "LOGICAL_LINK{NAME=FP;COPY=MAIN}";
    check({
        {"GWH{DLC_TYPE=1}", Ok, {}, ""},
        {link + "DEFINE_LOCAL_CP{HOST_FP_SUPPORT=1;HOST_FP_LINK_NAME=FP}",
         Ok,
         {Msg::FocalPointLinkTaken},
         link + "LOCAL_CP{HOST_FP_SUPPORT=1;HOST_FP_LINK_NAME=FP}GATEWAY_HOST{COPY=MAIN;NAME=FP}GATEWAY_HOST{NAME=MAIN;"
                "DELETE}"},
        {"GWH{DLC_TYPE=1;POOL_CLASS.1=1}", Stop, {Msg::PoolsOfInstalledGateway}},
        {"GWH{DLC_TYPE=2}", Stop, {Msg::ValueMissing}},
        {"GWH{DLC_TYPE=1}LOGICAL_LINK{NAME=MAIN;DELETE}", Stop, {Msg::LinkNotDefined}},
    });
}

// Names are padded with blanks to eight characters, so MAIN gets four and S gets seven. In
// DESK,NULL the blanks go before the comma, since only the first part is padded.
TEST_F(Rewriting, PadsTheNamesThatTheConfigurationStoresPadded) {
    install(
        "LOCAL_CP{NAME=NET.NODE;CP_ALIAS=NODE}SDLC_DLC{NAME=0}SDLC_DLC{NAME=1;LINE_TYPE=1}"
        "LOGICAL_LINK{NAME=MAIN;DLC_NAME=SDLC;ADAPTER_NUMBER=0;SOLICIT_SSCP_SESSION=1}"
        "LOGICAL_LINK{NAME=DESK;DLC_NAME=SDLC;ADAPTER_NUMBER=1}"
        "GATEWAY_HOST{NAME=MAIN;LU_POOL.1.NAME=7;LU_POOL.1.NAU_RANGE.1=32,40}"
        "GATEWAY_WORKSTATION{NAME=DESK,NULL;WORKSTATION_LU.1.NAME=LUA;WORKSTATION_LU.1.HOST_LINK_NAME=MAIN;"
        "WORKSTATION_LU.1.NAU_ADDRESS_AT_WORKSTATION=2;WORKSTATION_LU.1.NAU_ADDRESS_AT_HOST=10;"
        "WORKSTATION_LU.2.NAME=LUB;WORKSTATION_LU.2.HOST_LINK_NAME=MAIN;"
        "WORKSTATION_LU.2.NAU_ADDRESS_AT_WORKSTATION=3;WORKSTATION_LU.2.POOL_NAME=7}");
    // The long name of a DFT session, a pool class that a group gives and an X.25 entry stay as they were given.
    const struct {
        // Each case looks for single lines and not the whole file, so the list names just those
        // where padding matters.
        std::string old;
        std::vector<std::string> lines;
    } cases[] = {
        {"SNASESSION{SHORT_ID=A;SESN_ID=S;NAU=2}",
         {"HOST_LINK_NAME = MAIN    ", "LONG_SESSION_NAME = S       ", "COLOR_NAME = S       ", "NAME = S       "}},
        {"DFTSESSION{SHORT_ID=D;SESN_ID=T;NAME=2}", {"LONG_SESSION_NAME = T", "COLOR_NAME = T", "NAME = T"}},
        {"3270_SESSION{NAME=A;HOST_LINK_NAME=MAIN}SNACONNECT{DLC_TYPE=3;X25_DIR=E}",
         {"COPY = MAIN    ", "DLC_NAME = X25DLC  ", "X25_DIR_ENTRY_NAME = E"}},
        {"GWH{DLC_TYPE=1;ADAPTER=1}",
         {"NAME = DESK    ", "COPY = MAIN    ", "NAME = MAIN    ", "NAME = DESK    ,NULL",
          "WORKSTATION_LU.1.NAME = LUA     ", "WORKSTATION_LU.1.HOST_LINK_NAME = DESK    ",
          "WORKSTATION_LU.2.POOL_NAME = 7       "}},
        {"GWW{NAME=LUB;DLC_TYPE=1;ADAPTER=1;LU_POOL_CLASS=3}", {"WORKSTATION_LU.2.POOL_NAME = 3"}},
    };
    // The file is read as it stands, because the blanks at the ends of its lines are the very
    // thing under test.
    for (const auto& [old, lines] : cases) {
        SCOPED_TRACE(old);
        EXPECT_LE(migrate(from_shorthand(old)).result, StepResult::Warning) << contents(log_file);
        const std::string migrated = contents(migrated_file);
        // The line end right after the text makes the number of blanks exact: one too many or too
        // few and the line is not found.
        for (const std::string& line : lines) EXPECT_THAT(migrated, HasSubstr("\r\n     " + line + "\r\n"));
        // The padded names must also pass the parser. The text was copied before, as this call
        // migrates anew.
        expect_current_level(migrated);
    }
}

}  // namespace
}  // namespace tellurin::testing
