/*
 * Runs the verify over configurations built in a sandbox and checks its answer in three places:
 * the request it hands back, the log, and the profile with the files beside it. A test usually
 * installs a `Definitions`, changes one thing, calls `verify()` and then reads `header()`,
 * `stored()` or the log. The log starts empty at each `verify()`, so an expectation about it
 * concerns the latest run alone. The files carry over from one run to the next within a test, and
 * several tests depend on that order.
 */
#include <tellurin/nodedef2.h>

#include "base/text.h"
#include "host/files.h"
#include "host/semaphore.h"
#include "probe/probe.h"
#include "probe/service.h"
#include "verify/verify_fixture.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

/// Bytes 2 and 3, then 132 to 139.
std::string summary_bits(const PROFILE_HEADER& header) {
    // Only these ten bytes are compared as text, so a difference elsewhere in the header does not
    // count.
    return concat(hex_bytes(bytes_of(header).subspan(2, 2)), ' ', hex_bytes(bytes_of(header).subspan(132, 8)));
}

TEST_F(Verifying, TheTemplateIsCleanAtEachLevel) {
    // The template is kept because the changes below and the verify itself alter the file; putting
    // it back gives each level the same start.
    const std::string shipped = contents(config_file);
    for (const auto level : {WorkstationLevel::Standalone, WorkstationLevel::Server, WorkstationLevel::Client}) {
        put(config_file, shipped);
        {
            // The block closes the profile before `verify()` opens the file again.
            auto profile = Profile::open(config_file, ProfileMode::SharedUpdate);
            auto workstation = *profile->read_entry<WORKSTATION_ITEM>(ItemType::Workstation);
            workstation.level = level;
            ASSERT_TRUE(profile->replace_entry(workstation.type, {}, bytes_of(workstation)));
            const auto name = CLIENT_SERVER_RECORD::client_name;
            ASSERT_TRUE(profile->create_record(RecordType::ClientServer, name, bytes_of(CLIENT_SERVER_RECORD{})));
        }
        // The relative name works because the fixture makes the configuration's directory the
        // current one. The log's first message repeats the name as it was given here.
        const VERIFY_REQUEST result = verify({.config_file_name = "SITE.CFG"});
        EXPECT_EQ(result.severity, VERIFY_CLEAN) << contents(verify_log);
        EXPECT_EQ(result.error_mark, 0);
        // A client gets 0x10, a server 8 and a standalone workstation 0.
        EXPECT_EQ(header().network_features, level == WorkstationLevel::Client   ? 0x10
                                             : level == WorkstationLevel::Server ? 8
                                                                                 : 0);
        EXPECT_THAT(contents(verify_log), StartsWith("OVK0076I: Verifying the configuration SITE.CFG."));
        EXPECT_THAT(contents(verify_log), HasSubstr("OVK0096I"));
        // Reading node files that are not there warns of each, and none of them is a warning of the verify.
        EXPECT_EQ(contents(verify_log).find("APN0434W") != std::string::npos, level != WorkstationLevel::Client);
        EXPECT_FALSE(host::exists(security_file));
    }
}

TEST_F(Verifying, ACleanConfigurationIsSummedUpAndStaysSo) {
    Definitions().install();
    const VERIFY_REQUEST result = verify();
    ASSERT_EQ(result.severity, VERIFY_CLEAN) << contents(verify_log);
    EXPECT_EQ(result.restart_needed, 1);
    // The request brought no node definitions, so none may come back for the caller to free.
    EXPECT_EQ(result.control_info, nullptr);
    EXPECT_TRUE(host::exists(binary_file));

    const PROFILE_HEADER first = header();
    EXPECT_EQ(summary_bits(first), "01BA 0000001245000D50");
    EXPECT_EQ(first.status(), 0);
    // Installed types count as changed; a clean verify takes that mark away.
    EXPECT_FALSE(first.changed_types.contains(RecordType::EmulatorSession));
    EXPECT_EQ(first.comment.trimmed(), "Third floor");
    EXPECT_EQ(first.verified_at.year.view(), concat(host::local_time().year));
    // State 1 is what a session gets when it passes. A session with a finding against it keeps 0,
    // as B does in the test of warnings.
    EXPECT_EQ(stored<EMULATOR_SESSION_RECORD>('C').header.state, 1);
    EXPECT_EQ(stored<SRPI_SERVER_RECORD>("SERVER").form, SrpiServerForm::ByTerminal);

    // The second run starts from what the first one wrote, so its own results must not alter the
    // summary.
    EXPECT_EQ(verify().severity, VERIFY_CLEAN) << contents(verify_log);
    EXPECT_EQ(summary_bits(header()), summary_bits(first));
}

TEST_F(Verifying, AProfileThatGrowsOverTheCopyGetsANewOne) {
    Definitions().install();
    verify();
    // `link_lines` holds the offset and length of the copy inside the profile file. The bytes are
    // saved now, as the area will have moved after the next verify.
    const ProfileArea old_area = header().link_lines;
    const std::string copy = contents(config_file).substr(old_area.offset, old_area.length);
    {
        auto profile = Profile::open(config_file, ProfileMode::SharedUpdate);
        // 8192 more bytes make the profile reach over the place where the copy lay, so the next
        // copy has to start further back.
        ASSERT_TRUE(profile->create_entry(ItemType::AtKeyboard, "LARGE", ByteBuffer(8192, 1)));
    }
    EXPECT_EQ(verify().severity, VERIFY_CLEAN);
    EXPECT_GT(header().link_lines.offset, old_area.offset);
    EXPECT_EQ(contents(config_file).substr(header().link_lines.offset, old_area.length), copy);

    // Reading the entry back shows that the new copy was not written over it.
    ByteBuffer keyboard(8192);
    EXPECT_TRUE(Profile::open(config_file)->read_entry(ItemType::AtKeyboard, "LARGE", keyboard));
    EXPECT_EQ(keyboard, ByteBuffer(8192, 1));
}

TEST_F(Verifying, WarningsKeepTheChangesAndErrorsMarkTheProfile) {
    Definitions site;
    // Session B runs over this SDLC link, so the one warning also costs B its state and the
    // profile its 5250 feature bit. The type stays marked as changed, yet `error_mark` remains 0.
    site.sdlc[0].free_link = YesNo::Yes;
    site.install();
    EXPECT_EQ(verify().error_mark, 0);
    EXPECT_THAT(contents(verify_log), HasSubstr("OVK0079W"));
    EXPECT_TRUE(header().changed_types.contains(RecordType::SdlcDlc));
    EXPECT_EQ(stored<EMULATOR_SESSION_RECORD>('B').header.state, 0);
    EXPECT_FALSE(header().application_features & application_feature::sessions_5250);

    // The log shows a W message here too, but a definition that is gone sets `error_mark` and the
    // header's status to 1.
    ASSERT_TRUE(
        Profile::open(config_file, ProfileMode::SharedUpdate)->delete_record(RecordType::EmulatorColor, "COLORS"));
    EXPECT_EQ(verify().error_mark, 1);
    EXPECT_THAT(contents(verify_log), HasSubstr("OVK0077W"));
    EXPECT_EQ(header().status(), 1);

    // `install()` writes the whole site again, which also brings COLORS back, so the errors come
    // from the node text alone.
    site.node_text = "nonsense;";
    site.install();
    const VERIFY_REQUEST result = verify();
    EXPECT_EQ(result.severity, VERIFY_ERRORS);
    EXPECT_EQ(result.error_mark, 1);
    EXPECT_THAT(contents(verify_log), HasSubstr("APN"));
    EXPECT_FALSE(host::exists(binary_file));
}

TEST_F(Verifying, AClientHasNeitherNodeDefinitionsNorLinksToCheck) {
    Definitions site;
    // The same text gives VERIFY_ERRORS at the level of the test above. Here it is joined by a
    // changed mode for session B and an empty local address for the link, and still OVK0903W is
    // the only finding.
    site.workstation.level = WorkstationLevel::Client;
    site.node_text = "nonsense;";
    site.display_5250.mode_name = named("NONE");
    site.link.local_address.assign("");
    site.install();
    EXPECT_EQ(verify().severity, VERIFY_WARNINGS);
    EXPECT_EQ(findings(), "OVK0903W");
    EXPECT_EQ(header().link_lines.length, 0u);
}

TEST_F(Verifying, TheSecurityFileGoesOnlyWhenTheTextFileIsReallyGone) {
    Definitions().install();
    ASSERT_EQ(verify().severity, VERIFY_CLEAN);
    // The text is rewritten unchanged and the binary file removed, which leaves the text as the
    // only source of the node definitions.
    ASSERT_TRUE(host::write_file(text_file, contents(text_file)));
    ASSERT_TRUE(host::delete_file(binary_file));
    {
        // While this handle denies all sharing, the text exists but cannot be opened. That must
        // not pass for a missing text, or the security file would be deleted.
        const auto held = host::File::open(text_file, {host::Access::Read, host::Sharing::DenyAll});
        EXPECT_EQ(verify().severity, VERIFY_SEVERE);
        EXPECT_TRUE(host::exists(security_file));
    }
    // With the handle closed this run succeeds and makes the binary file again, which the steps
    // below need once the text is gone.
    ASSERT_EQ(verify().severity, VERIFY_CLEAN);
    ASSERT_TRUE(host::delete_file(text_file));
    EXPECT_EQ(verify().severity, VERIFY_CLEAN) << contents(verify_log);
    EXPECT_FALSE(host::exists(security_file));
    EXPECT_TRUE(header().application_features & application_feature::appc) << "the binary file was verified instead";

    const auto held = host::File::open(binary_file, {host::Access::Read, host::Sharing::DenyAll});
    EXPECT_EQ(verify().severity, VERIFY_SEVERE) << "and does not count as missing when it cannot be opened";
}

TEST_F(Verifying, ANodeThatIsNotRunningNeedsARestart) {
    Definitions().install();
    // No node runs in the sandbox, so the wish to update it ends in a warning and a restart is
    // still needed. The message goes to the log the request names, and a mere warning leaves the
    // header's status at 0.
    const VERIFY_REQUEST result = verify({.update_running_node = 1, .log_path = R"(C:\OTHER.LOG)"});
    EXPECT_EQ(result.restart_needed, 1);
    EXPECT_EQ(result.severity, VERIFY_WARNINGS);
    EXPECT_THAT(contents(R"(C:\OTHER.LOG)"), HasSubstr("OVK1209W"));
    EXPECT_EQ(header().status(), 0);
}

TEST_F(Verifying, TheCallersOwnDefinitionsAreVerifiedAndLeftToIt) {
    Definitions().install();
    CONTROL_INFO* info = nullptr;
    ASSERT_EQ(READ_NODE_CONFIGURATION(config_file, nullptr, 0, 1, 1, &info), NODEDEF2_OK);
    // The text is spoilt after it has been read. A clean result therefore proves that the verify
    // used the definitions in the request and not the file.
    put(text_file, "nonsense;");
    const VERIFY_REQUEST result = verify({.control_info = info});
    EXPECT_EQ(result.severity, VERIFY_CLEAN) << contents(verify_log);
    EXPECT_EQ(result.control_info, info);
    // The verify returns the same pointer without freeing it, so the caller still has to.
    FREE_NODE_CONFIGURATION(1, info);
}

TEST_F(Verifying, WhatKeepsItFromItsWorkIsSevereAndLeavesTheHeader) {
    Definitions().install();
    // Each of the three failures below must leave the profile byte for byte as it is here; the
    // last line compares them all at once.
    const std::string before = contents(config_file);

    EXPECT_EQ(verify({.config_file_name = "OTHER.CFG"}).severity, VERIFY_SEVERE);
    EXPECT_THAT(contents(verify_log), HasSubstr("OVK1279W"));
    EXPECT_THAT(contents(service::error_log), HasSubstr("VERIFY"));

    // A profile opened for reading cannot take the results.
    EXPECT_EQ(verify({}, ProfileMode::Read).severity, VERIFY_SEVERE);
    EXPECT_THAT(findings(), StartsWith("OVK1755E"));

    // With TL.INI gone, the message is expected in the default log and not in the verify's own.
    ASSERT_TRUE(host::delete_file(R"(C:\TLLIB\TL.INI)"));
    EXPECT_EQ(verify().severity, VERIFY_SEVERE);
    EXPECT_THAT(contents(probe::default_log), HasSubstr("OVK0844E"));
    EXPECT_EQ(contents(config_file), before);
}

TEST_F(Verifying, WhatAnotherProgramHasLockedIsNamed) {
    // The first row locks a single record, whose message must name the session; the second locks
    // the header of the whole profile.
    const struct {
        TypeCode type;
        const char* name;
        const char* message;
    } locks[] = {
        {RecordType::EmulatorSession, "B",
         R"(OVK0922E: In C:\WORK.DIR\SITE.CFG, another program has locked the session B.)"},
        {PROFILE_TYPE_HEADER, "", "OVK0923E"},
    };
    for (const auto& lock : locks) {
        Definitions().install();
        // The type's number makes the name differ in each round, so the second round cannot take
        // the first one's signal for its own.
        const std::string signal = concat(R"(C:\LOCKED.)", lock.type.number);
        const Fork other([&] {
            auto profile = Profile::open(config_file, ProfileMode::SharedUpdate);
            // The signal appears only if the lock was granted. The condition after it never comes
            // true, which keeps the process and its lock alive while the parent verifies.
            if (profile->lock(lock.type, lock.name)) put(signal, "");
            return eventually([] { return false; });
        });
        ASSERT_TRUE(eventually([&] { return host::exists(signal); }));
        EXPECT_EQ(verify().severity, VERIFY_SEVERE);
        EXPECT_THAT(contents(verify_log), HasSubstr(lock.message));
        EXPECT_EQ(stored<EMULATOR_SESSION_RECORD>('C').header.state, 1) << "the other sessions are still checked";
    }
}

TEST_F(Verifying, AMissingRecordSetMattersOnlyWhenSomethingNamesARecordOfIt) {
    Definitions().install();
    // Nothing in the definitions names a client-server record, so losing that set changes nothing.
    // The file-transfer set holds FILES, which is named, and its loss is severe.
    ASSERT_TRUE(Profile::open(config_file, ProfileMode::SharedUpdate)->delete_entry(RecordType::ClientServer, {}));
    EXPECT_EQ(verify().severity, VERIFY_CLEAN);
    ASSERT_TRUE(Profile::open(config_file, ProfileMode::SharedUpdate)->delete_entry(RecordType::FileTransfer, {}));
    EXPECT_EQ(verify().severity, VERIFY_SEVERE);
    EXPECT_EQ(findings(), "OVK0921E");
}

TEST_F(Verifying, ItWaitsForAnotherVerifyEvenIfThatIsKilled) {
    Fork first([] {
        // This process holds the semaphore that verifies take turns on and never gives it up by
        // itself.
        const auto lock = host::hold_lock(R"(\SEM\VERCONV.SEM)");
        put(R"(C:\LOCKED)", "");
        return eventually([] { return false; });
    });
    ASSERT_TRUE(eventually([] { return host::exists(R"(C:\LOCKED)"); }));
    Fork second([] { return verify().severity; });
    // The log's existence shows that the second process has begun, and its emptiness that it is
    // still waiting. Without the first check the second could pass before anything had started.
    ASSERT_TRUE(eventually([] { return host::exists(verify_log); }));
    EXPECT_EQ(contents(verify_log), "");
    // Killing the holder must free the semaphore; otherwise the second verify would never end.
    first.kill();
    EXPECT_EQ(second.wait(), VERIFY_CLEAN);
}

TEST_F(Verifying, AFailedFileOperationNeverPassesForAVerifiedConfiguration) {
    const Definitions site;
    site.install();
    ASSERT_EQ(verify().severity, VERIFY_CLEAN);
    // Gathers what a verify leaves behind: the summary bytes, the profile from the copy to its
    // end, and the size of the binary file.
    const auto results = [] {
        const ProfileArea copy = header().link_lines;
        return concat(summary_bits(header()), contents(config_file).substr(copy.offset), contents(binary_file).size());
    };
    const std::string expected = results();

    // The caller's own opening of the profile is spared.
    std::optional<Profile> profile;
    // The request and the profile are declared outside because the preparing, running and checking
    // steps share them.
    VERIFY_REQUEST request;
    sweep_faults(
        host::Fault::FailOnce,
        [&] {
            site.install();
            profile = *Profile::open(config_file, ProfileMode::SharedUpdate);
            request = {.profile_handle = profile->number(),
                       .config_file_name = config_file,
                       .caller_kind = VERIFY_CALLER_RESPONSE_FILE};
        },
        [&] { VERCONV(&request); },
        [&] {
            // The profile is closed first, as `header()` and `verify()` open the file themselves.
            profile.reset();
            // A failure may be reported, and then the header must not count as verified and the
            // next run must succeed. If none is reported, the results must already equal those of
            // an undisturbed run.
            if (request.severity > VERIFY_WARNINGS) {
                EXPECT_NE(header().status(), 0) << contents(verify_log);
                EXPECT_EQ(verify().severity, VERIFY_CLEAN) << contents(verify_log);
            }
            EXPECT_EQ(results(), expected);
        });
}

}  // namespace
}  // namespace tellurin::testing
