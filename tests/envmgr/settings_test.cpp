#include "envmgr/settings.h"

#include <tellurin/envmgr.h>

#include "formats/tl_ini.h"
#include "host/environment.h"
#include "probe/probe.h"
#include "support/sandbox.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;

class Settings : public Sandbox {
protected:
    Settings() {
        host::set_variable("PATH", R"(C:\BIN;C:\TLLIB)");
        host::set_variable("DPATH", R"(C:\DATA)");
    }

    /// The path, or the result in decimal.
    static std::string path_of(const char* name, uint16_t flags = 0, uint16_t size = 260) {
        char buffer[260];
        const uint16_t result = TLKGETTLPATH(name, buffer, flags, size);
        return result == TLK_OK ? buffer : concat(result);
    }
};

TEST_F(Settings, FilesAreFoundHereThenAlongPathThenAlongDpath) {
    EXPECT_EQ(path_of(nullptr), "2");
    put(R"(C:\DATA\TL.INI)", "");
    EXPECT_EQ(path_of(nullptr), R"(C:\DATA\)");
    EXPECT_EQ(path_of(nullptr, TLK_SEARCH_PATH), "2");

    put(R"(C:\TLLIB\TL.INI)", "");
    EXPECT_EQ(path_of("TL.INI"), R"(C:\TLLIB\TL.INI)");
    EXPECT_EQ(path_of(nullptr, TLK_SEARCH_DPATH), R"(C:\DATA\)");
    EXPECT_EQ(path_of(nullptr, 0, 10), R"(C:\TLLIB\)");
    EXPECT_EQ(path_of(nullptr, 0, 9), "55");

    put(R"(C:\TL.INI)", "");
    EXPECT_EQ(path_of(nullptr), R"(C:\)");
}

TEST_F(Settings, TheFirstOccurrenceOfAKeywordGivesItsValue) {
    const std::pair<std::string, std::string> cases[] = {
        {"TLDefaultCFG=  demo.cfg \r\nTLDEFAULTCFG=LATER\r\n", "DEMO.CFG "},
        {"OldTLDefaultCFGName=inside\n", "INSIDE"},
        {"tldefaultcfg=last\x1A", "LAST"},
        {"TLDEFAULTCFG=" + std::string(70, 'X'), std::string(70, 'X')},
        {"TLDEFAULTCFG=" + std::string(71, 'X'), "48"},
        {"TLDEFAULTCFG\r\nOTHER=1\r\n", "48"},
        {"", "48"},
    };
    for (const auto& [file, expected] : cases) {
        put(R"(C:\TLLIB\TL.INI)", file);
        const auto value = envmgr::READ_TL_INI_KEYWORD("TLDEFAULTCFG");
        EXPECT_EQ(value ? *value : concat(value.error()), expected) << file;
    }
}

TEST_F(Settings, AnErrorIsDisplayedWithTheInsertsThatAnotherProcessSaved) {
    EXPECT_TRUE(envmgr::READ_TL_INI_KEYWORD("ANY").failed_with(TLK_SETTINGS_MISSING));
    put(R"(C:\TLLIB\TL.INI)", "");
    EXPECT_EQ(Fork([] { return envmgr::READ_TL_INI_KEYWORD("TLCONFIGPATH").error(); }).wait(), TLK_KEYWORD_MISSING);

    EXPECT_EQ(TLKDISPLAYERROR(0x100 | TLK_KEYWORD_MISSING), TLK_OK);
    EXPECT_THAT(contents(probe::default_log),
                HasSubstr("OVK2135E: The settings file TL.INI has no usable line for TLCONFIGPATH."));
    EXPECT_EQ(TLKDISPLAYERROR(TLK_NOT_RUNNING), TLK_SYSTEM_FAILURE);
}

TEST(TlIni, TheLastLineWithAValueCounts) {
    const std::string file =
        tl_ini::line(tl_ini::config_path, "OLD") + "tlconfigpath = C:\\CFGS\\\nTLConfigPath=\r\n\x1A";
    EXPECT_EQ(tl_ini::find(file, tl_ini::config_path), "C:\\CFGS\\");
    EXPECT_EQ(tl_ini::find(file, tl_ini::default_config), std::nullopt);
}

}  // namespace
}  // namespace tellurin::testing
