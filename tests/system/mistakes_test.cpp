// The mistakes most often made in a response file, and what tlsetup answers: each message must say what is wrong,
// where, and what to do, and none may show a password.

#include "support/site.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* mode = "MODE = (\n NAME = TELLER\n";
// The rows that use this give a password beginning with SECRET, which the test looks for
// afterwards. SECRET9999999 has 13 characters and breaks the limit of 10. SECRET99 would fit, but
// its line has no equals sign, so the message must name PASSWORD and stop before the value.
constexpr const char* password = "USER_ID_PASSWORD = (\n NAME = CLERK\n";

// Adds nothing to `Site`; it names the suite and gives the tests access to the protected members.
// Each test gets a new object, so a `workstation` set in one does not carry over to the next.
class Mistakes : public Site {};

TEST_F(Mistakes, EachMessageSaysWhatWhereAndWhatToDo) {
    const struct {
        // This is the whole response file, because `setup` adds nothing before it. A row therefore
        // brings its own TLUPDATETYPE, and the one without it gets WIB0093E. The text may end
        // without a line end, which `setup` supplies.
        std::string text;
        // One piece of the output, which may stop in the middle of a sentence. To check two
        // messages of one run, repeat the text in a second row, as the two rows with NOWHERE do.
        // Raw strings keep the backslashes of the paths as printed. A message that itself contains
        // a parenthesis followed by a quotation mark needs a delimiter, as in the row for
        // WIB0150E, or the literal would end there.
        const char* says;
    } mistakes[] = {
        {concat("TLUPDATETYPE = 3\n", mode, " RECIEVE_PACING_WINDOW = 8\n)"),
         R"(WIB0134E: Line 4 of C:\RSP\SITE.RSP: RECIEVE_PACING_WINDOW is not a subkeyword of MODE. Correct its )"
         "spelling or remove the line."},
        {"TLUPDATETYPE = 3\nMODES = (\n NAME = TELLER\n)",
         R"(WIB0138E: Line 4 of C:\RSP\SITE.RSP closes a group that opens with MODES, which is not a group keyword, )"
         "so the group is not used. Check the spelling of MODES."},
        {concat("TLUPDATETYPE = 3\n", mode, " RECEIVE_PACING_WINDOW = 8\n"),
         R"-(WIB0150E: Line 2 of C:\RSP\SITE.RSP: the group MODE is never closed. End it with a line that holds only ")".)-"},
        {concat("TLUPDATETYPE = 3\n", mode, " RECEIVE_PACING_WINDOW = 64\n)"),
         R"(WIB0238E: RECEIVE_PACING_WINDOW in MODE TELLER (line 2 of C:\RSP\SITE.RSP) has a value outside its )"
         "range of 0 to 63."},
        {"TLUPDATETYPE = 3\nMODE = (\n RECEIVE_PACING_WINDOW = 8\n)",
         R"(WIB0223E: A MODE group (line 2 of C:\RSP\SITE.RSP) has no NAME. Add a line NAME = value.)"},
        {concat(mode, " RECEIVE_PACING_WINDOW = 8\n)"), "WIB0093E: The response file has no TLUPDATETYPE. Give 1"},
        {"TLUPDATETYPE = three",
         R"(WIB0137E: Line 1 of C:\RSP\SITE.RSP: three is not a value of TLUPDATETYPE. TLUPDATETYPE takes 0 to 6,)"},
        {"TLUPDATETYPE = 3\nINCLUDE = C:\\RSP\\NOWHERE",
         R"(WIB0109E: The response file C:\RSP\NOWHERE.RSP (the INCLUDE in line 2 of C:\RSP\SITE.RSP) was not found )"
         "or cannot be opened. Check its name"},
        {"TLUPDATETYPE = 3\nINCLUDE = C:\\RSP\\NOWHERE", "The message above says why."},
        {"TLUPDATETYPE = 3\nATTACH_MANAGER = (\n DELETE\n)",
         R"(WIB0222E: ATTACH_MANAGER (line 2 of C:\RSP\SITE.RSP) cannot be deleted.)"},
        {"TLUPDATETYPE = 3\nCONFIGWSTYPE1 = TOOLONG",
         R"(WIB0237E: CONFIGWSTYPE1 in the response file (line 2 of C:\RSP\SITE.RSP) has a value that is too long or )"
         "too short"},
        {concat("TLUPDATETYPE = 3\n", password, " PASSWORD = SECRET9999999\n)"),
         R"(WIB0237E: PASSWORD in USER_ID_PASSWORD CLERK (line 2 of C:\RSP\SITE.RSP) has a value that is too long )"
         "or too short; it takes 1 to 10 characters."},
        {concat("TLUPDATETYPE = 3\n", password, " PASSWORD SECRET99\n)"),
         R"(WIB0146E: Line 4 of C:\RSP\SITE.RSP is not of the form KEYWORD = value: PASSWORD)"},
    };
    // The rows with update type 3 need an installation to work on. If it fails, the test stops
    // here, since the rows would then fail for a reason that has nothing to do with their
    // mistakes.
    ASSERT_THAT(apply(), Succeeds());
    for (const auto& [text, says] : mistakes) {
        const RunReport report = setup(text);
        // Only a status other than 0 is asked for, less than `IsRefusedWith` demands. The rows
        // share these lines of code, so the text is printed with a failure to show which one it
        // was.
        EXPECT_NE(report.status, 0) << text;
        EXPECT_THAT(report.output, HasSubstr(says)) << text;
        // The log is searched as well, since a password could be copied there even when the
        // message hides it. The common beginning SECRET covers both password rows; a new row with
        // a password should use it too, or this check finds nothing.
        EXPECT_THAT(report.output + report.log, Not(HasSubstr("SECRET"))) << text;
    }

    // Here the response file itself is well formed, as the added parenthesis closes the MODE
    // group, and only the name of the configuration is mistyped. This case stands outside the
    // table because it looks for one message in the log and another in the output, and does not
    // look at the status.
    const RunReport mistyped = setup(concat("TLUPDATETYPE = 3\nTLUSERCFG = DEMMO\n", mode, ")"));
    EXPECT_THAT(mistyped.log,
                HasSubstr("WIB0108I: DEMMO.CFG was not found, so it is made anew from the empty template"));
    // The name alone is no error, so the user has to learn from this warning that nothing was
    // filed under it.
    EXPECT_THAT(mistyped.output, HasSubstr("WIB0037W: DEMMO was not filed."));
}

// Runs one refused value after another against a single installation and checks that the message
// says what would be accepted. The wording follows the kind of refusal: WIB0236E for a value that
// is not accepted, WIB0237E for its length, WIB0238E for its range and WIB0239E for its
// characters. LOCAL_STATION_ADDRESS shows two of them: ZZ has characters that are not allowed,
// while FF is hexadecimal but outside the range, and both messages end with the same description.
TEST_F(Mistakes, EachRefusedValueSaysWhatTheSubkeywordTakes) {
    // One line for each conversion and each kind of characters that a table uses, as well as the refusals of a
    // NAME, of a keyword outside the groups, of text that the node definitions could not hold and of an INCLUDE.
    const struct {
        std::string lines;
        // Rows that begin with "; it takes" check only the description of the accepted values.
        // Others also give the subkeyword, its group and the line, with the group's name after it
        // where the row has one: "SDLC_DLC 0" with NAME = 0, but plain "SDLC_DLC" without. Where a
        // limit depends on something else, the text must say so: WINDOW_SIZE 9 is refused for its
        // range of 1 to 7 "while FRAME_SEQ_MOD is 1".
        std::string says;
        // Rows that leave this out run in a single-byte country. The two that set it are refused
        // because of the country: HOST_TYPE 1 gives way to 2 there, and a PRINT_BUFFER_SIZE of
        // 5000 lies above the limit of 4016. The row for SYS36_WORKSTATION_ID shows the other
        // side, as it uses HOST_TYPE 1 without the flag and is refused for the workstation's name
        // alone.
        bool in_double_byte_country = false;
    } refusals[] = {
        {"WORKSTATION = (\n LOAD_SNA_APPC = YES\n)",
         "LOAD_SNA_APPC in WORKSTATION (line 2 of C:\\RSP\\SITE.RSP) has a value that it does not accept; it takes Y "
         "or N (or 1 or 0)."},
        {"MODE = (\n NAME = TOOLONGNAME\n)",
         "WIB0237E: NAME in MODE TOOLONGNAME (line 2 of C:\\RSP\\SITE.RSP) has a value that is too long or too short; "
         "it takes 1 to 8 characters, or BLANK."},
        {"SDLC_DLC = (\n LOCAL_STATION_ADDRESS = ZZ\n)",
         "WIB0239E: LOCAL_STATION_ADDRESS in SDLC_DLC (line 2 of C:\\RSP\\SITE.RSP) has a value with characters that "
         "are not allowed there; it takes two hexadecimal digits, neither 00 nor FF."},
        {concat(mode, " RECEIVE_PACING_WINDOW = eight\n)"),
         "RECEIVE_PACING_WINDOW in MODE TELLER (line 2 of C:\\RSP\\SITE.RSP) has a value with characters that are not "
         "allowed there; it takes a number from 0 to 63."},
        {"CONFIGSYSTEMDUMPPATH = DUMPS",
         "WIB0236E: CONFIGSYSTEMDUMPPATH in the response file (line 2 of C:\\RSP\\SITE.RSP) has a value that it does "
         "not accept; it takes a drive, a colon and a path of up to 260 characters without blanks, such as C:\\DUMPS."},
        {"INCLUDE = nothere.rsp",
         "WIB0109E: The response file nothere.rsp (the INCLUDE in line 2 of C:\\RSP\\SITE.RSP) was not found"},
        {"CONFIGWSID = ABC-1",
         "CONFIGWSID in the response file (line 2 of C:\\RSP\\SITE.RSP) has a value that it "
         "does not accept; it takes up to 8 letters and digits."},
        {"SDLC_DLC = (\n NAME = 0\n SEND_COUNT = many\n)", "; it takes a number from 1 to 7."},
        {"3270_SESSION = (\n NAME = A\n XFER_SIZE = x\n)", "; it takes a number from 0 to 32."},
        {"COS = (\n NAME = COSX\n NODE_ROW.1.ROUTE_ADDITION_RES_RANGE = a,b\n)",
         "NODE_ROW.1.ROUTE_ADDITION_RES_RANGE in COS COSX (line 2 of C:\\RSP\\SITE.RSP) has a value that it does not "
         "accept; it takes two numbers from 0 to 255 with a comma between them, the lower first."},
        {"COS = (\n NAME = COSX\n NODE_ROW.1.CONGESTION_RANGE = Y,N\n)", "; it takes N,N or N,Y or Y,Y."},
        {"COS = (\n NAME = COSX\n TG_ROW.1.PROPAGATION_DELAY_RANGE = 3,1\n)",
         "; it takes two numbers from 0 to 5 with a comma between them, the lower first."},
        {"COS = (\n NAME = COSX\n TG_ROW.1.SECURITY_RANGE = 7,1\n)",
         "; it takes two numbers from 0 to 6 with a comma between them, the lower first."},
        {"LOGICAL_LINK = (\n NAME = L1\n NODE_ID = 12G45\n)", "; it takes 8 hexadecimal digits, or 5 that follow 05D."},
        {"LOGICAL_LINK = (\n NAME = L1\n PROPAGATION_DELAY = 7\n)", "; it takes -1, or a number from 0 to 5."},
        {"LOGICAL_LINK = (\n NAME = L1\n SECURITY = 9\n)", "; it takes -1, or a number from 0 to 6."},
        {"LOGICAL_LINK = (\n NAME = L1\n LIMITED_RESOURCE = X\n)", "; it takes Y, N or -1 (or 1 or 0)."},
        {"LOGICAL_LINK = (\n NAME = L1\n LINK_STATION_ROLE = 2\n)", "; it takes -1, 0, 1 or 3."},
        {"WORKSTATION = (\n TRANS_TABLE = A B\n)",
         "WIB0247E: TRANS_TABLE in WORKSTATION (line 2 of C:\\RSP\\SITE.RSP) is not a valid path or file name; it "
         "takes a path without blanks that does not end in \\ or :, 1 to 12 characters long."},
        {"3270_SESSION = (\n NAME = A\n LONG_SESSION_NAME = 1ABC\n)",
         "; it takes a name of letters, digits, #, $ and @ that does not begin with a digit, 1 to 8 characters long."},
        {"X25_ROUTE = (\n NAME = R1\n CALL_USER_DATA = XY\n)",
         "; it takes 1 to 4 hexadecimal digits, with ? for any digit and a last * for any further ones."},
        {"X25_ROUTE = (\n NAME = R1\n CALLED_ADDRESS = 12A\n)",
         "; it takes 1 to 15 digits, with ? for any digit and a last * for any further ones."},
        {"X25_ROUTE = (\n NAME = R1\n LINK_NAME = L*\n)",
         "; it takes * or a name of letters, digits, #, $ and @ that does not begin with a digit, 1 to 8 characters "
         "long."},
        {"X25_LINK = (\n NAME = L1\n LOCAL_ADDRESS = 12a\n)", "; it takes 1 to 15 digits."},
        {"3270_SESSION = (\n NAME = A\n AT_KEYBOARD_NAME = A.B\n)",
         "; it takes 1 to 8 characters: letters, digits, blanks, #, $, % and @."},
        {"X25_LINK = (\n NAME = 1LINK\n)",
         "WIB0219E: X25_LINK (line 2 of C:\\RSP\\SITE.RSP) cannot have the NAME 1LINK; it takes a name of letters, "
         "digits, blanks, #, $, % and @ that does not begin with a digit, 1 to 8 characters long."},
        {"5250_SESSION = (\n NAME = S1\n)", "cannot have the NAME S1; it takes one letter or blank."},
        {"5250_SESSION = (\n NAME = S\n LOCAL_LU = A,B\n)",
         "; it takes 1 to 8 characters without blanks, ', (, ), commas, semicolons, // or /*."},
        {"SDLC_DLC = (\n NAME = 0\n ISDN_INCOMING_DIR = 12\xE9\n)", "; it takes 1 to 15 ASCII characters."},
        {"5250_SESSION = (\n NAME = S\n PARTNER_LU = net.lu\n)",
         "WIB0239E: PARTNER_LU in 5250_SESSION S (line 2 of C:\\RSP\\SITE.RSP) has a value with characters that are "
         "not allowed there; it takes an alias of up to 8 characters, or a network name, a period and a name in "
         "capital letters, such as NETA.LU1."},
        {"MODE = (\n NAME = A(B\n)",
         "NAME in MODE A(B (line 2 of C:\\RSP\\SITE.RSP) has a value that it does not accept; it would break the node "
         "definitions file, in which no value may hold a closing parenthesis"},
        {"LUA_POOL = (\n NAME = P1\n LU_NAME = A(B C\n)",
         "LU_NAME in LUA_POOL P1 (line 2 of C:\\RSP\\SITE.RSP) has "
         "a value that it does not accept; it would break the node"},
        {"LUA_POOL = (\n NAME = P1\n LU_NAME = ,\n)", "; it takes names with blanks or commas between them."},
        {"ATTACH_MANAGER = (\n START = MAYBE\n)",
         "START in ATTACH_MANAGER (line 2 of C:\\RSP\\SITE.RSP) has a value that it does not accept; it takes Y or N "
         "(or 1 or 0)."},
        // Taken by the conversion, but refused by a further test, or by the rule that another value sets.
        {"SDLC_DLC = (\n NAME = 0\n LOCAL_STATION_ADDRESS = FF\n)",
         "LOCAL_STATION_ADDRESS in SDLC_DLC 0 (line 2 of C:\\RSP\\SITE.RSP) has a value outside its range; it takes "
         "two hexadecimal digits, neither 00 nor FF."},
        {"X25_LINK = (\n NAME = L1\n INOP_TIMEOUT = 2\n)", "; it takes 0, or a number from 4 to 255."},
        {"3270_SESSION = (\n NAME = A\n HOST_CODE_PAGE = 931\n)",
         "HOST_CODE_PAGE in 3270_SESSION A (line 2 of C:\\RSP\\SITE.RSP) has a value outside its range; it takes 37, "
         "273, 277, 278, 280, 284, 285, 297, 500, 870, 871, 1026 or 65280 to 65534, and in a country with double-byte "
         "characters also 930, 933, 935, 937 or 939."},
        {"LAN_DLC = (\n NAME = 0\n ADAPTER_TYPE = 1\n MAX_I_FIELD_SIZE = 2000\n)",
         "; it takes a number from 265 to 1929 for adapter type 1."},
        {"X25_LINK = (\n NAME = L1\n FRAME_SEQ_MOD = 1\n WINDOW_SIZE = 9\n)",
         "WINDOW_SIZE in X25_LINK L1 (line 2 of C:\\RSP\\SITE.RSP) has a value outside its range of 1 to 7 while "
         "FRAME_SEQ_MOD is 1."},
        // The country narrows some limits, and its refusals give it as the reason.
        {"5250_SESSION = (\n NAME = S\n HOST_TYPE = 1\n)",
         "HOST_TYPE in 5250_SESSION S (line 2 of C:\\RSP\\SITE.RSP) has a value that it does not accept; it takes 1 or "
         "2, but only 2 in a country with double-byte characters.",
         true},
        {"3270_SESSION = (\n NAME = A\n PRINT_BUFFER_SIZE = 5000\n)",
         "outside its range; it takes a number from 1920 to 4016 in a country with double-byte characters.", true},
        {"5250_SESSION = (\n NAME = S\n HOST_TYPE = 1\n SYS36_WORKSTATION_ID = #A\n)",
         "; it takes a name of letters, digits, #, $ and @ that begins with neither a digit nor #, two characters "
         "long."},
        // Rows with a notation of their own.
        {"3270_SESSION = (\n NAME = A\n HOST_LINK_NAME = 1LINK\n)",
         "HOST_LINK_NAME in 3270_SESSION A (line 2 of C:\\RSP\\SITE.RSP) has a value with characters that are not "
         "allowed there; it takes a name of letters, digits, #, $ and @ that does not begin with a digit, 1 to 8 "
         "characters long."},
        {"5250_SESSION = (\n NAME = S\n MODE_NAME = 1MODE\n)",
         "; it takes a name of letters, digits, #, $ and @ that does not begin with a digit, 1 to 8 characters long, "
         "or BLANK."},
        {"5250_SESSION = (\n NAME = S\n AS400_WORKSTATION_ID = _AB\n)",
         "; it takes a name of letters, digits, #, $, @ and _ that begins with neither a digit nor _, 1 to 10 "
         "characters long, or BLANK."},
        {"5250_SESSION = (\n NAME = S\n SUBCONSOLE_ID = AB\n)", "; it takes one letter or blank, or NULL."},
        {"5250_SESSION = (\n NAME = S\n COLUMN_SEPARATOR = 00\n)",
         "COLUMN_SEPARATOR in 5250_SESSION S (line 2 of C:\\RSP\\SITE.RSP) has a value outside its range; it takes a "
         "hexadecimal number from 01 to FF."},
        {"5250_SESSION = (\n NAME = S\n MSG_QUEUE_LIB = A*B\n)", "1 to 10 characters long, or *LIBL."},
        {"X25_LDIR = (\n NAME = DIR\n)",
         "WIB0219E: X25_LDIR (line 2 of C:\\RSP\\SITE.RSP) cannot have the NAME DIR; it takes a name of up to 8 "
         "characters, a period and 01 to 08, such as LINK.01."},
        {"ACDI_PORT = (\n NAME = COM1\n AUTO_ANSWER_DELAY_TYPE = 3\n)", "outside its range; it takes 1 or 2."},
        {"LOCAL_CP = (\n NAME = NETA.CP\n NODE_ID = 12G45\n)",
         "; it takes 8 hexadecimal digits, or 5 that follow 05D."},
        {"LOGICAL_LINK = (\n NAME = L1\n DESTINATION_ADDRESS = 123\n)",
         "; it takes an even number of hexadecimal digits, at most 16."},
        {"TP = (\n NAME = X'0G'\n)", "; it takes 1 to 64 characters, or a service name such as X'07',ABC."},
        {"TP = (\n NAME = MY PROG\n)",
         "NAME in TP MY PROG (line 2 of C:\\RSP\\SITE.RSP) has a value that it does not accept; it would break the "
         "node definitions file"},
        {"CNOS_PLU_ALIAS = (\n NAME = LU123456789,PLU\n)",
         "has a value that is too long or too short; it takes an LU alias, the partner's alias and perhaps a mode, "
         "with commas between them, of up to 8 characters each."},
        {"CNOS_FQ_PLU_NAME = (\n NAME = LU1,NETA.PLU(1\n)", "does not accept; it would break the node definitions"},
        {"PARTNER_LU = (\n NAME = NETA.PARTNER123\n)",
         "NAME in PARTNER_LU NETA.PARTNER123 (line 2 of C:\\RSP\\SITE.RSP) has a value that is too long or too short; "
         "it takes up to 8 characters, or a network name, a period and up to 8 characters, such as NETA.LU1."},
        // Refused by the writers themselves.
        {"ACDI_PORT = (\n NAME = COM4\n)",
         "WIB0219E: ACDI_PORT (line 2 of C:\\RSP\\SITE.RSP) cannot have the NAME COM4; it takes COM1, COM2 or COM3."},
        {"5250_COLOR = (\n NAME = C1\n BACK.3 = 20\n)",
         "BACK.3 in 5250_COLOR C1 (line 2 of C:\\RSP\\SITE.RSP) has a value outside its range of 1 to 16."},
        {"AT_KEYBOARD = (\n NAME = K1\n COUNTRY = 3\n)",
         "COUNTRY in AT_KEYBOARD K1 (line 2 of C:\\RSP\\SITE.RSP) has a value that it does not accept; it takes 1, 2, "
         "5, 8, 9, 14 to 17, 19 to 23, 27 or 28."},
        // A keyword of the previous level has the file migrated, which reads the update type on its own.
        {"TLUPDATETYPE = X\nSTART_ATTACH_MANAGER = 1",
         "WIB0236E: TLUPDATETYPE in the response file (line 2 of C:\\RSP\\SITE.RSP) has a value that it does not "
         "accept; it takes a number from 0 to 6."},
        {"SNACONNECT = (\n DLC_TYPE = 6\n)",
         "WIB0236E: DLC_TYPE in SNAConnect has a value that it does not accept; it takes a number from 1 to 5."},
    };
    // These go to single runs and are not set for the whole test, so the installation and the
    // other rows keep the single-byte country.
    const host::Variables double_byte = {{"TELLURIN_CODE_PAGE", "932"}, {"TELLURIN_COUNTRY", "81"}};
    // Has to be set before `apply`, which reads it only while nothing is installed. The updates
    // below then all work on this server.
    workstation = Workstation::Server;
    ASSERT_THAT(apply(), Succeeds());
    for (const auto& [lines, says, in_double_byte_country] : refusals) {
        const RunReport report =
            setup(concat("TLUPDATETYPE = 3\n", lines), {}, in_double_byte_country ? double_byte : host::Variables());
        // The status is checked apart from the message, as a run could print the text and still
        // end with 0. The lines are printed with a failure to identify the row.
        EXPECT_NE(report.status, 0) << lines;
        EXPECT_THAT(report.output, HasSubstr(says)) << lines;
    }
}

}  // namespace
}  // namespace tellurin::testing
