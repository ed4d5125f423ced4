/*
 * Builds older configurations in memory and checks the node definitions that an upgrade makes from
 * them. Most tests fill `old`, have it written and lifted, and then read the filed binary
 * definitions into `node`, whose verbs they compare as short strings. The last test lifts nothing:
 * it calls the migration directly, because only its own result codes tell the reasons for writing
 * nothing apart. Both ways need the .CFG file to be put first, and both write to the same upgrade
 * log.
 */
#include <tellurin/nodedef2.h>
#include <tellurin/nodedef3.h>

#include "cfgutil/control_info.h"
#include "fixture.h"
#include "formats/verbs.h"

namespace tellurin::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

SnaName sna(std::string_view name) {
    return SnaName::padded(name);
}

// `old` starts with only the LAN part of the complete configuration, so the verbs a test finds
// come mainly from what it adds itself. Tests that need everything assign
// `OlderConfiguration::complete()` over it.
class Migration : public Upgrade {
protected:
    Migration() { old.lan = OlderConfiguration::complete().lan; }

    /// Lifts `old`, and loads what its verify has filed.
    void lift_and_load() {
        // `lift(old)` writes the .CFG file again on every call, so a second call starts from the
        // older level, while other files of the same name stay in the directory.
        ASSERT_EQ(lift(old), UPGRADE_DONE) << log();
        ASSERT_EQ(READ_BINARY_FILE(file("").c_str(), &node), NODEDEF2_OK);
    }

    template <class Verb, class Describe>
    std::vector<std::string> each(Describe describe) const {
        // One string for each verb, in list order, lets a single `ElementsAre` check the number,
        // the order and the values together.
        std::vector<std::string> lines;
        for (const Verb& verb : node.verbs<Verb>()) lines.push_back(describe(verb));
        return lines;
    }

    uint16_t migrate(const std::string& configuration, uint16_t write = 1) const {
        // The level comes from `old`, not from the file, so the file on the drive must have been
        // written from the same `old`.
        const CONFIG_LEVEL level{old.level.version, old.level.release, 0};
        return MIGRATE_CONFIGURATION(configuration.c_str(), nullptr, R"(C:\TLLIB\UPGRADE.LOG)", 0, 0, &level, write,
                                     "APPN    ", nullptr, 0, nullptr, "");
    }

    OlderConfiguration old;
    CONTROL_INFO node;
};

// The names collide on purpose. Alias "far" stands for NET.FAR under one local LU and for
// NET.OTHER under the other, so NET.OTHER gets the made-up alias PLU0. "again" names FAR without a
// network, which is taken as NET.FAR and counted as its one additional alias. NET.TWO is the local
// LU TWO and gives no partner.
TEST_F(Migration, MergesThePartnersAndModesOfSeveralLocalLus) {
    old.add_node("NET", "ONE");
    old.add_local_lu({.lu_alias = sna("one"), .lu_name = sna("ONE")},
                     {{older_lan_partner("far", "NET.FAR", 1),
                       {older_mode("SHARED", 8), older_mode("#INTER", 20), older_mode("SNASVCMG", 9)}},
                      {older_lan_partner("sibling", "NET.TWO", 1), {older_mode("SHARED", 2)}}});
    old.add_local_lu({.lu_alias = sna("two"), .lu_name = sna("TWO"), .nau_address = 4},
                     {{older_lan_partner("far", "NET.OTHER", 2), {older_mode("SHARED", 2), older_mode("\xFF", 3)}},
                      {older_lan_partner("again", "FAR", 1), {}}});
    // This alias is already taken by TWO, so THREE does not appear among the local LUs.
    old.add_local_lu({.lu_alias = sna("two"), .lu_name = sna("THREE")}, {});
    // The second "two" repeats a limit already given, and only two CNOS verbs come out of the
    // three.
    for (const char* lu : {"one", "two", "two"}) {
        old.add_session_limits({.local_lu_alias = sna(lu),
                                .partner_lu_alias = sna("far"),
                                .mode_name = sna("SHARED"),
                                .session_limit = 2});
    }
    lift_and_load();

    EXPECT_EQ(node.verbs<LOCAL_CP_VERB>().first()->fq_cp_name.trimmed(), "NET.CP0");
    EXPECT_THAT(
        each<LOCAL_LU_VERB>([](auto& lu) { return concat(lu.lu_name.trimmed(), ' ', lu.host_link_name.trimmed()); }),
        ElementsAre("ONE ", "TWO LINK0"));
    EXPECT_THAT(each<PARTNER_LU_VERB>([](auto& lu) {
                    return concat(lu.fq_partner_lu_name.trimmed(), ' ', lu.partner_lu_alias.trimmed(), ' ',
                                  lu.additional_alias_count);
                }),
                ElementsAre("NET.FAR far 1", "NET.OTHER PLU0 0"));
    EXPECT_THAT(each<PARTNER_LU_LOCATION_VERB>(
                    [](auto& at) { return concat(at.partner_lu_name.trimmed(), ' ', at.fq_owning_cp_name.trimmed()); }),
                ElementsAre("NET.FAR NET.LINK1", "NET.OTHER NET.LINK0"));
    // SHARED keeps the limit 8 of its first definition, and the differing one with 2 becomes
    // MODE0. The mode named "\xFF" becomes MODE1, recognizable by its limit of 3, and is the
    // default mode below. SNASVCMG goes from 9 down to 2.
    EXPECT_THAT(
        each<MODE_VERB>([](auto& mode) { return concat(mode.mode_name.trimmed(), ' ', mode.plu_mode_session_limit); }),
        IsSupersetOf({"SHARED 8", "#INTER 20", "SNASVCMG 2", "MODE0 2", "MODE1 3"}));
    EXPECT_EQ(node.verbs<DEFAULTS_VERB>().first()->default_mode_name, sna("MODE1"));
    // Alias and full name are joined because each verb fills just one of them: the alias where it
    // is the partner's own, the full name where the alias was made up.
    EXPECT_THAT(each<CNOS_VERB>([](auto& cnos) {
                    return concat(cnos.partner_lu_alias.trimmed(), cnos.fq_partner_lu_name.trimmed());
                }),
                ElementsAre("far", "NET.OTHER"));
    EXPECT_TRUE(node.verbs<ATTACH_MANAGER_VERB>().empty());
    for (const char* message : {"0772I", "0779W", "0754W", "0783W", "0784I", "0756I", "0758W", "0787W", "0788W"})
        EXPECT_THAT(log(), HasSubstr(message));
}

TEST_F(Migration, KeepsThePasswords) {
    old = OlderConfiguration::complete();
    lift_and_load();
    EXPECT_THAT(each<USER_PASSWORD_VERB>(
                    [](auto& user) { return concat(user.user_id.trimmed(), ' ', user.password.trimmed()); }),
                ElementsAre("olduser oldsecret"));
    EXPECT_THAT(each<LU_LU_PASSWORD_VERB>(
                    [](auto& pair) { return concat(pair.lu_alias.trimmed(), ' ', pair.password.trimmed()); }),
                ElementsAre("local pairkey"));
    EXPECT_TRUE(host::file_info(file(".SEC"))->owner_only);
}

TEST_F(Migration, LinksTenSessionsOnTwoHostsWithoutANodeOfTheirOwn) {
    const older::HOST_3270 model = OlderConfiguration::complete().emulator_3270.hosts[1];
    old.application_features = application_feature::sessions_3270_by_nau;
    char letter = 'A';
    for (older::HOST_3270& host : old.emulator_3270.hosts) {
        host = model;
        // The last address byte is the host's first letter, 'A' or 'F', so the hosts differ and
        // need a link each.
        host.address.back() = static_cast<uint8_t>(letter);
        for (older::SESSION_3270& session : host.sessions) {
            session = model.sessions[0];
            session.at_keyboard_name = session.enhanced_keyboard_name = ProfileName::blank();
            session.lu_name.assign(concat("LU", letter));
            // The addresses run from 2 to 6 and start again on the second host: E has 6 and F has
            // 2. This is valid only because the two are reached over different links.
            session.nau_address = static_cast<uint16_t>(2 + (letter - 'A') % 5);
            session.letter = letter++;
        }
    }
    lift_and_load();
    // No node was added to `old`, so its name is made up. The first link then has no PU name of
    // its own, and the second gets the next number.
    EXPECT_EQ(node.verbs<LOCAL_CP_VERB>().first()->fq_cp_name.trimmed(), "APPN.PU000000");
    EXPECT_THAT(each<LOGICAL_LINK_VERB>(
                    [](auto& link) { return concat(link.link_name.trimmed(), ' ', link.pu_name.trimmed()); }),
                ElementsAre("HOST0 ", "HOST1 PU000001"));
    EXPECT_THAT(log(), HasSubstr("APN0982I"));

    ASSERT_EQ(READ_LANCIA4_FILE(file(".CFG").c_str(), &node), NODEDEF_OK);
    const LU_3270_ENTRIES& sessions = *node.verbs<LU_3270_ENTRIES>().first();
    // Entries 4 and 5 are the sessions E and F, the last on the first host and the first on the
    // second.
    EXPECT_EQ(concat(sessions.link_names[4].trimmed(), sessions.link_names[5].trimmed()), "HOST0HOST1");
}

TEST_F(Migration, TakesTheVerbsOfABinaryFileAsTheyAre) {
    old = OlderConfiguration::complete({1, 4, 0});
    lift_and_load();
    node.verbs<LOCAL_CP_VERB>().first()->fq_cp_name.assign("OLDNET.RENAMED");
    ASSERT_EQ(WRITE_BINARY_FILE(file("").c_str(), 0, nullptr, &node), NODEDEF2_OK);
    const size_t links = node.size(VerbList::LogicalLinks);

    // The .CFG file is the older one again, but the renamed binary file still lies beside it. The
    // new name in the text and the unchanged number of links show that the verbs came from there
    // and that nothing was added to them a second time.
    lift_and_load();
    EXPECT_THAT(contents(file(".NDF")), HasSubstr("OLDNET.RENAMED"));
    EXPECT_EQ(node.size(VerbList::LogicalLinks), links);

    // Now only the text of the definitions is left beside the older profile. The snapshot must
    // come after both changes, as it stands for what the refused upgrade has to leave.
    ASSERT_TRUE(host::delete_file(file(".CF2")));
    put_old(old);
    const auto before = snapshot(home);
    EXPECT_EQ(lift(), UPGRADE_FAILED) << "defaults must not replace a text that was never verified";
    EXPECT_EQ(block.migration_failed, 1);
    EXPECT_TRUE(snapshot(home) == before);
}

TEST_F(Migration, SaysWhyItWritesNothing) {
    put_old(old);
    EXPECT_EQ(migrate(file(".TXT")), MIGRATE_BAD_NAME);
    EXPECT_EQ(migrate(file(".CFG")), MIGRATE_NOT_NEEDED);

    old.add_node("NET", "PU");
    put_old(old);
    // With `write` 0 the migration goes through and reports success, but files nothing; the count
    // of files at the end relies on this.
    EXPECT_EQ(migrate(file(""), 0), MIGRATE_DONE);

    // The flag is set in a copy, so the later calls of `put_old` write a verified profile again.
    ProfileBuilder unverified = old.profile();
    unverified.header().verbs.flags = area_flag::changed;
    put(file(".CFG"), unverified.bytes());
    EXPECT_EQ(migrate(file("")), MIGRATE_INCOMPLETE);

    OLDER_PARTNER partner = older_lan_partner("far", "NET.FAR", 1);
    partner.address_length = 17;
    old.add_local_lu({.lu_alias = sna("lu"), .lu_name = sna("LU")}, {{partner, {}}});
    put_old(old);
    EXPECT_EQ(migrate(file("")), NODEDEF_READ_FAILED);

    old = OlderConfiguration::complete();
    old.records.erase(older::EntryType::HostConnection);
    put_old(old);
    EXPECT_EQ(migrate(file("")), MIGRATE_NOT_CONVERTED);
    // The one file is the .CFG itself: none of the calls above has left anything beside it.
    EXPECT_EQ(snapshot(home).size(), 1u);
    EXPECT_THAT(log(), AllOf(HasSubstr("APN0745E"), HasSubstr("APN0410E"), HasSubstr("APN0412E"), HasSubstr("APN0408E"),
                             HasSubstr("APN0978E")));
}

}  // namespace
}  // namespace tellurin::testing
