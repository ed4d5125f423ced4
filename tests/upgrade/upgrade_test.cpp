/*
 * Lifts older configuration files to the current level and checks what that leaves on the drive. A
 * test usually puts a profile into the old directory, calls `lift`, and compares the result in
 * `block`, the upgrade log, the private copies in the product directory and a snapshot of the old
 * directory. The rule behind many of the tests is that an upgrade either lifts the profile or
 * leaves the files as they were. Tests with several rounds call `reset` first in each, so that no
 * log, copy or definition of one round is taken for that of the next.
 */
#include <tellurin/upgrade.h>

#include <map>
#include <random>
#include <thread>

#include "fixture.h"
#include "formats/keyboard_items.h"
#include "formats/session_records.h"
#include "formats/workstation_items.h"
#include "host/ini_file.h"
#include "host/semaphore.h"
#include "profile/client.h"

namespace tellurin::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

TEST_F(Upgrade, LiftsALockedConfigurationOnceAndKeepsItsKey) {
    // An older release kept the key as it was typed.
    for (const char* key : {"OPENUP", "open up"}) {
        // The checks read the whole log and the names of all copies, so each key needs an empty
        // drive.
        reset();
        auto old = OlderConfiguration::complete({1, 3, 0});
        old.lock(key);
        ASSERT_EQ(lift(old), UPGRADE_DONE) << key << log();
        EXPECT_EQ(block.level.release, 2);
        EXPECT_THAT(copies(), IsEmpty());
        EXPECT_THAT(log(),
                    AllOf(HasSubstr("OVK1237I"), HasSubstr("OVK1233I"), HasSubstr("OVK1236I"), HasSubstr("OVK1238I")));
        // The key must not appear in any log, neither that of the upgrade nor the probe's.
        EXPECT_THAT(log() + contents(R"(C:\TLLOGS\PROBE.LOG)"), Not(HasSubstr(key)));
        EXPECT_TRUE(host::exists(file(".CF2"))) << "only the key lets the verify write it";

        const auto lifted = snapshot(home);
        // A second upgrade finds the current level and stops before it writes anything, so the
        // snapshots are equal.
        EXPECT_EQ(lift(), UPGRADE_NOT_NEEDED);
        EXPECT_EQ(snapshot(home), lifted);
        const auto item = Profile::open(file(".CFG"))->read_entry<SERVICE_LOAD_ITEM>(ItemType::ServiceLoad);
        // The lock value is carried over as it was stored, which is what lets the old key go on
        // opening the lifted configuration.
        EXPECT_EQ(item->first_lock_value, old.workstation.first_lock_value);
        EXPECT_EQ(item->lock_flags, 0x81);
    }
}

TEST_F(Upgrade, LeavesAloneWhatItCannotLift) {
    const auto with_status = [](PROFILE_LEVEL level, uint8_t status) {
        ProfileBuilder profile = OlderConfiguration(level).profile();
        profile.header().status() = status;
        return profile.bytes();
    };
    // The level is judged before the status: with the same changed flag, {1, 2, 0} gives
    // UPGRADE_NOT_VERIFIED, but {2, 0, 0} gives UPGRADE_NOT_NEEDED, since a current profile does
    // not have to be lifted at all.
    const std::pair<std::string, uint16_t> cases[] = {
        {std::string(4096, 'x'), UPGRADE_NOT_A_PROFILE},
        {with_status({1, 1, 0}, 0), UPGRADE_UNKNOWN_LEVEL},
        {with_status({1, 2, 0}, area_flag::changed), UPGRADE_NOT_VERIFIED},
        {with_status({1, 4, 0}, area_flag::overgrown), UPGRADE_NOT_VERIFIED},
        {with_status({2, 0, 0}, area_flag::changed), UPGRADE_NOT_NEEDED},
    };
    // This has to come before the loop, while there is no .CFG file yet.
    EXPECT_EQ(lift(), UPGRADE_NOT_FOUND);
    for (const auto& [bytes, result] : cases) {
        put(file(".CFG"), bytes);
        EXPECT_EQ(lift(), result);
        EXPECT_EQ(block.secondary_result, 0);
        EXPECT_TRUE(contents(file(".CFG")) == bytes);
    }
    put_old(OlderConfiguration());
    // `held` denies all sharing until the test ends, so the upgrade meets a file that exists and
    // is sound but cannot be opened.
    const auto held = host::File::open(file(".CFG"), {.sharing = host::Sharing::DenyAll});
    EXPECT_EQ(lift(), UPGRADE_IN_USE);
}

// The 5250 session refers to a mode that the configuration does not define. The profile can still
// be lifted, and only the verify that follows finds the error.
OlderConfiguration with_a_verify_error() {
    auto old = OlderConfiguration::complete();
    old.emulator_5250.sessions[0].mode_name.assign("NOSUCH");
    return old;
}

TEST_F(Upgrade, KeepsPrivateCopiesAfterVerifyErrorsUnlessToldOtherwise) {
    // The number 0000 is taken by a .SEC file alone. The new copies still skip it for the .CFG as
    // well, because the files of one upgrade share a number: both become OVK0001.
    put(R"(C:\TLLIB\OVK0000.SEC)", "of an earlier upgrade");
    put(file(".SEC"), "passwords");
    ASSERT_EQ(lift(with_a_verify_error()), UPGRADE_VERIFY_ERRORS) << log();
    EXPECT_EQ(block.secondary_result, UPGRADE_VERIFY_ERRORS);
    // The upgrade cuts the extension off in the caller's own buffer, so `block.configuration` must
    // point to writable memory. Only the last period counts; the one in the directory CFG.OLD
    // stays.
    EXPECT_STREQ(block.configuration, R"(C:\CFG.OLD\OLD)");
    EXPECT_THAT(log(), AllOf(HasSubstr(R"(C:\TLLIB\OVK0001;)"), HasSubstr("OVK1240W")));
    ASSERT_THAT(copies(), ElementsAre("OVK0000.SEC", "OVK0001.CFG", "OVK0001.SEC"));
    EXPECT_TRUE(contents(R"(C:\TLLIB\OVK0001.CFG)") == with_a_verify_error().profile().bytes());
    EXPECT_TRUE(host::file_info(R"(C:\TLLIB\OVK0001.SEC)")->owner_only);

    reset();
    put_old(with_a_verify_error());
    // With `keep` set, the same verify errors leave no copies behind, and the caller's file name
    // stays whole.
    EXPECT_EQ(lift({.keep = 1}), UPGRADE_VERIFY_ERRORS);
    EXPECT_EQ(block.configuration, file(".CFG"));
    EXPECT_THAT(copies(), IsEmpty());
}

TEST_F(Upgrade, FailsWhenTheSystemProfileCannotBeOpened) {
    ASSERT_TRUE(host::remove_directory(R"(C:\VNT)"));
    put_old(OlderConfiguration::complete());
    const auto before = snapshot(home);
    EXPECT_EQ(lift(), UPGRADE_FAILED);
    EXPECT_THAT(log(), HasSubstr("OVK2129E"));
    EXPECT_TRUE(snapshot(home) == before);
}

TEST_F(Upgrade, FillsInOnlyTheVitalProductDataThatIsUnset) {
    constexpr const char* path = R"(C:\VNT\VPD.INI)";
    auto data = host::IniFile::open(path).value();
    data.set("HVPD", "MCT", "9595");
    // A serial number of zeros counts as unset and is replaced, while the type 9595 is a real
    // value and stays.
    data.set("HVPD", "MSN", "0000000");
    ASSERT_TRUE(data.save());
    ASSERT_EQ(lift(OlderConfiguration::complete()), UPGRADE_DONE) << log();
    EXPECT_EQ(host::IniFile::open(path)->get("HVPD", "MCT"), "9595");
    EXPECT_EQ(host::IniFile::open(path)->get("HVPD", "MSN"), "1234567");
}

TEST_F(Upgrade, WaitsForAnotherUpgradeEvenIfThatIsKilled) {
    put_old(OlderConfiguration());
    const std::string before = contents(file(".CFG"));
    Fork first([] {
        const auto lock = host::hold_lock(R"(\SEM\UPGRADE.SEM)");
        put(R"(C:\LOCKED)", "");
        // The condition is never met, so this process holds the lock until it is killed or the
        // wait runs out.
        return eventually([] { return false; });
    });
    ASSERT_TRUE(eventually([] { return host::exists(R"(C:\LOCKED)"); }));
    Fork second([this] {
        put(R"(C:\WAITING)", "");
        return lift();
    });
    ASSERT_TRUE(eventually([] { return host::exists(R"(C:\WAITING)"); }));
    // WAITING is written just before `lift` is called, not once the lock has been reached. The
    // pause gives the second process time to get there, so that the unchanged file shows it
    // waiting and not merely slow to start.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(contents(file(".CFG")), before);
    first.kill();
    // The system frees the lock when its holder dies, and the upgrade then goes through with no
    // further help.
    EXPECT_EQ(second.wait(), UPGRADE_DONE);
}

TEST_F(Upgrade, SaysWhenOldProfilesThatNothingUsedAreLeftOut) {
    using older::EntryType;
    const struct {
        EntryType type;
        const char* used;  ///< by the complete configuration, which has two 5250 profiles and one modem
        int unused;
        const char* message;
        bool is_told;
    } cases[] = {
        {EntryType::Display5250, "SCREEN", 3, "OVK2128I", false},
        {EntryType::Printer5250, "PAPER", 4, "OVK2128I", true},
        {EntryType::AcdiModem, "DIALER", 2, "OVK2181I", false},
        {EntryType::AcdiModem, "DIALER", 3, "OVK2181I", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(concat(test.message, " with ", test.unused, " unused"));
        reset();
        auto old = OlderConfiguration::complete();
        // The spare profiles are copies of one in use and differ from it only by name, so nothing
        // but their number can bring the message.
        const ByteBuffer data = old.entries.at({test.type, test.used});
        for (int i = 0; i < test.unused; ++i) old.put_entry(test.type, concat("SPARE", i), data);
        ASSERT_EQ(lift(old), UPGRADE_DONE) << log();
        EXPECT_EQ(log().find(test.message) != std::string::npos, test.is_told);
    }
}

// The parameter is the kind of file operation that is made to fail, which gives each kind a sweep
// and a test result of its own.
class FailingUpgrade : public Upgrade, public ::testing::WithParamInterface<host::FileOperation> {};

TEST_P(FailingUpgrade, LeavesTheOldFilesOrACurrentProfileWhateverFails) {
    OlderConfiguration old;
    old.add_node("NET", "PU");
    old.add_user("user", "secret");
    std::map<std::string, std::string> before;
    const auto prepare = [&] {
        reset();
        put_old(old);
        put(file(".SEC"), "the old passwords");
        // Taken last, so that it includes the password file, which a failed upgrade has to leave
        // as it was too.
        before = snapshot(home);
    };
    // Two outcomes are allowed. Either the profile is lifted and its node definitions are filed,
    // or the directory is as before and no private copy remains. The result is read from `block`,
    // where the swept call has left it; the `lift` in the first branch overwrites it and therefore
    // comes last there.
    const auto check = [&] {
        if (block.result == UPGRADE_DONE || block.result == UPGRADE_VERIFY_ERRORS) {
            EXPECT_THAT(contents(file(".NDF")), HasSubstr("NET.PU"));
            EXPECT_EQ(lift(), UPGRADE_NOT_NEEDED);
        } else {
            EXPECT_TRUE(snapshot(home) == before) << log();
            EXPECT_THAT(copies(), IsEmpty());
        }
    };
    sweep_faults(
        host::Fault::FailOnce, prepare, [&] { lift(); }, check, GetParam());
}

using enum host::FileOperation;
INSTANTIATE_TEST_SUITE_P(Each, FailingUpgrade, ::testing::Values(Open, Read, Write, Flush, Close, Query, Name));

// Every section, the node definitions and the key: a verify that a failure spoils leaves the profile lifted.
TEST_F(Upgrade, LeavesALockedConfigurationOfEverySectionWholeOrLiftedWhateverFails) {
    auto old = OlderConfiguration::complete({1, 4, 0});
    old.lock("OPENUP");
    std::map<std::string, std::string> before;
    const auto prepare = [&] {
        reset();
        put_old(old);
        before = snapshot(home);
    };
    const auto check = [&] {
        if (block.result == UPGRADE_DONE || block.result == UPGRADE_VERIFY_ERRORS) {
            // The node definitions are not checked here, since a spoiled verify may have kept them
            // from being filed. It is enough that the profile counts as current.
            EXPECT_EQ(lift(), UPGRADE_NOT_NEEDED);
        } else {
            EXPECT_TRUE(snapshot(home) == before) << log();
            EXPECT_THAT(copies(), IsEmpty());
        }
    };
    sweep_faults(
        host::Fault::FailOnce, prepare, [&] { lift(); }, check);
}

TEST_F(Upgrade, RefusesCountsAndOffsetsThatLeadOutsideTheirData) {
    using older::EntryType;
    // Makes a damage that files a keyboard whose header claims more than its data may hold. A key
    // takes four bytes, so 100 rows with 5 shift states need 2,000 bytes where the entry has 512.
    // The 200 rows of the second case need 4,000, which is less than its 4,608, and are refused as
    // well.
    const auto keyboard = [](older::KEYBOARD_SETTINGS head, size_t size = 512) {
        return [=](ProfileBuilder& profile) {
            ByteBuffer data(size);
            store(data, 0, head);
            profile.put_entry(EntryType::AtKeyboard3270, "BAD", data);
        };
    };
    const std::function<void(ProfileBuilder&)> damages[] = {
        keyboard({.key_rows = 100, .shift_states = 5}),
        keyboard({.key_rows = 200, .shift_states = 5}, 4608),
        keyboard({.alias_count = 100}),
        keyboard({.macro_count = 1000}),
        [](auto& profile) { profile.put_entry(EntryType::AcdiModem, "DIALER", ProfileBlock{}); },
        [](auto& profile) {
            profile.put_entry(EntryType::Printer5250, "PAPER", bytes_of(older::PRINTER_5250_SETTINGS{.subconsole = 7}));
        },
        [](auto& profile) { profile.header().cf2_time.date = 77; },
        [](auto& profile) { profile.header().other_areas[0].offset = 0xFFFFFF00; },
        [](auto& profile) { profile.header().other_areas[1].length = 40; },
    };
    for (const auto& damage : damages) {
        // The damages have no names, so a failure is traced by its index in the array.
        SCOPED_TRACE(&damage - damages);
        reset();
        ProfileBuilder profile = OlderConfiguration::complete().profile();
        damage(profile);
        put(file(".CFG"), profile.bytes());
        const auto before = snapshot(home);
        EXPECT_EQ(lift(), UPGRADE_FAILED);
        EXPECT_THAT(log(), HasSubstr("OVK2130E"));
        EXPECT_TRUE(snapshot(home) == before);
    }
}

TEST_F(Upgrade, SurvivesRandomDamage) {
    const std::string sound = OlderConfiguration::complete().profile().bytes();
    std::vector<size_t> telling;
    for (size_t i = 0; i < sound.size(); ++i) {
        // Zeros and blanks are mostly padding. Leaving their offsets out makes the few damaged
        // bytes fall on data that the upgrade has to interpret.
        if (sound[i] != '\0' && sound[i] != ' ') telling.push_back(i);
    }
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a round that
    // fails can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 25; ++round) {
        reset();
        std::string bytes = sound;
        for (int i = 0; i < 6; ++i) bytes[telling[random() % telling.size()]] = static_cast<char>(random());
        put(file(".CFG"), bytes);
        const uint16_t result = lift();
        const bool is_lifted = result == UPGRADE_DONE || result == UPGRADE_VERIFY_ERRORS;
        // No particular result is expected of a damaged profile. What has to hold is that the file
        // differs from what was put exactly when the upgrade says that it was lifted.
        EXPECT_EQ(contents(file(".CFG")) != bytes, is_lifted) << round;
    }
}

TEST_F(Upgrade, AKeyboardWithoutMacrosKeepsTheEndOfTheDefault) {
    // A default with a macro, which the lifted definition holds but does not count.
    const std::string defaults = concat(product, R"(\OVKCFG.DAT)");
    ByteBuffer model(4096);
    {
        const auto data_file = Profile::open(defaults, ProfileMode::SharedUpdate);
        ASSERT_TRUE(data_file && data_file->read_entry(ItemType::AtKeyboard, "OVKCATUS", model));
        auto head = load_padded<KEYBOARD_DEFINITION>(model);
        // Cuts the buffer to the definition's real length, so that what is appended follows it
        // directly. Each offset is the size just before its part is appended, and the header is
        // stored last, when the offsets and the new length are known.
        model.resize(head.header.length);
        head.macros_offset = static_cast<uint16_t>(model.size());
        append(model, bytes_of(KeyboardMacro{.key = 9, .shift_state = 1, .key_count = 1}));
        head.macro_keys_offset = static_cast<uint16_t>(model.size());
        append(model, text_bytes("KEY1"));
        head.header.length = static_cast<uint16_t>(model.size());
        store(model, 0, head);
        ASSERT_TRUE(data_file->replace_entry(ItemType::AtKeyboard, "OVKCATUS", model));
    }
    OlderConfiguration old;
    old.put_entry(older::EntryType::AtKeyboard3270, "PLAIN",
                  bytes_of(older::KEYBOARD_SETTINGS{.name = ProfileName::padded("PLAIN")}));
    ASSERT_EQ(lift(old), UPGRADE_DONE) << log();

    ByteBuffer lifted(4096);
    ASSERT_TRUE(Profile::open(file(".CFG"))->read_entry(ItemType::AtKeyboard, "PLAIN", lifted));
    const auto head = load_padded<KEYBOARD_DEFINITION>(lifted);
    const auto model_head = load_padded<KEYBOARD_DEFINITION>(model);
    EXPECT_EQ(head.macro_count, 0);
    EXPECT_EQ(head.header.length, model.size());
    // The lifted keyboard has the whole length of the default and the same offset for the macros,
    // although it counts none: the end was copied along and not cut off.
    EXPECT_EQ(head.macros_offset, model_head.macros_offset);
    EXPECT_EQ(text_of(ByteView(lifted).subspan(head.macro_keys_offset, 4)), "KEY1");
}

TEST_F(Upgrade, TranslatesTheKeysOfAKeyboardAndMovesItsMacros) {
    // Ten keys are two rows of five shift states. The last one given, {1, 2, 3, 4}, is the first
    // key of the second row and shows where that row begins after the lift.
    const KeyboardKey keys[10] = {{0x02, 0x43, 9, 9},       {0x02, 0x49}, {0x0E, 0x08, 0x90, 0x40},
                                  {0x0F, 0x09, 0x80, 0x44}, {},           {1, 2, 3, 4}};
    ByteBuffer definition;
    append(definition, bytes_of(older::KEYBOARD_SETTINGS{.name = ProfileName::padded("MINE"),
                                                         .key_rows = 2,
                                                         .shift_states = 5,
                                                         .alias_count = 1,
                                                         .macro_count = 1}));
    append(definition, bytes_of(keys));
    append(definition, text_bytes("ALI"));
    append(definition, bytes_of(KeyboardMacro{.key = 9, .shift_state = 2, .key_count = 2}));
    append(definition, text_bytes("KEY1KEY2"));
    OlderConfiguration old;
    // The same bytes are filed as two kinds of keyboard, so differences in the lifted keys come
    // from the kind alone.
    old.put_entry(older::EntryType::OtherKeyboard5250, "MINE", definition);
    old.put_entry(older::EntryType::EnhancedKeyboard3270, "MINE", definition);
    ASSERT_EQ(lift(old), UPGRADE_DONE) << log();

    const auto profile = Profile::open(file(".CFG"));
    // A lifted row has six shift states, so the key at index 5 moves to index 6, behind an empty
    // one. The translation depends on the kind: 02430909 becomes 02238040 on the AT keyboard and
    // stays on the enhanced one, while 0E089040 stays on the first and becomes 0007C040 on the
    // second.
    const std::pair<ItemType, std::string> first_keys[] = {
        {ItemType::AtKeyboard,
         "02238040"
         "00000000"
         "0E089040"
         "0F098044"
         "00000000"
         "00000000"
         "01020304"},
        {ItemType::EnhancedKeyboard,
         "02430909"
         "02490000"
         "0007C040"
         "00000000"
         "00000000"
         "00000000"
         "01020304"},
    };
    for (const auto& [type, expected] : first_keys) {
        ByteBuffer lifted(4096);
        ASSERT_TRUE(profile->read_entry(type, "MINE", lifted));
        const auto head = load_padded<KEYBOARD_DEFINITION>(lifted);
        const ByteView bytes = ByteView(lifted).first(head.header.length);
        EXPECT_EQ(hex_bytes(bytes.subspan(sizeof head, 28)), expected);
        EXPECT_EQ(text_of(bytes.subspan(head.aliases_offset, 3)), "ALI");
        // The macro's shift state goes from 2 to 1, and its key count of 2 is stored with the low
        // byte first.
        EXPECT_EQ(hex_bytes(bytes.subspan(head.macros_offset, 6)), "090100000200");
        // The view ends at the header's length, so this also shows that nothing follows the macro
        // keys.
        EXPECT_EQ(text_of(bytes.subspan(head.macro_keys_offset)), "KEY1KEY2");
    }
}

TEST_F(Upgrade, GivesA5250SessionItsOwnColoursWhenA3270SessionHasItsName) {
    auto old = OlderConfiguration::complete();
    old.emulator_5250.sessions[0].name.assign("HOSTA");
    // The session's colours are filed under its new name, which a 3270 session already uses. The
    // lifted colours are therefore named after the session's letter, E.
    old.put_entry(older::EntryType::Display5250, "HOSTA", old.entries.at({older::EntryType::Display5250, "SCREEN"}));
    ASSERT_EQ(lift(old), UPGRADE_DONE) << log();
    EXPECT_THAT(log(), HasSubstr("OVK1234I"));
    const auto session =
        Profile::open(file(".CFG"))->read_record<EMULATOR_SESSION_RECORD>(RecordType::EmulatorSession, 'E');
    EXPECT_EQ(session->color_name.trimmed(), "E");
}

TEST_F(Upgrade, ServesTheFileProceduresThroughItsModule) {
    const auto upgrade = [](const std::string& bytes) {
        put(file(".CFG"), bytes);
        const std::string path = file(".CFG");
        // `release` hands the open profile over to the request, and the module has to close it.
        // The file can be deleted afterwards only if it did.
        UPGRADE_REQUEST request{
            .file_name = path.c_str(),
            .profile_handle = Profile::open(path, ProfileMode::SharedUpdate, LevelMatch::AtMost)->release()};
        ZANUPGRD(&request);
        EXPECT_EQ(path, file(".CFG"));
        EXPECT_TRUE(host::delete_file(path)) << "the profile is closed";
        return request.result;
    };
    EXPECT_EQ(upgrade(OlderConfiguration().profile().bytes()), ZAN_UPGRADE_DONE) << log();
    EXPECT_EQ(upgrade(ProfileBuilder().bytes()), ZAN_UPGRADE_DONE);
    EXPECT_EQ(upgrade(ProfileBuilder({1, 1, 0}).bytes()), ZAN_UPGRADE_REFUSED);
    EXPECT_EQ(upgrade(ProfileBuilder({1, 2, 0}).bytes()), ZAN_UPGRADE_ERROR);
    // Verify errors count as warnings here, because the profile has been lifted all the same.
    EXPECT_EQ(upgrade(with_a_verify_error().profile().bytes()), ZAN_UPGRADE_WARNINGS);

    host::set_variable("TELLURIN_KEYBOARD", "FR189");
    KEYBOARD_DEFAULTS keyboard{.kind = 1};
    EXPECT_EQ(CALLGETKBDFLT(&keyboard), KEYBOARD_KNOWN);
    EXPECT_EQ(concat(keyboard.second_table, ' ', keyboard.host_code_page), "OVKCENFR 297");

    char log_name[32];
    ASSERT_EQ(GET_UPGRADE_LOG_NAME(log_name, sizeof log_name), UPGRADE_DONE);
    EXPECT_STREQ(log_name, R"(C:\TLLIB\UPGRADE.LOG)");
}

}  // namespace
}  // namespace tellurin::testing
