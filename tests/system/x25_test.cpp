/*
 * Runs X.25 definitions through the installer under two code pages. Two tests put the node
 * definitions in front of an X.25 section, one from a file and one with few values, and expect a
 * clean run and a replay; the third only installs the example as it stands.
 */
#include "base/text.h"
#include "host/environment.h"
#include "host/files.h"
#include "support/site.h"

namespace tellurin::testing {
namespace {

/// A verify wants a node that uses the data link.
constexpr std::string_view node =
    "WORKSTATION = (\nLOAD_SNA_APPC = Y\n)\n"
    "LOCAL_CP = (\nNAME = NET.HERE\nCP_ALIAS = HERE\n)\n"
    "LOGICAL_LINK = (\nNAME = HOST\nDLC_NAME = X25DLC\nX25_DIR_ENTRY_NAME = XSNAPVC\n)\n";

/// One definition of each group, with no value that it can do without.
constexpr std::string_view defaults =
    "X25_LINK = (\nNAME = L\nLOCAL_ADDRESS = 1\n)\n"
    "X25_DLC = (\nNAME = L\n)\n"
    "X25_LINK_PVC = (\nNAME = SNA\nLINK_NAME = L\n)\n"
    "X25_LINK_PVC = (\nNAME = RAW\nLINK_NAME = L\nLOGICAL_CHANNEL_NUMBER = 2\nSNA_ENTRY_TYPE = N\n)\n"
    "X25_LDIR = (\nNAME = HERE.01\nLINK_NAME = L\n)\n"
    "X25_RDIR_SNA_PVC = (\nNAME = XSNAPVC\nLINK_NAME = L\nPVC_NAME = SNA\n)\n"
    "X25_RDIR_SNA_SVC = (\nNAME = B\nLINK_NAME = L\nREMOTE_ADDRESS = 2\n)\n"
    "X25_RDIR_NSNA_PVC = (\nNAME = C\nLINK_NAME = L\nPVC_NAME = RAW\n)\n"
    "X25_RDIR_NSNA_SVC = (\nNAME = D\nLINK_NAME = L\nREMOTE_ADDRESS = 3\n)\n"
    "X25_ROUTE = (\nNAME = R\nLINK_NAME = L\nCALL_USER_DATA = 01\n)\n";

/// The parameter is the code page.
class X25Site : public Site, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam() is already valid in the constructor, so the code page is set before a test body
    // starts its run.
    X25Site() {
        workstation = Workstation::Server;
        host::set_variable("TELLURIN_CODE_PAGE", GetParam());
    }
};

TEST_P(X25Site, EverySubkeywordVerifiesAndReplays) {
    expect_clean_run_and_replay(concat(node, included("x25.rsp")));
}

// The names form a chain that must stay intact: logical link HOST names XSNAPVC, which names
// circuit SNA on link L.
TEST_P(X25Site, TheDefaultsVerifyAndReplay) {
    expect_clean_run_and_replay(concat(node, defaults));
}

TEST_P(X25Site, TheExampleInstalls) {
    EXPECT_THAT(setup(host::read_native_file(source_file("examples/x25.rsp")).value()), Succeeds());
}

// Three tests with two code pages each make six runs of the fixture.
INSTANTIATE_TEST_SUITE_P(Countries, X25Site, ::testing::Values("850", "932"));

}  // namespace
}  // namespace tellurin::testing
