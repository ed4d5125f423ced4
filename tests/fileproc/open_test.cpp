/*
 * Queues a user's keys and the screens they should meet, then runs ZANOPEN against them and checks
 * the context, the name buffers and the files. The script must be queued before `open`, which
 * appends a failing last step: a box too many reaches that step, and one too few leaves steps
 * over. `open` then installs a fresh terminal, but `context` keeps its settings and results, so
 * later calls in a test build on earlier ones.
 */
#include "base/dbcs.h"
#include "fixture.h"
#include "host/ini_file.h"
#include "support/older_configuration.h"

namespace tellurin::testing {
namespace {

using terminal::character_key;

const terminal::Key clear_field = character_key('U', terminal::control);

WORKSTATION_ITEM workstation_of(std::string_view file) {
    return *Profile::open(file)->read_entry<WORKSTATION_ITEM>(ItemType::Workstation);
}

TEST_F(FileProcedures, ANamedConfigurationOpensWithoutADialog) {
    // The buffers are outputs too: lower case, the `..` and the trailing backslash come back
    // resolved as BETA and C:\TLLIB.
    ASSERT_EQ(open("beta", R"(c:\tllib\..\tllib\)"), ZAN_DONE);
    EXPECT_EQ(concat(name, ' ', directory, ' ', context.description), R"(BETA C:\TLLIB A server)");
    EXPECT_EQ(context.workstation_type, ZAN_SERVER);

    // Choosing without opening returns no handle, so `open` has nothing to close and ZANOPEN must
    // have closed the file itself.
    context.choose_only = 1;
    EXPECT_EQ(open("ALPHA"), ZAN_DONE);
    EXPECT_TRUE(is_closed("ALPHA.CFG"));
    context.name_buffer = nullptr;
    EXPECT_EQ(open(), ZAN_FAILED);
}

TEST_F(FileProcedures, ANameThatCannotBeOpenedGetsOneBox) {
    put("JUNK.CFG", std::string(2000, 'x'));
    put("ANCIENT.CFG", configuration("", WorkstationLevel::Standalone, {1, 1, 0}).bytes());
    const struct {
        // Two names sit on either side of the length limit: THIRTEENCHARS has 13 characters and is
        // refused as a name, while TWELVE_CHARS has 12 and gets as far as the search for its file.
        // Its `C:` means the root, not the current directory C:\TLLIB.
        const char* name;
        const char* directory;
        const char* text;
    } cases[] = {
        {"", R"(C:\TLLIB)", "not a usable name"},
        {"ALPHA.CFG", "", "not a usable name"},
        {R"(..\ALPHA)", "", "not a usable name"},
        {"THIRTEENCHARS", "", "not a usable name"},
        {"ALPHA", R"(C:\NOWHERE)", "not a usable name"},
        {"ALPHA", settings_file, "not a usable name"},
        {"ALPHA", "Q:", "not a usable name"},
        {"TWELVE_CHARS", "C:", R"(C:\TWELVE_CHARS.CFG does not exist)"},
        {"JUNK", "", "is not a configuration"},
        {"ANCIENT", "", "too old"},
    };
    for (const auto& refused : cases) {
        // `!Directories` makes sure that a bad name from the caller ends in failure and does not
        // lead to the dialog.
        sees({refused.text, "!Directories"}).press(Key::Enter);
        EXPECT_EQ(open(refused.name, refused.directory), ZAN_FAILED) << refused.name;
    }
}

TEST_F(FileProcedures, AConfigurationInUseCanBeTriedAgain) {
    auto holder = host::File::open("ALPHA.CFG", {host::Access::Write, host::Sharing::DenyAll});
    sees({"in use"}).type("c");
    EXPECT_EQ(open("ALPHA"), ZAN_FAILED);
    EXPECT_EQ(context.profile_code, PROFILE_FILE_IN_USE);

    // The first `r` comes while the file is still held, so the same box must return. The holder is
    // closed inside the script because `open` does not return between attempts.
    sees({"in use"}).type("r");
    sees({"in use"}).then([&](auto&) { ignore_failure(holder->close()); }).type("r");
    EXPECT_EQ(open("ALPHA"), ZAN_DONE);
}

TEST_F(FileProcedures, TheProductFilesAreNeededAndAlwaysClosed) {
    context.product_data = context.create = 1;
    // Looks at the file while the question is on the screen: ZANOPEN holds it then and must have
    // released it on return. Answering no still opens the configuration.
    sees({"meant for this workstation"}).then([](auto&) { EXPECT_FALSE(is_closed("OVKCFG.DAT")); }).type("n");
    EXPECT_EQ(open("ALPHA"), ZAN_DONE);
    EXPECT_EQ(context.settings_accepted, 0);
    EXPECT_TRUE(is_closed("OVKCFG.DAT"));

    ASSERT_TRUE(host::delete_file("OVKCFGT.DAT"));
    sees({"OVKCFGT.DAT cannot be opened"}).press(Key::Enter);
    EXPECT_EQ(open(), ZAN_FAILED);
    EXPECT_TRUE(is_closed("OVKCFG.DAT"));
}

TEST_F(FileProcedures, AnotherWorkstationTypeIsRefusedOrAskedAbout) {
    context.check_type = 1;
    sees({"cannot be used"}).press(Key::Enter);
    sees({"Directories", "BETA", "A server"}).press(Key::Escape);
    EXPECT_EQ(open("BETA"), ZAN_CANCELLED);
    EXPECT_TRUE(is_closed("BETA.CFG"));

    // With product data the mismatch becomes a question that can be overruled, where it was a
    // plain refusal above.
    context.product_data = 1;
    user->type("y");
    sees({"all the same"}).type("y");
    EXPECT_EQ(open("BETA"), ZAN_DONE);
    EXPECT_EQ(context.settings_accepted, 0);
}

TEST_F(FileProcedures, TheDialogWalksDirectoriesAndDrives) {
    // Entries that are easily mistaken: a name of nine characters, one with two dots, a directory
    // ending in .CFG, and a directory whose brackets look like those of the drive entry [C:].
    for (const char* file : {"LONGNAME9.CFG", "TWO.DOTS.CFG", R"(~DIR.CFG\X)", R"([SUB]\INNER.CFG)"}) {
        put(file, configuration("Inside").bytes());
    }
    put(R"(C:\ROOT.CFG)", configuration("At the root").bytes());
    context.caller_text = "Choose well";

    sees({"Choose well", R"(C:\TLLIB)", "ALPHA", "[C:]", "[>Cancel<]", "!LONGNAME9", "!TWO"}).type("x");
    sees({"[>Open<]"}).press(Key::Tab).press(Key::Tab).press(Key::Down);
    sees({"> ALPHA", "The first"}).press(Key::Down);
    sees({"> BETA", "A server"}).press(Key::Tab).press(Key::Down).press(Key::Down).press(Key::Enter);
    sees({R"(C:\TLLIB\[SUB])", "INNER", "!BETA", "!A server", "[>Cancel<]"}).press(Key::Enter);
    // Enter on the first entry has led back up from [SUB]. End and Enter now reach the root, where
    // no `..` may be offered.
    sees({"ALPHA", "!INNER"}).press(Key::End).press(Key::Enter);
    sees({"ROOT", "! .."}).press(Key::Tab, terminal::shift).press(Key::Enter);
    ASSERT_EQ(open(), ZAN_DONE);
    EXPECT_EQ(concat(directory, name, ' ', context.description), R"(C:\ROOT At the root)");
}

TEST_F(FileProcedures, TheDialogTakesTheMouseAndATypedDirectory) {
    context.pre_fill = 1;
    sees({"The first", "[>Open<]"}).send(clear_field).click({8, 40}).send(clear_field).type(R"(c:\absent)");
    user->press(Key::Enter);
    sees({R"(C:\ABSENT cannot be used)"}).press(Key::Enter).send(clear_field).type(R"(\tllib)").press(Key::Enter);
    user->click({12, 8});
    sees({"> BETA"}).click({12, 8});
    ASSERT_EQ(open("ALPHA", R"(C:\TLLIB)"), ZAN_DONE);
    EXPECT_STREQ(name, "BETA");

    user->press(Key::Enter);
    EXPECT_EQ(open("", R"(C:\)"), ZAN_CANCELLED) << "without a name, Enter stands for Cancel";
}

TEST_F(FileProcedures, ATypedDescriptionIsStoredUnlessTheConfigurationIsLocked) {
    put("LOCKED.CFG",
        configuration("Mine").put_item(SERVICE_LOAD_ITEM{.lock_flags = SERVICE_LOAD_ITEM::Locked}).bytes());
    context.editable_description = context.pre_fill = 1;
    for (const auto& [given, stored] : {std::pair{"ALPHA", "The first one"}, {"LOCKED", "Mine"}}) {
        // Edits inside the text: after ` oxne` two Lefts put the cursor before `ne`, and Backspace
        // takes out the `x`, giving `The first one`. For LOCKED the same keys must change nothing.
        user->press(Key::Tab).type(" oxne").press(Key::Left).press(Key::Left).press(Key::Backspace).press(Key::Enter);
        ASSERT_EQ(open(given), ZAN_DONE);
        EXPECT_STREQ(context.description, stored);
        EXPECT_EQ(workstation_of(concat(given, ".CFG")).comment.trimmed(), stored);
    }
    EXPECT_EQ(Profile::open("ALPHA.CFG")->read_header()->status(), 0) << "a description needs no verify";

    // A changed description cannot be stored in this mode. Backspace removes the `!`, and with the
    // old text back Enter succeeds.
    context.open_mode = 0;
    user->press(Key::Tab).type("!").press(Key::Enter);
    sees({"PROBE.LOG"}).press(Key::Backspace).press(Key::Enter);
    EXPECT_EQ(open("ALPHA"), ZAN_DONE) << "open for reading, it can be chosen but not described";
}

TEST_F(FileProcedures, AMissingConfigurationIsMadeFromTheTemplate) {
    context.create = context.editable_description = 1;
    context.workstation_type = ZAN_CLIENT;
    user->type("new").press(Key::Tab).type("Fresh").press(Key::Enter);
    sees({R"(C:\TLLIB\NEW.CFG does not exist)"}).type("n").press(Key::Enter).type("y");
    ASSERT_EQ(open(), ZAN_DONE);
    EXPECT_EQ(context.created, 1);
    EXPECT_EQ(workstation_of("NEW.CFG").comment.trimmed(), "Fresh");
    EXPECT_EQ(workstation_of("NEW.CFG").level, WorkstationLevel::Client);

    context.product_data = 1;
    // The `y` agrees to the creation, and the `n` leads on to a second dialog. Cancelling that
    // returns to the first, with no file written yet.
    user->type("other").press(Key::Enter).type("y").type("n");
    sees({"New configuration", "Open a configuration"}).press(Key::Escape);
    sees({"!New configuration"}).then([](auto&) { EXPECT_FALSE(host::exists("OTHER.CFG")); });
    user->press(Key::Enter).type("y").type("n").press(Key::Down).press(Key::Enter);
    ASSERT_EQ(open(), ZAN_DONE);
    EXPECT_EQ(workstation_of("OTHER.CFG").level, WorkstationLevel::Standalone);
    EXPECT_EQ(workstation_of("OTHER.CFG").second_setting, 1);
    EXPECT_EQ(context.second_setting, ZAN_SETTING_ADVANCED);
}

TEST_F(FileProcedures, AFailedCreationLeavesNothingBehind) {
    context.create = 1;
    context.workstation_type = ZAN_SERVER;
    const auto before = snapshot(R"(C:\TLLIB)");
    bool told_of_full_disk = false;
    // ZANOPEN is called directly, not through `open`, because a fault may end the call with a
    // varying number of steps left over.
    sweep_faults(
        host::Fault::FailOnce,
        [&] {
            // A round that succeeded leaves NEW.CFG behind, and the next must start without it. If
            // it is absent, the failed deletion does not matter.
            ignore_failure(host::delete_file("NEW.CFG"));
            user = ScriptedTerminal::install();
            user->type("y").then([&](auto& screen) { told_of_full_disk |= screen.text().find("Free some") != npos; });
            copy_c_text(name, "NEW");
        },
        [&] { ZANOPEN(&context); },
        [&] {
            if (context.result == ZAN_DONE) {
                EXPECT_TRUE(Profile(context.profile_handle).close());
                EXPECT_EQ(workstation_of("NEW.CFG").level, WorkstationLevel::Server);
            } else {
                // `before` was taken without NEW.CFG, so a half-made file would show up as a
                // difference.
                EXPECT_TRUE(snapshot(R"(C:\TLLIB)") == before);
            }
        });
    EXPECT_TRUE(told_of_full_disk);
}

TEST_F(FileProcedures, AnOlderConfigurationIsUpgradedAndOpened) {
    const std::string old = OlderConfiguration::complete().profile().bytes();
    put("OLD.CFG", old);
    ASSERT_EQ(open("OLD"), ZAN_DONE);
    EXPECT_EQ(Profile::open("OLD.CFG")->level(), current_profile_level);

    put("OLDER.CFG", old);
    context.product_data = context.check_type = 1;
    context.workstation_type = ZAN_SERVER;
    user->type("older").press(Key::Enter).type("y");
    // Refusing at this second question must leave the old file unchanged, so the upgrade may not
    // be written before both answers.
    sees({"another type of workstation"}).type("n").then([&](auto&) { EXPECT_TRUE(contents("OLDER.CFG") == old); });
    user->press(Key::Enter).type("y").type("y");
    ASSERT_EQ(open(), ZAN_DONE) << "each question is asked once";
    EXPECT_STREQ(context.description, "Older workstation");
    EXPECT_EQ(context.workstation_type, ZAN_STANDALONE);
}

TEST_F(FileProcedures, AnUpgradeWithProblemsOffersItsLog) {
    // Appends, so that VIEWED also tells how often the viewer ran: a second run would add another
    // path and `|`.
    put_script("VISTRAIL.EXE", R"(printf '%s|' "$1" >>VIEWED)");
    auto old = OlderConfiguration::complete();
    old.emulator_5250.sessions[0].mode_name.assign("NOSUCH");
    put("FAULTY.CFG", old.profile().bytes());
    sees({"met problems"}).type("y");
    EXPECT_EQ(open("FAULTY"), ZAN_DONE);
    EXPECT_EQ(contents("VIEWED"), R"(C:\TLLIB\UPGRADE.LOG|)");

    put("UNKNOWN.CFG", OlderConfiguration({1, 5, 0}).profile().bytes());
    user->type("unknown").press(Key::Enter);
    sees({"PROBE.LOG"}).press(Key::Escape);
    EXPECT_EQ(open(), ZAN_CANCELLED);
    EXPECT_TRUE(is_closed("UNKNOWN.CFG"));

    const std::string sound = OlderConfiguration().profile().bytes();
    put("OLD.CFG", sound);
    ASSERT_TRUE(host::delete_file("OVKCFGT.DAT"));
    sees({"met problems"}).type("n");
    EXPECT_EQ(open("OLD"), ZAN_FAILED);
    EXPECT_TRUE(contents("OLD.CFG") == sound && is_closed("OLD.CFG"));
    EXPECT_EQ(contents("VIEWED"), R"(C:\TLLIB\UPGRADE.LOG|)");
}

class DefaultConfiguration : public FileProcedures {
protected:
    DefaultConfiguration() {
        context.mode = ZAN_CHOOSE_DEFAULT;
        context.current_default = "ALPHA";
    }

    static std::string level_default() {
        return host::IniFile::open(R"(C:\QOXLVL.INI)")->get("QOX_TL", "CONFIG_FILE_DEF").value_or("none");
    }
};

TEST_F(DefaultConfiguration, IsChosenAmongTheVerifiedOnesAndWrittenToBothFiles) {
    // Neither this one, marked as changed, nor OLD with its older level may be listed.
    auto changed = configuration("");
    changed.header().status() = area_flag::changed;
    put("CHANGED.CFG", changed.bytes());
    put("OLD.CFG", configuration("", WorkstationLevel::Standalone, {1, 4, 0}).bytes());
    // One character more than the eight that QOXLVL.INI pads a name to, so it is refused when
    // typed.
    put("NINECHARS.CFG", configuration("").bytes());
    // Has a key in lower case, the key twice, a bare line feed and text after 0x1A. The rewrite
    // replaces the second key, which holds the current default, keeps the other lines with their
    // endings, and drops what follows the 0x1A.
    const std::string settings = "tldefaultcfg=FIRST\r\n; kept\ntldefaultcfg=ALPHA\r\nLast=1\x1Ajunk";
    put(settings_file, settings);

    sees({"Default now  ALPHA", "BETA", "!CHANGED", "!OLD", "!Directories"}).type("alpha").press(Key::Enter);
    sees({"default configuration already"}).press(Key::Enter).send(clear_field).type("ninechars").press(Key::Enter);
    sees({"not a usable name"}).press(Key::Enter).then([&](auto&) {
        EXPECT_TRUE(is_closed("ALPHA.CFG") && is_closed("NINECHARS.CFG"));
        EXPECT_EQ(contents(settings_file), settings);
        EXPECT_EQ(level_default(), "none");
    });
    user->send(clear_field).type("beta").press(Key::Enter);
    sees({"BETA is now the default"}).press(Key::Enter);
    ASSERT_EQ(open(), ZAN_DONE);
    EXPECT_EQ(contents(settings_file), "tldefaultcfg=FIRST\r\n; kept\nTLDefaultCFG=BETA\r\nLast=1\x1A");
    EXPECT_EQ(level_default(), "BETA    ");
    EXPECT_TRUE(host::file_info(R"(C:\QOXLVL.INI)")->read_only);
}

TEST_F(DefaultConfiguration, LeavesSettingsAloneThatHaveNoDefaultOrAreTooLong) {
    context.directory = R"(C:\OTHER)";
    put(R"(C:\OTHER\TL.INI)", " TLDefaultCFG=INDENTED\r\n");
    user->type("beta").press(Key::Enter);
    EXPECT_EQ(open(), ZAN_DONE);
    EXPECT_EQ(contents(R"(C:\OTHER\TL.INI)"), " TLDefaultCFG=INDENTED\r\n");

    context.current_default = "BETA";
    // Has 39 bytes in 21 lines. It is refused as a whole and must stay as it was.
    const std::string too_long = "TLDefaultCFG=BETA\r\n" + std::string(20, '\n');
    put(R"(C:\OTHER\TL.INI)", too_long);
    user->type("alpha").press(Key::Enter);
    sees({"PROBE.LOG"}).press(Key::Escape);
    EXPECT_EQ(open(), ZAN_CANCELLED);
    EXPECT_EQ(contents(R"(C:\OTHER\TL.INI)"), too_long);
    // Written before TL.INI is refused, so it has the new default although the choice was not
    // completed.
    EXPECT_EQ(level_default(), "ALPHA   ");
}

}  // namespace
}  // namespace tellurin::testing
