/*
 * Sends the emulator groups through `expect_clean_run_and_replay`, once from the files that set
 * their subkeywords and once with little more than names, in a single-byte and a double-byte
 * country. Each test sets `workstation` before it applies, because only an installation reads it.
 */
#include "base/text.h"
#include "host/environment.h"
#include "support/site.h"

namespace tellurin::testing {
namespace {

/// One definition of each group and a printer of each emulator, with no value that they can do without.
constexpr std::string_view defaults =
    "3270_SESSION = (\nNAME = A\nLUA_LU_NAME = EMULU1\nNAU_ADDRESS = 2\nHOST_LINK_NAME = EMULINK\n)\n"
    "3270_SESSION = (\nNAME = B\nSESSION_TYPE = 2\nEMU_TYPE = 2\nLOGICAL_TERM_NUMBER = 1\n)\n"
    "5250_SESSION = (\nNAME = C\nLOCAL_LU = EmuLocal\nPARTNER_LU = EMUNET.STOCK\n)\n"
    "5250_SESSION = (\nNAME = D\nSESSION_TYPE = 2\nPARTNER_LU = EMUNET.STOCK\n)\n"
    "3270_COLOR = (\nNAME = E\n)\n5250_COLOR = (\nNAME = F\n)\n"
    "FT_KRV = (\nNAME = G\n)\nFT_QE = (\nNAME = H\n)\nFT_NEPX = (\nNAME = I\n)\n";

/// The parameter says whether the country has double-byte characters.
class EmulatorSite : public Site, public ::testing::WithParamInterface<bool> {
protected:
    EmulatorSite() {
        if (!GetParam()) return;
        host::set_variable("TELLURIN_CODE_PAGE", "932");
        host::set_variable("TELLURIN_COUNTRY", "81");
    }
};

TEST_P(EmulatorSite, EverySubkeywordVerifiesAndReplays) {
    workstation = Workstation::Server;
    // The third file depends on the country, as each kind of country refuses some of the other's
    // values.
    expect_clean_run_and_replay(included("emulators-node.rsp") + included("emulators.rsp") +
                                included(GetParam() ? "emulators-double-byte.rsp" : "emulators-single-byte.rsp"));
}

TEST_P(EmulatorSite, TheDefaultsVerifyAndReplay) {
    for (const Workstation type : {Workstation::Standalone, Workstation::Server}) {
        workstation = type;
        // `included` is called in each round because the round before has emptied the drive.
        expect_clean_run_and_replay(concat(included("emulators-node.rsp"), defaults));
        // The replay leaves an installation behind. Without this, the next round would update it
        // and never install the other workstation type.
        uninstall();
    }
}

INSTANTIATE_TEST_SUITE_P(Countries, EmulatorSite, ::testing::Bool());

}  // namespace
}  // namespace tellurin::testing
