// Loading a library by name in a program that carries it.
#include <tellurin/envmgr.h>

#include <fstream>
#include <sstream>

#include "host/module.h"
#include "support/sandbox.h"

namespace tellurin::host {
namespace {

std::string mapped_files() {
    std::ostringstream maps;
    maps << std::ifstream("/proc/self/maps").rdbuf();
    return maps.str();
}

TEST(CarriedLibraries, AreTheProgramsOwnAndAreNotLoadedAgain) {
    const auto carried = Module::load("ENVMGR");
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->entry<decltype(TLKKERNELREG)>("TLKKERNELREG").value(), &TLKKERNELREG);
    EXPECT_EQ(Module::load("envmgr.dll")->handle(), carried->handle());
    EXPECT_EQ(mapped_files().find("libenvmgr.so"), std::string::npos);

    // One that the program does not carry comes from the installation.
    const auto loaded = Module::load("TRNSCALL");
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded->handle(), carried->handle());
    EXPECT_NE(mapped_files().find("libtrnscall.so"), std::string::npos);
}

}  // namespace
}  // namespace tellurin::host
