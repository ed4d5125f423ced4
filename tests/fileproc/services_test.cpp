/*
 * Calls the services around ZANOPEN directly: naming and viewing logs, loading modules and telling
 * whether a configuration is running. The first tests need just the sandbox with its product
 * directory. The last two work on an installed site, which `apply` must build first, and the final
 * one plays a whole session in which each step uses files that earlier steps made.
 */
#include <tellurin/envmgr.h>

#include "fixture.h"
#include "support/older_configuration.h"
#include "support/site.h"
#include "support/tmux.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;

// Puts what the buffer holds after `failed`, so a result of exactly `failed` also proves that an
// unsuccessful call leaves an empty, terminated string. `size` is what the procedure is told, not
// the real length of the buffer.
std::string log_name(uint16_t type, const char* directory = nullptr, uint16_t size = ZAN_PATH_LENGTH) {
    char buffer[ZAN_PATH_LENGTH];
    return ZANGETFQLOGNAME(type, buffer, directory, size) == ZAN_DONE ? buffer : concat("failed", buffer);
}

TEST_F(FileProcedures, LogsAreNamedInTheGivenOrTheProductDirectory) {
    EXPECT_EQ(log_name(ZAN_VERIFY_LOG), R"(C:\TLLIB\VERIFY.LOG)");
    EXPECT_EQ(log_name(ZAN_UPGRADE_LOG, R"(D:\LOGS)"), R"(D:\LOGS\UPGRADE.LOG)");
    EXPECT_EQ(log_name(ZAN_ALL_LOGS), "*");
    EXPECT_EQ(log_name(4), "failed");
    // C:\TLLIB\VERIFY.LOG has 19 characters and needs a 20th byte for the terminator.
    EXPECT_EQ(log_name(ZAN_VERIFY_LOG, nullptr, 19), "failed");

    host::set_variable("TELLURIN_CODE_PAGE", "932");
    EXPECT_EQ(log_name(ZAN_VERIFY_LOG, "C:\\\x95\\"), "C:\\\x95\\\\VERIFY.LOG") << "that backslash is a trail byte";
}

TEST_F(FileProcedures, TheViewerGetsAnExistingLogAndTwoOptions) {
    host::set_variable("DPATH", R"(C:\TOOLS)");
    // Ends each argument with `|`, which shows that the path with a blank arrives as one argument.
    // An absent ARGUMENTS file means that the viewer was not started.
    put_script(R"(C:\TOOLS\VISTRAIL.EXE)", R"(printf '%s|' "$@" >ARGUMENTS)");
    LOG_REQUEST request{ZAN_UPGRADE_LOG, R"(C:\MY LOGS)"};
    EXPECT_EQ(ZANLOGEXISTS(&request), 0);
    ZANVIEWLOG(&request);
    EXPECT_EQ(request.result, ZAN_FAILED);
    EXPECT_FALSE(host::exists("ARGUMENTS"));

    put(R"(C:\MY LOGS\UPGRADE.LOG)", "upgraded\r\n");
    EXPECT_EQ(ZANLOGEXISTS(&request), 1);
    ZANVIEWLOG(&request);
    EXPECT_EQ(request.result, ZAN_DONE);
    EXPECT_EQ(contents("ARGUMENTS"), R"(C:\MY LOGS\UPGRADE.LOG|/r|/s|)");

    put("VERIFY.LOG", "verified\r\n\x1A");
    EXPECT_THAT(run("VISTRAIL", {"*", "/r", "/s"}).output, ::testing::MatchesRegex("verified\n.*OVK3138E.*"));
    EXPECT_THAT(run("VISTRAIL", {"ABSENT.LOG"}).errors, HasSubstr("does not exist"));
}

TEST_F(FileProcedures, ModulesComeFromTheInstallation) {
    ZAN_ENTRY entry = nullptr;
    void* module = nullptr;
    const auto load = [&](const char* module_name, const char* entry_name) {
        ZANLOADMODULE(&context, module_name, entry_name, &entry, &module);
        return context.result;
    };
    EXPECT_EQ(load("ENVMGR", "TLKGETTLPATH"), ZAN_DONE);
    EXPECT_EQ(entry, reinterpret_cast<ZAN_ENTRY>(TLKGETTLPATH));
    EXPECT_EQ(load("ENVMGR", "ABSENT"), ZAN_FAILED);
    // The entry is missing, yet `module` is not reset to null by the failed call.
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(load("ABSENT", "TLKGETTLPATH"), ZAN_FAILED);
}

using InstalledSite = Site;

TEST_F(InstalledSite, OnlyTheRunningConfigurationIsActive) {
    ASSERT_THAT(apply(), Succeeds());
    EXPECT_EQ(ZANCONFIGISACTIVE("DEMO", R"(C:\TLLIB)", nullptr), 0);
    ASSERT_EQ(TLKKERNELREG(0, nullptr, nullptr), TLK_OK);
    EXPECT_EQ(ZANCONFIGISACTIVE("DEMO", R"(C:\TLLIB)", nullptr), 1);
    EXPECT_EQ(ZANCONFIGISACTIVE("demo", R"(C:\TLLIB\)", nullptr), 1);
    EXPECT_EQ(ZANCONFIGISACTIVE("DEMO", R"(C:\)", nullptr), 0);
    EXPECT_EQ(ZANCONFIGISACTIVE("DEM", R"(C:\TLLIB)", nullptr), 0);
    EXPECT_EQ(TLKDEACTIVATESERVICE(1, 0, TLK_KERNEL, nullptr, 0), TLK_OK);
}

TEST_F(InstalledSite, TheExampleWorksInARealTerminal) {
    ASSERT_THAT(apply(), Succeeds());
    put(R"(C:\TLLIB\OLD.CFG)", OlderConfiguration::complete().profile().bytes());
    // Prints its first argument as the option and reads the file from its second, so PAGER must be
    // split at the blank before `-x`.
    put_script(R"(C:\PAGER)",
               R"(trap 'echo interrupted; read answer; exit' INT; head -n 1 "$2"; echo "option $1"; read answer)");
    host::set_variable("PAGER", *host::native_path(R"(C:\PAGER)") + " -x");

    const Tmux tmux("CFGOPEN");
    tmux.press({"o", "Enter"});
    ASSERT_TRUE(tmux.shows("Open a configuration"));
    tmux.press({"n", "e", "w", "Enter", "y", "y"});
    ASSERT_TRUE(tmux.shows(R"(Created NEW in C:\TLLIB)"));

    tmux.press({"o", "Enter"});
    ASSERT_TRUE(tmux.shows("Open a configuration"));
    tmux.press({"Tab", "Tab", "Tab", "End", "Enter", "y"});
    ASSERT_TRUE(tmux.shows(R"(Opened OLD in C:\TLLIB (standalone): Older workstation)"));

    tmux.press({"d", "Enter"});
    ASSERT_TRUE(tmux.shows("Default now  DEMO"));
    // OLD can be chosen as default because the step above upgraded it; older levels are not listed
    // here.
    tmux.press({"Tab", "Tab", "End", "Enter", "Enter"});
    ASSERT_TRUE(tmux.shows("The default is now OLD"));
    EXPECT_THAT(contents(R"(C:\TLLIB\TL.INI)"), HasSubstr("TLDefaultCFG=OLD\r\n"));

    tmux.press({"u", "Enter"});
    ASSERT_TRUE(tmux.shows("option -x"));
    EXPECT_TRUE(tmux.shows("OLD.CFG"));
    // The program must survive the interrupt, as it still has to take the `q` afterwards.
    tmux.press({"C-c"});
    ASSERT_TRUE(tmux.shows("interrupted")) << "Ctrl+C is the pager's alone";
    tmux.press({"Enter", "q", "Enter"});
    EXPECT_TRUE(tmux.ends_cleanly());
}

}  // namespace
}  // namespace tellurin::testing
