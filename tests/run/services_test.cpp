// The small services of the run and of its programs, each by itself.

#include <map>

#include "config/installed_product.h"
#include "config/keyboard_defaults.h"
#include "config/run_files.h"
#include "driver/run_setup.h"
#include "host/files.h"
#include "host/ini_file.h"
#include "host/process.h"
#include "host/task_list.h"
#include "programs/capture/arguments.h"
#include "programs/paceview/progress_dialog.h"
#include "programs/paceview/switch_entry.h"
#include "support/logging_sandbox.h"
#include "writers/config_keywords.h"

namespace tellurin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

using RunServices = LoggingSandbox;

TEST_F(RunServices, TheKeyIsTheLastKlOption) {
    // The option is found in either case, its colon may be missing, and the last one wins. Without
    // the slash, or as /K alone, it is no option.
    EXPECT_EQ(key_in_options("/KL:first /X /kl:second /Y"), "second");
    EXPECT_EQ(key_in_options("/KLkey"), "key");
    EXPECT_EQ(key_in_options("KL:key /K"), std::nullopt);
}

TEST_F(RunServices, TheDefaultConfigurationComesFromTheSettingsAlongPath) {
    // D:\TLLIBRARY begins like the product directory and must be passed over; c:\tllib\dll leads
    // to the settings one level up. Of the two TLDefaultCfg lines the later one counts, and its
    // .cfg is dropped.
    host::set_variable("PATH", R"(D:\TLLIBRARY;c:\tllib\dll)");
    put(R"(C:\TLLIB\TL.INI)", "TLDefaultCfg=OLD\r\nTLCONFIGPATH = c:\\cfgs\\\r\ntldefaultcfg= work.cfg\r\n");
    EXPECT_EQ(GET_DEFAULT_CONFIG(), R"(C:\CFGS\WORK)");
    // The name of nine characters is refused with the first of the messages below, and the missing
    // PATH gives the second.
    put(R"(C:\TLLIB\TL.INI)", "TLCONFIGPATH=C:\\\r\nTLDEFAULTCFG=NINECHARS\r\n");
    EXPECT_EQ(GET_DEFAULT_CONFIG(), std::nullopt);
    host::unset_variable("PATH");
    EXPECT_EQ(GET_DEFAULT_CONFIG(), std::nullopt);
    EXPECT_THAT(take_log().messages, ElementsAre(Msg::NoDefaultConfiguration, Msg::ProductSettingsMissing));
}

/// The files of the configuration B, without the second names of old files that could not be removed. The next filing
/// clears those.
std::map<std::string, std::string> filed_in_home() {
    auto files = snapshot(R"(C:\HOME)");
    std::erase_if(files, [](const auto& file) { return file.first.ends_with(".~old"); });
    return files;
}

TEST_F(RunServices, AConfigurationIsFiledWholeOrNotAtAll) {
    bool copied = false;
    const auto prepare = [] {
        for (const std::string_view extension : config_extensions) {
            put(concat(R"(C:\WORK\A)", extension), "new");
            put(concat(R"(C:\HOME\B)", extension), "old");
        }
    };
    // job leaves the result in copied, and check judges the files by it: a reported success means
    // all new, a reported failure all old. A mixture or a wrong report shows up here.
    const auto check = [&] {
        const auto files = filed_in_home();
        EXPECT_EQ(files.size(), config_extensions.size());
        for (const auto& [name, bytes] : files) EXPECT_EQ(bytes, copied ? "new" : "old") << name;
    };
    const auto job = [&] { copied = COPY_CONFIG_FILES(R"(C:\WORK\A.CFG)", R"(C:\HOME)", "B"); };
    sweep_faults(host::Fault::FailOnce, prepare, job, check);
    // The unfiltered count shows that no second name is left behind after the sweep.
    EXPECT_EQ(snapshot(R"(C:\HOME)").size(), config_extensions.size());

    // A directory in the way of each second name stands for a file system without links.
    for (const std::string_view extension : config_extensions) {
        ASSERT_TRUE(host::make_directory(concat(R"(C:\HOME\B)", extension, ".~old")));
    }
    sweep_faults(host::Fault::FailOnce, prepare, job, check);
}

TEST_F(RunServices, FilesThatTheNewConfigurationLacksGoWithTheOldOneOrNotAtAll) {
    bool copied = false;
    put(R"(C:\WORK\A.CFG)", "new");
    const auto prepare = [] {
        for (const std::string_view extension : config_extensions) put(concat(R"(C:\HOME\B)", extension), "old");
    };
    const auto check = [&] {
        const auto files = filed_in_home();
        // Success leaves B.CFG alone, because the source has nothing else. Failure must keep the
        // full old set, including the files that were to be deleted.
        EXPECT_EQ(files.size(), copied ? 1 : config_extensions.size());
        for (const auto& [name, bytes] : files) EXPECT_EQ(bytes, copied ? "new" : "old") << name;
    };
    const auto job = [&] { copied = COPY_CONFIG_FILES(R"(C:\WORK\A.CFG)", R"(C:\HOME)", "B"); };
    sweep_faults(host::Fault::FailOnce, prepare, job, check);

    // A filing killed after it had deleted a file leaves that file's second name, which neither configuration has.
    put(R"(C:\HOME\B.SEC.~old)", "old");
    EXPECT_TRUE(COPY_CONFIG_FILES(R"(C:\WORK\A.CFG)", R"(C:\HOME)", "B"));
    EXPECT_THAT(snapshot(R"(C:\HOME)"), ElementsAre(Pair("B.CFG", "new")));

    // FIRST has no .CFG beside its .NDF, so it is no configuration, and its file is not one to
    // delete.
    put(R"(C:\HOME\FIRST.NDF)", "written by hand");
    EXPECT_TRUE(COPY_CONFIG_FILES(R"(C:\WORK\A.CFG)", R"(C:\HOME)", "FIRST"));
    EXPECT_TRUE(host::exists(R"(C:\HOME\FIRST.NDF)")) << "there was no configuration to replace";
}

TEST_F(RunServices, OldFilesComeBackWholeFromADiskThatTakesNoMoreWrites) {
    const auto old_time = host::now() - std::chrono::hours(24);
    std::map<std::string, host::FileInfo> before;
    for (const std::string_view extension : config_extensions) {
        const std::string old = concat(R"(C:\HOME\B)", extension);
        put(concat(R"(C:\WORK\A)", extension), "new");
        put(old, concat("old ", extension));
        ASSERT_TRUE(host::File::open(old, {host::Access::Write})->set_modified(old_time));
        before[old] = host::file_info(old).value();
    }
    // The second rename fails, and from then on every write, as when the disk has just filled up.
    const auto file_on_full_disk = [] {
        host::plan_fault(
            host::FaultPlan{host::Fault::FailOnce, 2, host::FileOperation::Name, host::FileOperation::Write});
        const bool copied = COPY_CONFIG_FILES(R"(C:\WORK\A.CFG)", R"(C:\HOME)", "B");
        // The plan is cleared right after the call, so that the checks work on an undisturbed
        // disk.
        host::plan_fault(std::nullopt);
        return copied;
    };

    EXPECT_FALSE(file_on_full_disk());
    for (const auto& [path, old] : before) {
        const auto now = host::file_info(path);
        ASSERT_TRUE(now) << path;
        // The last four characters are the extension, so each file must have its own old text back
        // and not another's. The same time and identity mean that the old file itself was put back
        // and not written anew.
        EXPECT_EQ(contents(path), concat("old ", path.substr(path.size() - 4))) << path;
        EXPECT_EQ(now->modified, old.modified) << path;
        EXPECT_EQ(now->identity, old.identity) << path;
    }
    EXPECT_EQ(snapshot(R"(C:\HOME)").size(), config_extensions.size());

    // Without second names, writing the old file again is all that is left, which this disk refuses.
    for (const auto& [path, old] : before) ASSERT_TRUE(host::make_directory(path + ".~old"));
    EXPECT_FALSE(file_on_full_disk());
    // This is the limit of the promise: B.CFG has been replaced and cannot be written back, while
    // B.NDF is still the old one.
    EXPECT_EQ(contents(R"(C:\HOME\B.CFG)"), "new");
    EXPECT_EQ(contents(R"(C:\HOME\B.NDF)"), "old .NDF");
}

TEST_F(RunServices, TranslateTablesFollowKeyboardAndCountry) {
    // expected joins the result with blanks, so an empty third table shows as two blanks in a row.
    // The keyboard fr189 wins over country 1, an unknown one such as XX leaves the choice to the
    // country, where 33 gives the French first table, and country 81 overrides a US keyboard. With
    // neither known the US tables come back with 1, and the id "none" gives them with 8, even for
    // GR129.
    const struct {
        const char *keyboard, *country, *id;
        TableKind kind;
        const char* expected;
    } cases[] = {
        {"US103", "1", "AB41", TableKind::Standard, "OVKCATUS OVKCENUS  37 437 0"},
        {"fr189", "1", "AB41", TableKind::Katakana, "OVKCATFR OVKCENFR  297 850 0"},
        {"CS243", "42", "AB41", TableKind::Standard, "OVKCATUS OVKCENCZ  870 852 0"},
        {"XX", "33", "AB86", TableKind::Standard, "OVKCATFR OVKCEJUS  297 850 0"},
        {"US103", "81", "AB41", TableKind::Standard, "OVKCAKJS OVKCGKJS OVKCEKJS 939 942 0"},
        {"JP", "1", "AB86", TableKind::Katakana, "OVKCAKJP OVKCGKJP OVKCEKJP 930 942 0"},
        {"XX", "7", "AB41", TableKind::Standard, "OVKCATUS OVKCENUS  37 437 1"},
        {"GR129", "49", "none", TableKind::Standard, "OVKCATUS OVKCENUS  37 437 8"},
    };
    for (const auto& [keyboard, country, id, kind, expected] : cases) {
        host::set_variable("TELLURIN_KEYBOARD", keyboard);
        host::set_variable("TELLURIN_COUNTRY", country);
        host::set_variable("TELLURIN_KEYBOARD_ID", id);
        const auto tables = DEFAULT_TRANSLATE_TABLES(kind);
        EXPECT_EQ(concat(tables.first_table, ' ', tables.second_table, ' ', tables.third_table, ' ',
                         tables.host_code_page, ' ', tables.pc_code_page, ' ', tables.result),
                  expected);
    }
}

class ConfigKeywords : public LoggingSandbox {
protected:
    ConfigKeywords() { reset(); }

    // This is a function of its own because ASSERT_TRUE returns from a void function and cannot
    // stand in a constructor, and because the sweep below uses it as its prepare step. Each system
    // profile starts as an empty file.
    static void reset() {
        clear_drive();
        ASSERT_TRUE(host::make_directory(R"(C:\VNT)"));
        for (const SystemProfile profile : system_profiles) {
            ASSERT_TRUE(host::IniFile::open(system_profile_path(profile, 'C'))->save());
        }
    }
    static uint16_t apply(std::map<KeywordId, std::string> texts) { return APPLY_CONFIG_KEYWORDS({{}, texts}, 'C'); }
    static std::string stored(KeywordId id) { return QUERY_CONFIG_KEYWORDS('C').values.at(id); }
};

TEST_F(ConfigKeywords, AreCheckedAndNormalised) {
    using enum KeywordId;
    const std::tuple<KeywordId, const char*, const char*> accepted[] = {
        {SystemMaxDumps, "008", "8"},
        {WorkstationId, "ab12", "AB12"},
        {SystemDumpPath, "C:\\", "C:\\"},
        {ApplicationDumpPath, "D:\\A\\", "D:\\A\\"},
        {MessageLogName, "C:\\M.LOG", "C:\\M.LOG"},
        {DisplayMessages, "no", "0"},
    };
    for (const auto& [id, given, expected] : accepted) {
        EXPECT_EQ(apply({{id, given}}), 0) << given;
        EXPECT_EQ(stored(id), expected);
    }
    // A run without the keyword writes the stored switch back as a digit.
    const auto stored_switch = [] { return host::IniFile::open(R"(C:\VNT\HUJ.INI)")->get("CFG", "MSG"); };
    for (const auto& [given, written, rewritten] : {std::tuple{"no", "OFF", "0"}, {"y", "ON", "1"}}) {
        EXPECT_EQ(apply({{DisplayMessages, given}}), 0);
        EXPECT_EQ(stored_switch(), written) << given;
        EXPECT_EQ(apply({}), 0);
        EXPECT_EQ(stored_switch(), rewritten) << given;
    }

    // 65544 is 65536 + 8: cut down to 16 bits it would pass as the accepted 8. ON is refused
    // although the profile itself can hold that word, since the keyword takes other spellings.
    const std::tuple<KeywordId, const char*, Msg> refused[] = {
        {SystemMaxDumps, "7", Msg::OutOfRange},         {SystemMaxDumps, "65544", Msg::OutOfRange},
        {SystemMaxDumps, "1x", Msg::InvalidValue},      {WorkstationId, "NINECHARS", Msg::WrongLength},
        {WorkstationType2, "A-", Msg::InvalidValue},    {SystemDumpPath, "\\DUMPS", Msg::InvalidValue},
        {MessageLogName, "C:\\A|B", Msg::InvalidValue}, {DisplayMessages, "ON", Msg::InvalidValue},
    };
    for (const auto& [id, given, message] : refused) {
        // The second keyword is valid, but one bad value refuses the whole request, so its ZZ must
        // not reach the profile.
        EXPECT_EQ(apply({{id, given}, {WorkstationSerial1, "ZZ"}}), config_value_invalid) << given;
        EXPECT_THAT(take_log().messages, ElementsAre(message)) << given;
        EXPECT_EQ(stored(WorkstationSerial1), "");
    }
}

TEST_F(ConfigKeywords, ReachBothProfilesOrNeither) {
    uint16_t result = 0;
    sweep_faults(
        host::Fault::FailOnce, reset,
        [&] {
            result = apply({{KeywordId::WorkstationId, "ID"}, {KeywordId::SystemMaxDumps, "9"}});
        },
        [&] {
            EXPECT_EQ(QUERY_CONFIG_KEYWORDS('C').unreadable, 0);
            // The two keywords go to different profiles. Joined, their values are ID9 after a
            // success and empty after a failure; ID or 9 alone would mean that one profile was
            // written without the other.
            EXPECT_EQ(stored(KeywordId::WorkstationId) + stored(KeywordId::SystemMaxDumps), result == 0 ? "ID9" : "");
        });
    // With one profile gone, the result is the number of that profile.
    ASSERT_TRUE(host::delete_file(R"(C:\VNT\HUJ.INI)"));
    EXPECT_EQ(apply({}), to_number(SystemProfile::ProblemDetermination));
}

TEST_F(ConfigKeywords, LeaveAProfileThatHoldsTheirValuesAloneAndClearALeftOverBackup) {
    ASSERT_EQ(apply({{KeywordId::WorkstationId, "ID"}, {KeywordId::SystemMaxDumps, "9"}}), 0);
    const auto modified = [](const char* path) { return host::file_info(path).value().modified; };
    const host::Timestamp problems = modified(R"(C:\VNT\HUJ.INI)");
    // The next call brings no change for this profile and must not write it. The last call does
    // change it and has to succeed although the file is read-only.
    ASSERT_TRUE(host::set_read_only(R"(C:\VNT\HUJ.INI)", true));
    put(R"(C:\VNT\VPD.BAK)", "left over");

    ASSERT_EQ(apply({{KeywordId::WorkstationId, "ID"}}), 0);
    EXPECT_EQ(modified(R"(C:\VNT\HUJ.INI)"), problems);
    EXPECT_FALSE(host::exists(R"(C:\VNT\VPD.BAK)"));
    EXPECT_EQ(stored(KeywordId::WorkstationId) + stored(KeywordId::SystemMaxDumps), "ID9");

    ASSERT_EQ(apply({{KeywordId::SystemMaxDumps, "10"}}), 0);
    EXPECT_EQ(stored(KeywordId::SystemMaxDumps), "10");
}

class CaptureArguments : public LoggingSandbox {
protected:
    static std::optional<capture::RecordRequest> parse(std::string_view line) {
        // Blanks inside parentheses split too, so (install config) reaches the parser as two
        // words.
        const auto words = split(line, ' ');
        return capture::PARSE_RECORD_ARGS(std::vector<std::string>(words.begin(), words.end()));
    }
};

TEST_F(CaptureArguments, AreUnderstood) {
    // The right side is configuration, output, model and keywords, with - for one that is absent.
    // Without /O the output is the configuration's path with .RSP. The keywords come out in
    // capitals with blanks around them. A repeated /O: with a colon is accepted, and the last one
    // counts.
    const std::pair<const char*, const char*> cases[] = {
        {"my", R"(C:\MY|C:\MY.RSP|-|-)"},
        {"a.b\\my.cfg /o: out.rsp /M m.rsp", R"(C:\A.B\MY|OUT.RSP|M.RSP|-)"},
        {"my /O:a.rsp /O:b.rsp /K:(install config)", R"(C:\MY|B.RSP|-| INSTALL CONFIG )"},
        {"my /K ( install config ) /O x", R"(C:\MY|X|-| INSTALL CONFIG  )"},
        {"my /k: mode /m:x", R"(C:\MY|C:\MY.RSP|X| MODE )"},
    };
    for (const auto& [line, expected] : cases) {
        const auto request = parse(line);
        ASSERT_TRUE(request) << line;
        EXPECT_EQ(concat(request->configuration, '|', request->output, '|', request->model.value_or("-"), '|',
                         request->keywords.value_or("-")),
                  expected);
    }
}

TEST_F(CaptureArguments, AreRefusedWithTheReason) {
    // The second text is how the log must start; it is empty where just the usage matters, and
    // then any log fits. A repeated /O with its value as a separate word is refused, unlike /O:
    // above.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"", "", true},
        {"?", "", true},
        {"--help", "", true},
        {"my.ndf", "WIB0100E", false},
        {"/d", "WIB0401E", false},
        {"/X", "WIB0400E", true},
        {"my*", "WIB0100E", true},
        {"my /O", "WIB0404E: /O", true},
        {"my /M *.rsp", "WIB0404E: /M", true},
        {"my /O a /O b", "WIB0405E: /O", true},
        {"my /K /O x", "WIB0403E", true},
        {"my /K ( )", "WIB0403E", true},
        {"my /K a /K b", "WIB0405E: /K", true},
        {"my extra", "WIB0405E: extra", true},
    };
    for (const auto& [line, start, with_usage] : cases) {
        EXPECT_FALSE(parse(line)) << line;
        const std::string log = take_log().text;
        EXPECT_TRUE(log.starts_with(start)) << line << ": " << log;
        EXPECT_EQ(log.find("usage:") != std::string::npos, with_usage) << line;
    }
}

TEST_F(RunServices, TheWindowStandsInForEveryEntryOfItsStarterAndGivesThemAllBack) {
    auto tasks = host::TaskList::open().value();
    const auto hidden = tasks.add("hidden").value();
    ASSERT_TRUE(tasks.set_visible(hidden, false));
    ASSERT_TRUE(tasks.add("first") && tasks.add("last"));
    const auto shown = [&] {
        std::string titles;
        for (const auto& entry : tasks.entries()) titles += entry.visible ? concat(entry.title, ' ') : "";
        return titles;
    };
    {
        // The window takes over the title of the last entry and hides the rest. Restoring brings
        // back what the window hid, so the entry that was invisible before stays so. The end of
        // the block restores a second time.
        paceview::SwitchEntry window(host::process_id());
        EXPECT_EQ(window.title(), "last");
        EXPECT_EQ(shown(), "last ");
        window.RESTORE_SWITCH_ENTRY();
        EXPECT_EQ(shown(), "first last ");
    }
    EXPECT_EQ(shown(), "first last ") << "a second restore changes nothing";
    EXPECT_EQ(take_log().messages, Messages{});
}

TEST(ProgressDialog, NeverGoesBackAndIgnoresUnknownStatuses) {
    paceview::PROGRESS_DIALOG dialog("Title", "1:00:00");
    // Each filled column is one \xDB, and cutting the text at n of them gives n + 1 pieces.
    const auto filled = [&] { return split(dialog.draw({25, 80}).text(), '\xDB').size() - 1; };
    // The bar has 50 columns, one for 2 percent: 60 fills 30 and 70 fills 35. A smaller value
    // leaves it as it was, and 250 is held at the full 50.
    for (const auto& [percent, columns] : {std::pair{0, 0}, {60, 30}, {30, 30}, {70, 35}, {250, 50}, {40, 50}}) {
        dialog.set_percent(static_cast<uint16_t>(percent));
        EXPECT_EQ(filled(), static_cast<size_t>(columns)) << percent;
    }
    EXPECT_TRUE(dialog.set_status(PROGRESS_STATUS_ID::CheckingKeywords));
    // Numbers that belong to no status are refused and leave the text of the last known one in
    // place, as the next line checks.
    for (const int status : {13100, 12000, 14000}) EXPECT_FALSE(dialog.set_status(PROGRESS_STATUS_ID(status)));
    EXPECT_THAT(dialog.draw({25, 80}).text(), HasSubstr("Checking the version of response file keywords"));
}

}  // namespace
}  // namespace tellurin::testing
