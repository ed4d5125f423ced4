// The unattended run as an administrator meets it: through tlsetup and capture.

#include <tellurin/envmgr.h>
#include <tellurin/nodedef.h>

#include <csignal>

#include "formats/workstation_items.h"
#include "host/drives.h"
#include "host/files.h"
#include "host/ini_file.h"
#include "host/semaphore.h"
#include "profile/builder.h"
#include "profile/client.h"
#include "support/site.h"

namespace tellurin::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;

constexpr const char* settings_file = R"(C:\TLLIB\TL.INI)";
constexpr const char* profile_file = R"(C:\TLLIB\DEMO.CFG)";
constexpr const char* work_directory = R"(C:\VNT\INSTALL\TLRI)";

std::string comment(std::string_view text) {
    return concat("WORKSTATION = (\n COMMENT = ", text, "\n)\n");
}

class Unattended : public Site {
protected:
    Unattended() { workstation = Workstation::Client; }

    void install() { ASSERT_THAT(apply(comment("first")), Succeeds()); }

    std::string comment_of(const std::string& name = configuration) const {
        EXPECT_EQ(run("CAPTURE", {name, R"(/O:C:\OUT.RSP)", "/K:WORKSTATION"}).status, 0) << name;
        const std::string text = contents(R"(C:\OUT.RSP)");
        const size_t start = text.find("COMMENT = ");
        return start == std::string::npos ? "" : text.substr(start + 10, text.find('\r', start) - start - 10);
    }
};

TEST_F(Unattended, InstallsChangesAndRecordsAConfiguration) {
    const RunReport first = apply(comment("first"));
    EXPECT_THAT(first, Succeeds());
    EXPECT_THAT(first.output, HasSubstr("Filed " + host::root() + "/C/TLLIB/DEMO.CFG\n"));
    EXPECT_EQ(first.log, contents(R"(C:\TLLIB\TLRINST.LOG)"));
    EXPECT_THAT(first.log, Not(HasSubstr("An error occurred")));
    EXPECT_FALSE(host::exists(work_directory));
    EXPECT_EQ(comment_of(), "first");

    // Without a name the run takes the default configuration.
    EXPECT_THAT(setup("TLUPDATETYPE = 3\n" + comment("second")), Succeeds());
    EXPECT_EQ(run("CAPTURE", {"/D"}).status, 0);
    EXPECT_THAT(contents(R"(C:\TLLIB\DEMO.RSP)"),
                AllOf(HasSubstr("COMMENT = second\r\n"), HasSubstr("TLWORKSTATIONTYPE = 3\r\n")));

    // Installing again builds on what is filed.
    EXPECT_THAT(setup("TLUPDATETYPE = 1\nTLUSERCFG = demo"), Succeeds());
    EXPECT_THAT(recorded("WORKSTATION"), ElementsAre(Contains(Pair("COMMENT", "second"))));
}

TEST_F(Unattended, TheDefaultConfigurationChangesOnlyWhenAskedTo) {
    install();
    ASSERT_TRUE(host::set_read_only(profile_file, true));
    EXPECT_THAT(setup("TLUPDATETYPE = 3\nTLMODELCFG = DEMO\nTLUSERCFG = OTHER"), Succeeds());
    EXPECT_EQ(comment_of(R"(C:\TLLIB\OTHER)"), "first");
    EXPECT_THAT(contents(settings_file), HasSubstr("=DEMO\r\n"));
    EXPECT_THAT(setup("TLUPDATETYPE = 3\nTLUSERCFG = OTHER\nTLDEFAULTCONFIG = Y"), Succeeds());
    EXPECT_THAT(contents(settings_file), AllOf(HasSubstr("=OTHER\r\n"), Not(HasSubstr("DEMO"))));
}

TEST_F(Unattended, UpdateType4FilesBesideTheNamedConfigurationAndInstallsNothing) {
    install();
    put(R"(C:\SITES\README)", "");
    const std::string settings = contents(settings_file);
    EXPECT_THAT(setup("TLUPDATETYPE = 4\nTLWORKSTATIONTYPE = 2\nTLUSERCFG = C:\\SITES\\FAR\nCONFIGWSID = UNUSED\n" +
                      comment("far")),
                Succeeds());
    EXPECT_EQ(comment_of(R"(C:\SITES\FAR)"), "far");
    EXPECT_EQ(contents(settings_file), settings);
    EXPECT_THAT(contents(R"(C:\VNT\VPD.INI)"), Not(HasSubstr("UNUSED")));
}

TEST_F(Unattended, AnEmptyRootGetsTheSystemProfilesAndTheInstallersFiles) {
    const auto workstation_profile = [] { return host::IniFile::open(R"(C:\VNT\VPD.INI)").value(); };
    EXPECT_THAT(setup("TLUPDATETYPE = 0"), Succeeds());
    const std::pair<const char*, const char*> zeros[] = {
        {"MCT", "0000"}, {"MSN", "0000000"}, {"MMN", "000"}, {"POM", "00"}};
    for (const auto& [key, value] : zeros) EXPECT_EQ(workstation_profile().get("HVPD", key), value) << key;
    EXPECT_TRUE(host::exists(R"(C:\VNT\HUJ.INI)"));
    for (const char* file : {"OVKCFGT.DAT", "OVKCFG.DAT", "OVKACDI.DAT", "VERBKEYS.CTL", "WIB.MSG", "OVKBIND.MSG",
                             "LUPROF.DAT", "PACEVIEW.EXE"}) {
        EXPECT_TRUE(host::exists(concat(R"(C:\VNT\TLSETUP\)", file))) << file;
    }
    EXPECT_THAT(contents(R"(C:\VNT\TLSETUP\TL.INI)"), HasSubstr(R"(=C:\VNT\TLSETUP)"));

    // What is there already stays as it is.
    auto profile = workstation_profile();
    profile.set("HVPD", "MCT", "8580");
    ASSERT_TRUE(profile.save());
    EXPECT_THAT(setup("TLUPDATETYPE = 0"), Succeeds());
    EXPECT_EQ(workstation_profile().get("HVPD", "MCT"), "8580");
}

TEST_F(Unattended, UpdateTypes056LeaveTheConfigurationAlone) {
    EXPECT_THAT(setup("TLUPDATETYPE = 0\n" + comment("unused")), Succeeds());
    EXPECT_FALSE(host::exists(R"(C:\TLLIB)"));

    install();
    const auto before = filed();
    put_script(R"(C:\RSP\NOTE.CMD)", "echo $1 >>exits.txt");
    for (const char* type : {"5", "6"}) {
        const RunReport report = setup(
            concat("TLUPDATETYPE = ", type, "\nSTRAY = 1\nUSEREXIT = NOTE a\nTLUSEREXIT = NOTE b\n", comment("x")));
        EXPECT_EQ(report.status, 0) << "the warning is dropped";
    }
    EXPECT_EQ(contents(R"(C:\TLLIB\exits.txt)"), "a\nb\na\nb\n");
    EXPECT_EQ(filed(), before);
    EXPECT_EQ(setup("TLUPDATETYPE = 5\nUSEREXIT = MISSING").status, 3);
}

TEST_F(Unattended, UpdateType2FindsTheDefaultConfigurationOfEitherEarlierRelease) {
    install();
    const std::string profile = contents(profile_file);
    const auto record = [](std::string_view name, std::string_view value, int length) {
        return concat('\1', Text<8>::padded(name, '\0').view(), static_cast<char>(length), '\0', value);
    };
    const auto upgrade = [&](const std::function<void()>& name_default) {
        uninstall();
        put(R"(C:\TLLIB\OLD.CFG)", profile);
        name_default();
        return setup("TLUPDATETYPE = 2\nTLWORKSTATIONTYPE = 3\n" + comment("upgraded"));
    };

    EXPECT_THAT(upgrade([&] { put(R"(C:\TLLIB\OVK.PRO)", record("OTHER", "xy", 2) + record("ovkcfg", "OLD", 3)); }),
                Succeeds());
    EXPECT_EQ(comment_of(R"(C:\TLLIB\OLD)"), "upgraded");

    EXPECT_THAT(upgrade([&] {
                    auto levels = host::IniFile::open(R"(C:\QOXLVL.INI)").value();
                    levels.set("QOX_TL", "CONFIG_FILE_DEF", "OLD     ");
                    ASSERT_TRUE(levels.save());
                    put(R"(C:\TLLIB\APPN\OLD.SEC)", "kept apart");
                    put_script(R"(C:\RSP\LOOK)", "cp ../VNT/INSTALL/TLRI/OLD.SEC seen; rm ../VNT/INSTALL/TLRI/OLD.SEC");
                    EXPECT_THAT(setup("TLUPDATETYPE = 1"), IsRefusedWith(Msg::UpgradeNeeded));
                    EXPECT_EQ(
                        setup("TLUPDATETYPE = 2\nUSEREXIT = LOOK\nTLUSEREXIT = MISSING", {"--workstation", "3"}).status,
                        3);
                    EXPECT_EQ(contents(R"(C:\TLLIB\seen)"), "kept apart");
                    ASSERT_TRUE(host::delete_file(R"(C:\TLLIB\APPN\OLD.SEC)"));
                }),
                Succeeds());
    EXPECT_THAT(contents(settings_file), HasSubstr("=OLD\r\n"));

    for (const std::string& damaged : {record("OTHER", "", -11), record("OVKCFG", "TOOLONGNAME", 11)}) {
        EXPECT_THAT(upgrade([&] { put(R"(C:\TLLIB\OVK.PRO)", damaged); }), IsRefusedWith(Msg::NoDefaultConfiguration));
        EXPECT_FALSE(host::exists(settings_file));
    }
    const auto name_in_levels = [&](std::string_view name) {
        auto levels = host::IniFile::open(R"(C:\QOXLVL.INI)").value();
        levels.set("QOX_TL", "CONFIG_FILE_DEF", name);
        ASSERT_TRUE(levels.save());
    };
    EXPECT_THAT(upgrade([&] { name_in_levels("NO:NAME"); }), IsRefusedWith(Msg::NoDefaultConfiguration));
    EXPECT_THAT(upgrade([&] { ASSERT_TRUE(host::make_directory(R"(C:\QOXLVL.INI)")); }),
                IsRefusedWith(Msg::ConfigFileNotRead));
    EXPECT_FALSE(host::exists(settings_file));
}

TEST_F(Unattended, ANodeFileOfTheEarlierReleaseThatCannotBeCopiedStopsTheUpgrade) {
    install();
    const std::string profile = contents(profile_file);
    uninstall();
    put(R"(C:\TLLIB\OLD.CFG)", profile);
    auto levels = host::IniFile::open(R"(C:\QOXLVL.INI)").value();
    levels.set("QOX_TL", "CONFIG_FILE_DEF", "OLD");
    ASSERT_TRUE(levels.save());
    ASSERT_TRUE(host::make_directory(R"(C:\TLLIB\APPN)") && host::make_directory(R"(C:\TLLIB\APPN\OLD.NDF)"));

    EXPECT_THAT(setup("TLUPDATETYPE = 2\nTLWORKSTATIONTYPE = 3\n" + comment("never")), IsRefusedWith(Msg::CopyFailed));
    EXPECT_EQ(contents(R"(C:\TLLIB\OLD.CFG)"), profile);
    EXPECT_FALSE(host::exists(work_directory));
}

TEST_F(Unattended, TargetNamesAnotherDrive) {
    ASSERT_TRUE(host::make_directory("D"));
    ASSERT_EQ(std::rename("D", "../D"), 0);
    EXPECT_THAT(setup("TLUPDATETYPE = 1\nTLWORKSTATIONTYPE = 3\nTLTARGET = d"), Succeeds());
    EXPECT_THAT(setup("TLUPDATETYPE = 3\n" + comment("on D")), Succeeds());
    EXPECT_EQ(comment_of(R"(D:\TLLIB\OVKCFG)"), "on D");
    EXPECT_FALSE(host::exists(R"(C:\TLLIB)"));
}

TEST_F(Unattended, EachStopSaysWhyAndLeavesTheProductAsItWas) {
    const struct {
        const char* text;
        Msg message;
    } stops[] = {
        {"TLUSERCFG = DEMO", Msg::UpdateTypeMissing},
        {"TLUPDATETYPE = 9", Msg::InvalidSetting},
        {"TLUPDATETYPE = 2", Msg::NothingToUpgrade},
        {"TLUPDATETYPE = 4", Msg::NoConfigurationNamed},
        {"TLUPDATETYPE = 3\nINCLUDE = NOWHERE", Msg::ResponseFileNotFound},
        {"TLUPDATETYPE = 3\nINCLUDE = A:\\MORE", Msg::RemovableDrive},
        {"TLUPDATETYPE = 3\nTLTARGET = C:\\X", Msg::InvalidTarget},
        {"TLUPDATETYPE = 3\nTLTARGET = A", Msg::InvalidTarget},
        {"TLUPDATETYPE = 3\nTLSOURCE = C:\\NOWHERE", Msg::SourceNotFound},
        {"TLUPDATETYPE = 3\nTLSOURCE = C:\\TLLIB\\TL.INI", Msg::SourceIsAFile},
        {"TLUPDATETYPE = 3\nTLSOURCE = Q", Msg::UnknownDrive},
        {"TLUPDATETYPE = 3\nTLMODELCFG = A:\\M", Msg::RemovableDrive},
        {"TLUPDATETYPE = 3\nTLMODELCFG = NOWHERE", Msg::ConfigurationNotFound},
        {"TLUPDATETYPE = 3\nTLUSERCFG = C:\\MISTYPED\\DEMO", Msg::ConfigurationNotFound},
        {"TLUPDATETYPE = 3\nTLUSERCFG = DEMO.TXT", Msg::FileNotFound},
        {"TLUPDATETYPE = 1\nTLUSERCFG = NINECHARS", Msg::FileNotFound},
        {"TLUPDATETYPE = 3\nTLMODELCFG = JUNK\nTLUSERCFG = DEMO", Msg::NotAProfile},
        {"TLUPDATETYPE = 4\nTLUSERCFG = C:\\NOWHERE\\X", Msg::ConfigurationFileBusy},
        {"TLUPDATETYPE = 4\nTLUSERCFG = C:\\VNT\\INSTALL\\TLRI\\X", Msg::FileNotFound},
        {"TLUPDATETYPE = 4\nTLUSERCFG = C:.\\X", Msg::FileNotFound},
        {"TLUPDATETYPE = 1\nTLWORKSTATIONTYPE = 1\nTLUSERCFG = DEMO", Msg::ClientServerOnStandaloneInstall},
        {"TLUPDATETYPE = 3\nTLWORKSTATIONTYPE = 1\nTLUSERCFG = NEW", Msg::StandaloneOnClientServer},
        {"TLUPDATETYPE = 3\nTLWORKSTATIONTYPE = 2\nTLUSERCFG = NEW", Msg::ServerOnClient},
        {"TLUPDATETYPE = 3\nUSEREXIT = NOWHERE", Msg::UserExitEnded},
        {"TLUPDATETYPE = 3\nCONFIGWSID = NO-ID", Msg::InvalidValue},
        {"TLUPDATETYPE = 3\nWORKSTATION = (\n LOAD_SNA = Y\n)", Msg::UnknownSubkeyword},
        {"TLUPDATETYPE = 3\nWORKSTATION = (\n LOAD_SRPI Y\n)", Msg::SyntaxError},
    };
    install();
    put(R"(C:\RSP\JUNK.CFG)", std::string(4096, 'x'));
    const auto product = [] {
        auto files = snapshot(R"(C:\TLLIB)");
        std::erase_if(files, [](const auto& file) { return file.first.ends_with(".LOG"); });
        return files;
    };
    const auto before = product();
    for (const auto& [text, message] : stops) {
        const RunReport report = setup(concat(text, '\n', comment("never")));
        EXPECT_THAT(report, IsRefusedWith(message)) << text;
        EXPECT_EQ(report.status, 3) << text;
        EXPECT_TRUE(product() == before) << text;
        EXPECT_FALSE(host::exists(work_directory)) << text;
    }
}

TEST_F(Unattended, AFailingDiskLeavesTheConfigurationAndItsSettingsAsTheyWere) {
    install();
    const auto before = filed();
    const std::string settings = contents(settings_file);
    // Each try is a whole run, so this takes every third write only.
    for (uint64_t write = 1; !HasFailure(); write += 3) {
        const host::FaultPlan plan{host::Fault::FailOnce, write, host::FileOperation::Write};
        const RunReport report = apply(comment("second"), {{"TELLURIN_FAULT", plan.text()}});
        if (!host::fault_has_struck()) break;
        host::plan_fault(std::nullopt);
        EXPECT_EQ(filed() == before, report.status > 1) << "write " << write << ": " << report.output;
        EXPECT_EQ(contents(settings_file), settings);
        put(profile_file, before.at(".CFG"));
    }
    EXPECT_EQ(comment_of(), "second");
}

TEST_F(Unattended, AFailedFirstRunInstallsNothing) {
    EXPECT_THAT(setup("TLUPDATETYPE = 3"), IsRefusedWith(Msg::ProductDirectoryMissing));
    EXPECT_THAT(setup("TLUPDATETYPE = 1\nTLWORKSTATIONTYPE = 1", {"--workstation", "3"}),
                IsRefusedWith(Msg::StandaloneOnClientServerInstall));
    EXPECT_THAT(snapshot(R"(C:\TLLIB)"), IsEmpty());
    EXPECT_THAT(contents(R"(C:\VNT\INSTALL\TLRINST.LOG)"), HasSubstr("WIB0096E"));
    EXPECT_THAT(setup("TLUPDATETYPE = 3"), IsRefusedWith(Msg::ProductDirectoryMissing));

    uninstall();
    put(R"(C:\TLLIB)", "a file");
    EXPECT_THAT(setup("TLUPDATETYPE = 1"), IsRefusedWith(Msg::ProductDirectoryIsAFile));
    EXPECT_EQ(contents(R"(C:\TLLIB)"), "a file");
    ASSERT_TRUE(host::delete_file(R"(C:\TLLIB)"));
    install();
}

TEST_F(Unattended, KeywordsThatCannotTakeEffectAreIgnoredWithAWarning) {
    install();
    const std::pair<const char*, const char*> cases[] = {
        {"TLUPDATETYPE = 1\nTLUSERCFG = DEMO\nTLDEFAULTCONFIG = Y",
         "TLDEFAULTCONFIG is ignored, because TLUPDATETYPE is 1."},
        {"TLUPDATETYPE = 3\nTLINSTALLROPS = Y", "TLINSTALLROPS is ignored, because TLWORKSTATIONTYPE is 3."},
        {"TLUPDATETYPE = 3\nTLROPSINILOCATION = *", "TLROPSINILOCATION is ignored, because TLINSTALLROPS is 0."},
    };
    for (const auto& [text, warning] : cases) {
        const RunReport report = setup(concat(text, '\n', comment(warning)));
        EXPECT_THAT(report, WarnsWith(Msg::KeywordIgnored)) << text;
        EXPECT_THAT(report.log, HasSubstr(warning));
        EXPECT_EQ(comment_of(), warning) << "the rest of the run took effect";
    }
}

TEST_F(Unattended, SideFilesThatCannotBeFoundAreNamedAndTheRunGoesOn) {
    workstation = Workstation::Server;
    install();
    const RunReport report = apply("TLINSTALLROPS = Y\nTLROPSINILOCATION = *\n" + comment("without them"));
    EXPECT_THAT(report, WarnsWith(Msg::FileNotOpened));
    EXPECT_THAT(report.log, HasSubstr("ROP.INI"));
    EXPECT_FALSE(host::exists(R"(C:\TLLIB\RTR.INI)"));
    EXPECT_EQ(comment_of(), "without them");
}

TEST_F(Unattended, AHalfChangedConfigurationIsKeptUnderANumberAndCanBeMended) {
    install();
    const auto before = filed();
    for (const char* kept : {"TLR00000", "TLR00001"}) {
        const RunReport report = apply(comment("half") + "WORKSTATION = (\n LOAD_SRPI = MAYBE\n)");
        EXPECT_EQ(report.status, 4);
        EXPECT_THAT(report.output, HasSubstr(kept));
        EXPECT_EQ(filed(), before);
    }
    // The kept one has not passed its verify, which must not keep a run from starting with it.
    EXPECT_THAT(setup("TLUPDATETYPE = 3\nTLMODELCFG = TLR00001\nTLUSERCFG = DEMO"), Succeeds());
    EXPECT_EQ(comment_of(), "half");
}

TEST_F(Unattended, RefusesWhatItCannotLift) {
    install();
    put(profile_file, ProfileBuilder({1, 1, 0}).bytes());
    EXPECT_THAT(apply(), IsRefusedWith(Msg::WrongProfileLevel));
}

TEST_F(Unattended, AConfigurationInUseIsNotTouched) {
    install();
    const auto reader = host::File::open(profile_file);
    EXPECT_THAT(apply(comment("never")), IsRefusedWith(Msg::ConfigurationFileBusy));
}

TEST_F(Unattended, StopsCommunicationsWhenAskedTo) {
    workstation = Workstation::Standalone;
    install();
    EXPECT_THAT(apply("TLSTOPCOMMUNICATIONS = Y"), Succeeds()) << "when there is nothing to stop";
    ASSERT_EQ(TLKKERNELREG(0, nullptr, nullptr), TLK_OK);
    EXPECT_THAT(apply("TLSTOPCOMMUNICATIONS = Y\n" + comment("stopped"), {{"TELLURIN_PAUSE_LIMIT", "500"}}),
                Succeeds());
    EXPECT_EQ(*_KERNELSTATUS(), TLK_KERNEL_STOPPED);
    EXPECT_EQ(comment_of(), "stopped");
}

TEST_F(Unattended, NodeDefinitionsTravelWithTheProfileAndAreRebuiltFromTheBinaryFile) {
    workstation = Workstation::Standalone;
    install();
    put(R"(C:\TLLIB\DEMO.NDF)", "LOCAL_CP FQ_CP_NAME(NET.BRANCH) CP_ALIAS(BRANCH);\r\n");
    ASSERT_THAT(apply(), WarnsWith("OVK0079W")) << "the node would not be loaded";
    ASSERT_THAT(apply("WORKSTATION = (\n LOAD_SNA_APPC = Y\n)"), Succeeds());
    ASSERT_TRUE(host::delete_file(R"(C:\TLLIB\DEMO.NDF)"));
    EXPECT_THAT(setup("TLUPDATETYPE = 3\nTLMODELCFG = DEMO\nTLUSERCFG = COPY"), Succeeds());
    EXPECT_THAT(contents(R"(C:\TLLIB\COPY.NDF)"), HasSubstr("NET.BRANCH"));

    put(R"(C:\TLLIB\DEMO.NDF)", "NONSENSE;\r\n");
    const auto before = filed();
    const RunReport report = apply();
    EXPECT_THAT(report, IsRefusedWith("APN")) << "what the verify found is printed";
    EXPECT_EQ(filed(), before);
    EXPECT_THAT(setup("TLUPDATETYPE = 3\nTLUSERCFG = COPY"), Succeeds()) << "but only by the run that found it";
}

TEST_F(Unattended, ALockedConfigurationNeedsItsKey) {
    install();
    auto profile = Profile::open(profile_file, ProfileMode::SharedUpdate).value();
    auto item = profile.read_entry<SERVICE_LOAD_ITEM>(SERVICE_LOAD_ITEM::type).value();
    item.lock_flags = SERVICE_LOAD_ITEM::Locked;
    item.second_lock_value = load_padded<Bytes<8>>(text_bytes("SESAME  "));
    MASK2(item.second_lock_value.data(), 8);
    ASSERT_TRUE(profile.replace_instance(SERVICE_LOAD_ITEM::type, "", 0, bytes_of(item)) && profile.close());

    EXPECT_THAT(apply(), IsRefusedWith(Msg::KeyNeeded));
    EXPECT_THAT(apply("", {{"TELLURIN_KEY", "other"}}), IsRefusedWith(Msg::WrongKey));
    put_script(R"(C:\RSP\SPY)", "env >spied");
    const RunReport report = apply("USEREXIT = SPY\n" + comment("opened"), {{"TELLURIN_KEY", "sesame"}});
    EXPECT_THAT(report, Succeeds());
    EXPECT_THAT(to_lower(report.log + contents(R"(C:\TLLIB\spied)")),
                AllOf(HasSubstr("wib_log"), Not(HasSubstr("sesame"))));
}

TEST_F(Unattended, UserExitsGetTheEnvironmentAndTheRecordingAndMayAnswerWithAResponseFile) {
    put_script(R"(C:\RSP\FIRST.CMD)", "echo \"$BRANCH|$#|$2\" >first.txt; exit 7");
    put_script(R"(C:\RSP\second)", R"(cp CAPTURE.RSP seen.rsp
printf 'TLUPDATETYPE = 2\nCONFIGWSID = late\nCONFIGSYSLINE = SET B=2\nWORKSTATION = (\nCOMMENT = answered\n)\n' >TLUSERX.RSP)");
    const RunReport report = apply(
        "BRANCH = 41 7\nUSEREXIT = first  a  $(b)\nTLUSEREXIT = SECOND.EXE\nCAPTUREFORUSEREXIT = Y\n"
        "CONFIGSYSLINE = SET A=1\nWIB_LOG_FILE = C:\\RSP\\FIRST.CMD\n" +
        comment("asked"));

    EXPECT_EQ(report.status, 1);
    EXPECT_THAT(report, WarnsWith(Msg::SettingRefusedFromExit));
    EXPECT_EQ(contents(R"(C:\TLLIB\first.txt)"), "41 7|2|$(b)\n");
    EXPECT_THAT(contents(R"(C:\TLLIB\seen.rsp)"), HasSubstr("COMMENT = asked"));
    EXPECT_FALSE(host::exists(R"(C:\TLLIB\CAPTURE.RSP)"));
    EXPECT_TRUE(host::exists(R"(C:\RSP\FIRST.CMD)"))
        << "the response file cannot move the log, nor have a file deleted";
    EXPECT_EQ(comment_of(), "answered");
    EXPECT_THAT(record("INSTALL"), HasSubstr("CONFIGWSID = LATE\n"));
    EXPECT_EQ(contents(R"(C:\TLLIB\STARTUP.LST)"), "SET A=1\r\nSET B=2\r\n");

    // Without TLUSEREXIT nobody looks for that file.
    EXPECT_THAT(apply(comment("plain")), Succeeds());
    put_script(R"(C:\RSP\second)", "exit 8");
    EXPECT_THAT(apply("TLUSEREXIT = second\n" + comment("never")), IsRefusedWith(Msg::UserExitEnded));
    EXPECT_EQ(comment_of(), "plain");
}

TEST_F(Unattended, StartupLinesMayBeMany) {
    std::string lines;
    for (int i = 0; i < 4000; ++i) lines += concat("CONFIGSYSLINE = SET VARIABLE_", i, "=1\n");
    EXPECT_THAT(apply(lines), Succeeds());
    EXPECT_EQ(split_lines(contents(R"(C:\TLLIB\STARTUP.LST)")).size(), 4000U);
}

TEST_F(Unattended, ANativeResponseFileIncludesItsNeighboursAndCopiesFromTheStartDirectory) {
    const std::string directory = host::drive_path(scratch_directory()).value();
    put(directory + "site.rsp",
        "TLUPDATETYPE = 1\nINCLUDE = common\nCOPY = A.TXT B.TXT\nCOPY = A.TXT\nCOPY = NONE B.TXT\n");
    put(directory + "common.rsp", "TLWORKSTATIONTYPE = 3\nTLUSERCFG = DEMO\n" + comment("included"));
    put(R"(C:\A.TXT)", "copied");

    const Outcome outcome = run("TLSETUP", {"--no-window", scratch_directory() + "/site"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.output, AllOf(HasSubstr("WIB0039W"), HasSubstr("WIB0119")));
    EXPECT_EQ(contents(R"(C:\B.TXT)"), "copied");
    EXPECT_EQ(comment_of(), "included");
}

TEST_F(Unattended, InstallationKeywordsAreRecordedAndCanBeRunAgain) {
    workstation = Workstation::Server;
    put(R"(C:\SIDE\ROP.INI)", "rop");
    put(R"(C:\SIDE\RTR.INI)", "rtr");
    ASSERT_THAT(apply("TLINSTALLROPS = Y\nTLROPSINILOCATION = C:\\SIDE\nTLINSTALLFOLDERS = N\n"
                      "CONFIGDISPLAYMSG = yes\nCONFIGAPPLDUMPPATH = C:\\DUMPS"),
                Succeeds());
    EXPECT_EQ(contents(R"(C:\TLLIB\RTR.INI)"), "rtr");
    ASSERT_THAT(apply("TLINSTALLPD = Y"), Succeeds());

    const std::string recording = record("INSTALL");
    for (const char* line :
         {"TLTARGET = C:", "TLWORKSTATIONTYPE = 2", "TLINSTALLFOLDERS = 0", "TLINSTALLSSM = 0", "TLINSTALLROPS = 1",
          "TLINSTALLPD = 1", "CONFIGDISPLAYMSG = 1", "CONFIGAPPLDUMPPATH = C:\\DUMPS\\", "CONFIGWSTYPE1 = 0000"}) {
        EXPECT_THAT(recording, HasSubstr(concat("     ", line, '\n')));
    }
    uninstall();
    EXPECT_THAT(setup("TLUPDATETYPE = 1\nTLUSERCFG = DEMO\n" + recording), Succeeds());
    EXPECT_EQ(record("INSTALL"), recording);
}

TEST_F(Unattended, ARecordingSaysWhichInstallationKeywordsItCouldNotReadBack) {
    install();
    put(R"(C:\TLLIB\BUNDLE.LST)", "feature 25 a\r\nFEATURE 25 TL\r\nFEATURE 40 X\r\nFEATURE\r\n");
    put(R"(C:\TLLIB\A.FPK)", "");
    put(R"(C:\MODEL.RSP)", "TLUPDATETYPE =\nTLINSTALLROPS =\nTLINSTALLPD =\nCONFIGMSGLOGNAME =\nTLINSTALLFOLDERS =\n");
    ASSERT_TRUE(host::delete_file(R"(C:\VNT\HUJ.INI)"));

    const Outcome outcome = run("CAPTURE", {"/D", "/M:MODEL.RSP"});
    EXPECT_EQ(outcome.status, 4);
    EXPECT_THAT(outcome.output, AllOf(HasSubstr("WIB0407W: TLINSTALLPD"), HasSubstr("WIB0429W")));
    EXPECT_THAT(contents(R"(C:\TLLIB\DEMO.RSP)"),
                AllOf(HasSubstr("* TLUPDATETYPE"), HasSubstr("TLINSTALLFOLDERS = 1\r\n     TLINSTALLROPS = 1\r\n*"),
                      Not(HasSubstr("TLTARGET"))));
}

TEST_F(Unattended, ASecondRunWaitsAndClearsWhatAKilledOneLeft) {
    put_script(R"(C:\RSP\DIE)", "echo >../VNT/INSTALL/TLRI/DEMO.NDF; kill -9 $PPID");
    EXPECT_EQ(apply("USEREXIT = DIE").status, 128 + SIGKILL);

    auto turn = host::hold_lock(R"(\SEM\TLSETUP.SEM)").value();
    put(response_file, "TLUPDATETYPE = 3");
    const std::string errors = scratch_directory() + "/errors";
    auto second =
        host::Process::start("TLSETUP", {"--no-window", response_file}, {.output = errors, .error_output = errors});
    ASSERT_TRUE(
        eventually([&] { return host::read_native_file(errors).value_or("").find("waiting") != std::string::npos; }));
    EXPECT_TRUE(host::exists(settings_file));
    turn.release();
    EXPECT_EQ(second->wait()->code, 3) << "nothing has been installed";

    install();
    EXPECT_THAT(filed(), ElementsAre(Pair(".CFG", ::testing::_)));
}

TEST_F(Unattended, AnInterruptedRunSaysSoInItsLog) {
    put_script(R"(C:\RSP\STOP)", "kill -TERM $PPID; while kill -0 $PPID 2>/dev/null; do sleep 0.05; done");
    EXPECT_EQ(apply("USEREXIT = STOP").status, 128 + SIGTERM);
    EXPECT_THAT(contents(R"(C:\VNT\TLSETUP\TLRINST.LOG)"), HasSubstr("9300"));
}

TEST_F(Unattended, ChecksItsCommandLine) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"a", "b"}, {"--fast", "a"}, {"--workstation", "4", "a"}, {"a", "--log"}}) {
        EXPECT_EQ(run("TLSETUP", arguments).status, 64) << arguments.size();
    }
    EXPECT_THAT(run("TLSETUP", {"--help"}).output, HasSubstr("TELLURIN_KEY"));
    EXPECT_THAT(run("TLSETUP", {"--no-window", "A.B.RSP"}).output, HasSubstr("WIB0125E"));
    EXPECT_THAT(run("TLSETUP", {"--no-window", "ABSENT"}).output, HasSubstr("WIB0109E"));
    EXPECT_THAT(run("TLSETUP", {"--no-window", R"(A:\SITE)"}).output, HasSubstr("WIB0034E"));

    const std::string root = scratch_directory() + "/other";
    EXPECT_EQ(run("TLSETUP", {"--root=" + root, "--no-window", source_file("examples/branch-office.rsp")}).status, 0);
    EXPECT_TRUE(host::read_native_file(root + "/C/TLLIB/BRANCH.CFG"));
}

}  // namespace
}  // namespace tellurin::testing
