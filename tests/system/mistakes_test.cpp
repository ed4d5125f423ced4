// The mistakes most often made in a response file, and what tlsetup answers: each message must say what is wrong,
// where, and what to do, and none may show a password.

#include "support/site.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* mode = "MODE = (\n NAME = TELLER\n";
constexpr const char* password = "USER_ID_PASSWORD = (\n NAME = CLERK\n";

class Mistakes : public Site {};

TEST_F(Mistakes, EachMessageSaysWhatWhereAndWhatToDo) {
    const struct {
        std::string text;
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
         "or too short; give 1 to 10 characters."},
        {concat("TLUPDATETYPE = 3\n", password, " PASSWORD SECRET99\n)"),
         R"(WIB0146E: Line 4 of C:\RSP\SITE.RSP is not of the form KEYWORD = value: PASSWORD)"},
    };
    ASSERT_THAT(apply(), Succeeds());
    for (const auto& [text, says] : mistakes) {
        const RunReport report = setup(text);
        EXPECT_NE(report.status, 0) << text;
        EXPECT_THAT(report.output, HasSubstr(says)) << text;
        EXPECT_THAT(report.output + report.log, Not(HasSubstr("SECRET"))) << text;
    }

    const RunReport mistyped = setup(concat("TLUPDATETYPE = 3\nTLUSERCFG = DEMMO\n", mode, ")"));
    EXPECT_THAT(mistyped.log,
                HasSubstr("WIB0108I: DEMMO.CFG was not found, so it is made anew from the empty template"));
    EXPECT_THAT(mistyped.output, HasSubstr("WIB0037W: DEMMO was not filed."));
}

}  // namespace
}  // namespace tellurin::testing
