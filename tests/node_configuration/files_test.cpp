#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

#include "cfgutil/conversions.h"
#include "formats/kernel_status.h"
#include "formats/verbs/stored_record.h"
#include "host/faults.h"
#include "host/files.h"
#include "host/shared_segment.h"
#include "node/running_node.h"
#include "nodedef/stored/dynamic_update.h"
#include "profile/client.h"
#include "small_verbs.h"

namespace tellurin::testing {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const SIDE_INFO_VERB secured_side{
    .sym_dest_name = Name("DEST"), .partner_lu = Name("HOME"), .security = {2, Name("me"), Name("secret1")}};
const LU_LU_PASSWORD_VERB lu_password{
    .lu_alias = Name("HOME"), .fq_partner_lu_name = Name("N.P"), .password = Name("secret2")};
const Verbs password_verbs = {secured_side, lu_password, user("Me", "secret3")};

std::string shipped(std::string_view name) {
    return host::read_data_file(name).value();
}

/// Every verb that is not marked deleted, with its list and its change state.
std::vector<std::string> verbs_of(const CONTROL_INFO& control) {
    std::vector<std::string> verbs;
    for (uint16_t list = 0; list < configuration_list_count; ++list) {
        for (const VERB_HEADER& verb : control.verbs<VERB_HEADER>(VerbList{list})) {
            verbs.push_back(concat(list, ' ', verb.change_state, ' ', text_of(body_bytes(verb))));
        }
    }
    return verbs;
}

/// Its node runs with the configuration C:\X.
struct RunningKernel {
    RunningKernel() {
        status.node_flags = KERNEL_STATUS_SEGMENT::NodeRunning;
        status.config_directory.assign_nul_padded("c:\\");
        status.config_directory_length = 3;
        status.config_name.assign_nul_padded("X");
    }

    host::SharedSegment segment =
        *host::SharedSegment::create(KERNEL_STATUS_SEGMENT::segment_name, sizeof(KERNEL_STATUS_SEGMENT));
    KERNEL_STATUS_SEGMENT& status = segment.as<KERNEL_STATUS_SEGMENT>();
};

class VerbFiles : public ApnSandbox {
protected:
    VerbFiles() {
        put(R"(C:\DATA\LUPROF.DAT)", shipped("LUPROF.DAT"));
        put(R"(C:\DATA\VERBKEYS.CTL)", shipped("VERBKEYS.CTL"));
        host::set_variable("DPATH", R"(C:\DATA)");
        put("X.CFG", shipped("OVKCFGT.DAT"));
        control.profile_header = &header;
    }

    uint16_t write(const char* password = nullptr) { return WRITE_BINARY_FILE("X", 0, password, &control); }

    PROFILE_HEADER header{};
    CONTROL_INFO control;
};

TEST_F(VerbFiles, NamesAreStoredInEbcdicAndPasswordsMasked) {
    struct Stored {
        AnyVerb verb;
        std::vector<std::pair<size_t, size_t>> names;
        std::pair<size_t, size_t> password;
    };
    const auto filled = [](auto verb, auto change) {
        std::fill_n(writable_bytes_of(verb).begin(), sizeof verb, 'A');
        return with(verb, change);
    };
    const auto full = [&](auto verb) { return filled(verb, [](auto&) {}); };
    const Stored cases[] = {
        {full(CNOS_VERB()), {{34, 17}, {52, 8}}},
        {full(LOCAL_CP_VERB()), {{18, 17}, {142, 8}}, {282, 8}},
        {full(LOCAL_LU_VERB()), {{18, 8}, {36, 8}}},
        {full(TP_VERB()), {{18, 64}}},
        {{filled(TP_VERB(), [](auto& v) { v.tp_name.chars[0] = 0; }), VERB_STATE_SERVICE_NAME}, {{19, 63}}},
        {network("N.CN"), {{18, 17}}},
        {filled(LOGICAL_LINK_VERB(), [](auto& v) { v.extension_length = v.destination_address_length = 0; }),
         {{18, 8}, {26, 17}, {126, 8}}},
        {filled(PARTNER_LU_VERB(), [](auto& v) { v.additional_alias_count = 0; }), {{18, 17}, {44, 8}}},
        {cos("C"), {{18, 8}}},
        {full(MODE_VERB()), {{18, 8}, {40, 8}}},
        {full(DEFAULTS_VERB()), {{18, 8}}},
        {LINK_ACTIVATION_VERB{.link_name = Name("L"), .activation = LinkActivation::Named}, {{18, 8}}},
        {full(PARTNER_LU_LOCATION_VERB()), {{18, 17}, {36, 17}, {54, 17}}},
        {gateway("H", {pool("P", {{1, 2}})}), {{18, 8}}},
        {full(LUA_VERB()), {{34, 8}}},
        {station("W", "LAN", {station_lu("A", 1), station_lu("B", 2)}), {{18, 8}, {48, 16}, {82, 16}}},
        {user("Me", "secret"), {{18, 20}}, {28, 10}},
        {full(SIDE_INFO_VERB()), {}, {128, 8}},
        {full(LU_LU_PASSWORD_VERB()), {{26, 17}}, {44, 8}},
        {verb_100("V", "N.A"), {{18, 8}, {27, 17}, {46, 17}}},
        {{VERB_103{.name = Name("\x06XY"), .qualified_name = Name("N.A")}, VERB_STATE_SERVICE_NAME},
         {{19, 7}, {27, 17}}},
        {verb_105("V", "N.A"), {{18, 8}, {26, 17}, {46, 17}}},
        {with(AnyVerb(VERB_105{.name = Name("\x06own"), .kind = Verb105Kind::OwnNode}),
              [](auto& v) { v.list = VerbList::OwnVerb105; })},
        {full(VERB_110_DATA())},
    };
    for (const Stored& stored : cases) {
        SCOPED_TRACE(int{stored.verb.bytes[0]});
        control.clear();
        add_verbs(control, {stored.verb});
        const auto before = verbs_of(control);
        ASSERT_EQ(write(), 0);

        ByteBuffer expected = stored.verb.bytes;
        for (const auto& [offset, width] : stored.names) to_ebcdic(ByteSpan(expected).subspan(offset, width));
        mask(ByteSpan(expected).subspan(stored.password.first, stored.password.second));
        EXPECT_EQ(contents("X.CF2").substr(sizeof(CFG_RECORD)), text_of(expected));
        EXPECT_EQ(verbs_of(control), before);
        ASSERT_EQ(READ_BINARY_FILE("X", &control), 0);
        EXPECT_EQ(verbs_of(control), before);
    }
}

TEST_F(VerbFiles, OnlyTheGeneratedLinkActivationIsDroppedOnReading) {
    add_verbs(control, {LINK_ACTIVATION_VERB{.activation = LinkActivation::Generated},
                        LINK_ACTIVATION_VERB{.link_name = Name("mine"), .activation = LinkActivation::Named}});
    ASSERT_EQ(write(), 0);
    EXPECT_EQ(contents("X.CF2").substr(0, 16), std::string("DEF_VERB\x1B\0\0\0\x1B\0\0\0", 16));
    EXPECT_EQ(body_of<LINK_ACTIVATION_VERB>(*control.at(VerbList::LinkActivations, 2)).link_name.trimmed(), "mine")
        << "upper case on file only";
    ASSERT_EQ(READ_BINARY_FILE("X", &control), 0);
    ASSERT_EQ(control.verbs<LINK_ACTIVATION_VERB>().count(), 1u);
    EXPECT_EQ(control.verbs<LINK_ACTIVATION_VERB>().first()->link_name.trimmed(), "MINE");
}

TEST_F(VerbFiles, TheSecurityFileCarriesThePasswordsToTheirVerbs) {
    ASSERT_EQ(WRITE_SECURITY_FILE("X", &control), 0);
    EXPECT_EQ(contents("X.SEC"), std::string("PAD_VERB") + std::string(8, '\0'));

    add_verbs(control, password_verbs);
    add_verbs(control, {SIDE_INFO_VERB{.sym_dest_name = Name("OPEN"), .security = {SideInfoSecurity::default_type}}});
    const auto before = verbs_of(control);
    ASSERT_EQ(WRITE_SECURITY_FILE("X", &control), 0);
    ASSERT_EQ(write(), 0);
    EXPECT_EQ(contents("X.SEC").size(), 4 * 16u + 38 + 52 + 43);
    EXPECT_THAT(contents("X.SEC"), HasSubstr("N.P"));
    for (const char* file : {"X.SEC", "X.CF2"}) {
        EXPECT_THAT(contents(file), Not(HasSubstr("secret")));
        EXPECT_TRUE(host::file_info(file)->owner_only);
    }

    control.verbs<SIDE_INFO_VERB>().first()->security = {};
    ASSERT_EQ(READ_SECURITY_FILE("X", &control), 0);
    control.clear(VerbList::SideInfoSecurity);
    EXPECT_EQ(verbs_of(control), before);

    control.clear();
    add_verbs(control, {with(cp(), [](auto& v) { v.password = Name("node"); })});
    ASSERT_EQ(write(), 0);
    put("X.SEC", contents("X.CF2"));
    for (const char* file : {"as it came", "rewritten"}) {
        control.verbs<LOCAL_CP_VERB>().first()->password = {};
        ASSERT_EQ(READ_SECURITY_FILE("X", &control), 0);
        EXPECT_EQ(control.size(VerbList::LocalCp), 1u);
        EXPECT_EQ(control.verbs<LOCAL_CP_VERB>().first()->password.trimmed(), "node") << file;
        ASSERT_EQ(WRITE_SECURITY_FILE("X", &control), 0);
        EXPECT_THAT(contents("X.SEC"), Not(HasSubstr("node")));
    }
}

TEST_F(VerbFiles, DamageIsRefusedAndWhatIsAcceptedCanBeVerified) {
    add_verbs(control, {gateway("H", {pool("P", {{1, 2}})}), station("W", "", {station_lu("A", 1)})});
    control.describe(*control.verbs<GATEWAY_HOST_VERB>().first(), "note");
    ASSERT_EQ(write(), 0);
    add_verbs(control, {user("Me", "secret")});
    ASSERT_EQ(WRITE_SECURITY_FILE("X", &control), 0);

    const std::tuple<const char*, decltype(&READ_BINARY_FILE), uint16_t, int> readers[] = {
        {"X.CF2", READ_BINARY_FILE, 45, 1000},
        {"X.SEC", READ_SECURITY_FILE, 44, 523},
    };
    for (const auto& [file, read, code, message] : readers) {
        const std::string whole = contents(file);
        size_t cuts_accepted = 0;
        for (size_t at = 1; at < whole.size(); ++at) {
            put(file, whole.substr(0, at));
            cuts_accepted += read("X", &control) == 0;
            put(file, with(whole, [&](std::string& bytes) { bytes[at] = '\xFF'; }));
            EXPECT_THAT(read("X", &control), AnyOf(0, code));
            if (control.verbs<LOCAL_CP_VERB>().empty()) add_verbs(control, {cp()});
            EXPECT_NE(VERIFY_BINARY_FILE(nullptr, nullptr, 0, &control), 200);
        }
        EXPECT_EQ(cuts_accepted, 1u) << "only between the two records";
        EXPECT_THAT(take_messages(), Contains(message));
        put(file, whole);
    }

    const std::string whole = contents("X.CF2");
    const std::pair<size_t, const char*> lies[] = {{7, "tag"},
                                                   {8, "fixed length"},
                                                   {16 + 26, "pool count"},
                                                   {16 + 50, "range count"},
                                                   {16 + 64, "sub-record length"}};
    for (const auto& [at, what] : lies) {
        put("X.CF2", with(whole, [at = at](std::string& bytes) { bytes[at] = 'z'; }));
        EXPECT_EQ(READ_BINARY_FILE("X", &control), 45) << what;
    }

    CONTROL_INFO small(0, 1);
    std::string large;
    while (large.size() < 0x10000) large += whole;
    put("X.CF2", large);
    EXPECT_EQ(READ_BINARY_FILE("X", &small), 73);
    EXPECT_THAT(verbs_of(small), IsEmpty());

    const std::string security = contents("X.SEC");
    std::string many;
    while (many.size() < 0x20000) many += security;
    put("X.SEC", many);
    EXPECT_EQ(READ_SECURITY_FILE("X", &small), 73);
}

TEST_F(VerbFiles, AFailedWriteSaysSoAndLeavesTheOldFile) {
    add_verbs(control, password_verbs);
    ASSERT_EQ(write(), 0);
    for (const std::string file : {"X.CF2", "X.SEC"}) {
        uint16_t result = 0;
        const auto prepare = [&] { put(file, "old"); };
        const auto job = [&] { result = file == "X.CF2" ? write() : WRITE_SECURITY_FILE("X", &control); };
        prepare();
        const size_t file_count = snapshot("C:\\").size();
        sweep_faults(host::Fault::FailOnce, prepare, job, [&] {
            EXPECT_EQ(result == 0, contents(file) != "old");
            EXPECT_EQ(snapshot("C:\\").size(), file_count);
        });
    }
    EXPECT_THAT(take_messages(), ::testing::IsSupersetOf({705, 456, 732, 468}));

    add_verbs(control, {with(verb_105("V", "N.A"), [](auto& v) { v.entries.resize(28); })});
    EXPECT_EQ(write(), 255);
}

TEST_F(VerbFiles, AFailedReadSaysSo) {
    add_verbs(control, password_verbs);
    ASSERT_EQ(write(), 0);
    ASSERT_EQ(WRITE_SECURITY_FILE("X", &control), 0);
    const std::tuple<decltype(&READ_BINARY_FILE), uint16_t, int> readers[] = {
        {READ_BINARY_FILE, 42, 483},
        {READ_SECURITY_FILE, 44, 523},
    };
    for (const auto& [read, code, message] : readers) {
        host::plan_fault(host::FaultPlan{host::Fault::FailFromThenOn, 1, host::FileOperation::Read});
        EXPECT_EQ(read("X", &control), code);
        host::plan_fault(std::nullopt);
        EXPECT_EQ(take_messages(), Numbers{message});
    }
}

// The paths are set by the first call of a process, which here finds no LUPROF.DAT.
TEST_F(VerbFiles, NothingIsReadOrWrittenWithoutThePaths) {
    host::set_variable("DPATH", "");
    const std::pair<std::function<uint16_t()>, Numbers> calls[] = {
        {[&] { return READ_BINARY_FILE("X", &control); }, {444}},
        {[&] { return READ_SECURITY_FILE("X", &control); }, {447}},
        {[&] { return write(); }, {456}},
        {[&] { return WRITE_SECURITY_FILE("X", &control); }, {}},
        {[&] { return WRITE_ASCII_FILE("X", nullptr, 0, &control); }, {453}},
    };
    for (const auto& [call, messages] : calls) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(call(), 75);
        EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("APN0808E")) << "shown, not logged";
        EXPECT_EQ(take_messages(), messages);
    }
    EXPECT_FALSE(host::exists("X.CF2") || host::exists("X.SEC") || host::exists("X.NDF"));
}

TEST_F(VerbFiles, ALockedConfigurationNeedsItsKey) {
    const auto lock_value = [](Name key) {
        return with(load_padded<Bytes<8>>(bytes_of(SnaName(key))), [](auto& value) { mask_key(value); });
    };
    add_verbs(control,
              {PROFILE_SUMMARY_RECORD{
                  .first_lock_value = lock_value("MASTER"), .second_lock_value = lock_value("HEY"), .locked = 1}});
    put("X.CF2", "old");

    // Masked, XEY differs from the key only as the two cases of a letter do.
    for (const char* wrong : {static_cast<const char*>(nullptr), "", "XEY", "HEYS"}) {
        EXPECT_EQ(write(wrong), 64) << c_text(wrong);
        EXPECT_EQ(take_messages(), (Numbers{457, 456}));
    }
    EXPECT_EQ(contents("X.CF2"), "old");
    EXPECT_EQ(write("master  "), 0);
    EXPECT_EQ(write("Hey"), 0);

    // An older release kept the key as it was typed.
    control.verbs<PROFILE_SUMMARY_RECORD>().first()->second_lock_value = lock_value("hey");
    EXPECT_EQ(write("hey"), 0);
    EXPECT_EQ(write("Hey"), 64);
    EXPECT_EQ(take_messages(), (Numbers{457, 456}));
}

TEST_F(VerbFiles, ADynamicUpdateReachesTheNodeThatRunsTheConfiguration) {
    add_verbs(control, password_verbs);
    add_verbs(control, {cp(),
                        lu("a", "A"),
                        lua("U", 2),
                        cos("#BATCH"),
                        mode("#BATCH"),
                        mode("CPSVCMG"),
                        {TP_VERB{.tp_name = Name("\x06XY")}, VERB_STATE_SERVICE_NAME},
                        PROFILE_SUMMARY_RECORD{.is_server = 1}});
    const auto update = [&](uint16_t result) {
        put("X.CF2", "old");
        EXPECT_EQ(WRITE_BINARY_FILE("X", 1, "TOPKEY", &control), result);
        EXPECT_THAT(contents("X.CF2"), ::testing::AllOf(HasSubstr("DEF_VERB"), Not(HasSubstr("TOPKEY"))));
        return take_messages();
    };
    EXPECT_EQ(update(2), Numbers{458});

    const RunningKernel kernel;
    kernel.status.node_flags = 0;
    EXPECT_EQ(update(2), Numbers{459});
    kernel.status.node_flags = KERNEL_STATUS_SEGMENT::NodeRunning;
    kernel.status.config_name.assign_nul_padded("OTHER");
    EXPECT_EQ(update(2), Numbers{460});

    kernel.status.config_name.assign("X");
    EXPECT_THAT(update(0), IsEmpty());
    ASSERT_TRUE(eventually([] { return contents(node::update_log).ends_with("LIVEPUSH X\r\n"); }));
    EXPECT_EQ(
        contents(node::update_log),
        "APPC 88 Me\r\nAPPC 33 A\r\nAPPC 96 HOME\r\nAPPC 82 U\r\nAPPC 57 #BATCH\r\nAPPC 48 X'06',XY\r\nCPIC 92 DEST\r\n"
        "LIVEPUSH X\r\n");

    // A node that cannot keep its record refuses each verb.
    control.clear(VerbList::ProfileSummary);
    ASSERT_TRUE(eventually([] { return static_cast<bool>(host::delete_file(node::update_log)); }));
    ASSERT_TRUE(host::make_directory(node::update_log));
    EXPECT_EQ(update(2), (Numbers{707, 711, 713, 999, 725, 729, 731}));
    EXPECT_THAT(log_text, HasSubstr("X'06',XY (return codes X'0002' and X'"));
    EXPECT_THAT(log_text, Not(HasSubstr("secret")));
}

TEST_F(VerbFiles, ANodeThatStopsIsOfferedNothingMore) {
    add_verbs(control, {station("", "LAN"), mode("M"), secured_side});
    const RunningKernel kernel;
    nodedef::DynamicUpdate update("X", VerbKey::blank(), control);
    kernel.status.node_flags = 0;
    for (const VerbList list : {VerbList::GatewayWorkstations, VerbList::Modes, VerbList::SideInfo}) {
        nodedef::StoredVerb stored = nodedef::StoredVerb::of(*control.at(list, 1));
        update.apply(*control.at(list, 1), stored);
    }
    EXPECT_FALSE(update.all_applied());
    EXPECT_EQ(take_messages(), Numbers{996});
    EXPECT_THAT(log_text, HasSubstr("link (none) and DLC LAN."));
}

TEST_F(VerbFiles, TheNodeIsToldWhichVerbItDidNotTake) {
    const auto service = [](AnyVerb verb) {
        verb.change_state = VERB_STATE_SERVICE_NAME;
        return verb;
    };
    const auto location_of_kind = [](WildcardEntry kind) {
        return with(location("N.A", "N.O"), [&](auto& v) { v.wildcard_entry = kind; });
    };
    // Each verb, then the number of the message when the node has stopped and when it refuses the verb.
    const std::tuple<AnyVerb, int, int> verbs[] = {
        {user("U", "P"), 706, 707},
        {link("L"), 708, 709},
        {lu("A", "A"), 710, 711},
        {lu_password, 712, 713},
        {partner("N.P"), 714, 715},
        {location_of_kind(WildcardEntry::No), 716, 717},
        {location_of_kind(WildcardEntry::Wildcard2), 718, 719},
        {location_of_kind(WildcardEntry::Wildcard1), 720, 721},
        {cos("C"), 722, 723},
        {mode("M"), 724, 725},
        {TP_VERB{.tp_name = Name("T")}, 726, 727},
        {service(TP_VERB{.tp_name = Name("\x06T")}), 728, 729},
        {secured_side, 730, 731},
        {verb_100("V", "N.A"), 862, 863},
        {service(verb_100("\x06V", "N.A")), 864, 865},
        {VERB_103{.name = Name("V")}, 866, 867},
        {service(VERB_103{.name = Name("\x06V")}), 868, 869},
        {verb_105("V", "N.A"), 899, 900},
        {service(verb_105("\x06V", "N.A")), 901, 902},
        {gateway("H"), 994, 995},
        {station("W", "LAN"), 996, 997},
        {lua("U", 2), 998, 999},
    };
    RunningKernel kernel;
    ASSERT_TRUE(host::make_directory(R"(C:\TLLOGS)"));
    ASSERT_TRUE(host::make_directory(node::update_log)) << "a node that cannot keep its record refuses each verb";
    for (const auto& [verb, stopped, refused] : verbs) {
        SCOPED_TRACE(refused);
        control.clear();
        add_verbs(control, {verb});
        VERB_HEADER& header = *control.at(verb.list, 1);
        nodedef::DynamicUpdate update("X", VerbKey::blank(), control);
        for (const bool running : {true, false}) {
            kernel.status.node_flags = running ? KERNEL_STATUS_SEGMENT::NodeRunning : 0;
            nodedef::StoredVerb stored = nodedef::StoredVerb::of(header);
            update.apply(header, stored);
        }
        kernel.status.node_flags = KERNEL_STATUS_SEGMENT::NodeRunning;
        EXPECT_EQ(take_messages(), (Numbers{refused, stopped}));
    }
}

TEST_F(VerbFiles, EveryStatementSurvivesTheBinaryFile) {
    put("X.NDF", host::read_native_file(source_file("tests/ndf_text/every_statement.ndf")).value());
    ASSERT_EQ(READ_ASCII_FILE("X", nullptr, &control), 0);
    ASSERT_EQ(write(), 0);
    const std::string first = contents("X.CF2");
    ASSERT_EQ(READ_BINARY_FILE("X", &control), 0);
    for (auto& activation : control.all_verbs<LINK_ACTIVATION_VERB>()) mark_deleted(activation, false);
    ASSERT_EQ(write(), 0);
    EXPECT_EQ(contents("X.CF2"), first);
}

class WholeConfiguration : public VerbFiles {
protected:
    WholeConfiguration() { put("X.NDF", text_with("ONE")); }

    static std::string text_with(std::string_view alias) {
        return concat("LOCAL_CP FQ_CP_NAME(N.CP) CP_ALIAS(", alias, ");\r\n");
    }

    /// What a verify of the configuration does.
    uint16_t verify_and_update(PROFILE_HEADER* header_copy = nullptr) {
        CONTROL_INFO* info = nullptr;
        uint16_t information = 0;
        uint8_t features = 0xFF;
        uint16_t result = VERIFY_NODE_CONFIGURATION("X.CFG", nullptr, log_name, nullptr, 0, 1, 0, &information, &warned,
                                                    &features, &info, header_copy);
        EXPECT_EQ(features, 0);
        EXPECT_EQ(info == nullptr, result != 0);
        if (result == 0) result = UPDATE_NODE_CONFIGURATION("X.CFG", log_name, 0, nullptr, info, header_copy);
        FREE_NODE_CONFIGURATION(1, info);
        return result;
    }

    static std::string alias_read() {
        CONTROL_INFO* info = nullptr;
        if (READ_NODE_CONFIGURATION("X", nullptr, 0, 1, 1, &info) != 0) return "";
        std::string alias(info->verbs<LOCAL_CP_VERB>().first()->cp_alias.trimmed());
        FREE_NODE_CONFIGURATION(1, info);
        return alias;
    }

    uint16_t query() { return QUERY_SNA_VERIFY_FLAGS("X", &on_file, &query_code); }

    CONTROL_INFO on_file;
    uint16_t warned = 0;
    uint16_t query_code = 0;
};

TEST_F(WholeConfiguration, AnyRewriteHoweverSoonOutdatesTheBinaryFile) {
    for (const char* alias : {"TWO", "SIX", "TEN"}) {
        ASSERT_EQ(verify_and_update(), 0) << contents(log_name);
        EXPECT_TRUE(query() & SNA_CF2_IS_CURRENT);
        ASSERT_EQ(verify_and_update(), 0);
        put("X.NDF", text_with(alias));
        EXPECT_EQ(alias_read(), alias);
        EXPECT_EQ(alias_read(), alias) << "the first read has stamped the text file";

        ASSERT_EQ(verify_and_update(), 0);
        ASSERT_EQ(WRITE_SECURITY_FILE("X", &on_file), 0);
        EXPECT_FALSE(query() & SNA_CF2_IS_CURRENT);
    }
}

TEST_F(WholeConfiguration, ACurrentBinaryFileStandsInForTheText) {
    ASSERT_EQ(verify_and_update(), 0);
    ASSERT_TRUE(query() & SNA_CF2_IS_CURRENT);
    // Text that would not parse, under the old time: only a read of the text could see it.
    const host::Timestamp written = host::file_info("X.NDF")->modified;
    put("X.NDF", "not a statement");
    ASSERT_TRUE(host::File::open("X.NDF", {host::Access::Write})->set_modified(written));
    EXPECT_EQ(READ_ASCII_FILE("X", nullptr, &on_file), 0);
    EXPECT_EQ(on_file.verbs<LOCAL_CP_VERB>().first()->cp_alias.trimmed(), "ONE");
    EXPECT_EQ(on_file.size(MODE_VERB::list), 7u) << "the supplied modes are not added twice";

    // The keyword file is loaded all the same.
    EXPECT_EQ(READ_ASCII_FILE("X", "MISSING", &on_file), 31);
}

TEST_F(WholeConfiguration, AnEditDuringAVerifyOutdatesTheFileItWrites) {
    for (const bool from_binary : {false, true}) {
        put("X.NDF", text_with("ONE"));
        if (from_binary) verify_and_update();
        ASSERT_EQ(READ_ASCII_FILE("X", nullptr, &on_file), 0);
        put("X.NDF", text_with("MEANTIME"));
        ASSERT_EQ(WRITE_BINARY_FILE("X", 0, nullptr, &on_file), 0);
        EXPECT_FALSE(query() & SNA_CF2_IS_CURRENT);
        EXPECT_EQ(alias_read(), "MEANTIME");
        EXPECT_EQ(alias_read(), "MEANTIME");
    }

    // What is written from the same verbs is no such edit.
    ASSERT_EQ(WRITE_ASCII_FILE("X", nullptr, 0, &on_file), 0);
    ASSERT_EQ(WRITE_SECURITY_FILE("X", &on_file), 0);
    ASSERT_EQ(SET_SNA_VERIFY_FLAGS("X", &on_file, SNA_STAMP_NDF | SNA_STAMP_SEC), 0);
    ASSERT_EQ(WRITE_BINARY_FILE("X", 0, nullptr, &on_file), 0);
    EXPECT_TRUE(query() & SNA_CF2_IS_CURRENT);
}

TEST_F(WholeConfiguration, AnOlderTextPutBackOutdatesTheBinaryFile) {
    ASSERT_EQ(verify_and_update(), 0);
    put("X.NDF", text_with("OLD"));
    ASSERT_TRUE(host::File::open("X.NDF", {host::Access::Write})->set_modified(host::now() - std::chrono::hours(1)));
    EXPECT_EQ(alias_read(), "OLD");
    EXPECT_EQ(alias_read(), "OLD") << "the first read has stamped the text file";

    ASSERT_EQ(verify_and_update(), 0);
    EXPECT_TRUE(query() & SNA_CF2_IS_CURRENT);
}

TEST_F(WholeConfiguration, ASecondVerificationWritesTheSameFile) {
    ASSERT_EQ(verify_and_update(&header), 0);
    EXPECT_EQ(warned, 1) << "the security file was missing";
    EXPECT_EQ(contents("X.CFG"), shipped("OVKCFGT.DAT"));
    EXPECT_NE(header.cf2_time.number(), 0u);

    const std::string first = contents("X.CF2");
    ASSERT_EQ(verify_and_update(&header), 0);
    EXPECT_EQ(contents("X.CF2"), first);

    put("X.NDF", text_with("ONE") + "LOCAL_LU LU_NAME(CP);");
    EXPECT_EQ(verify_and_update(&header), 209);
    EXPECT_THAT(take_messages(), Contains(543));
}

TEST_F(WholeConfiguration, AGivenConfigurationIsVerifiedAsItStands) {
    const auto verify = [&](const char* name) {
        CONTROL_INFO* info = &on_file;
        uint16_t information = 0;
        uint8_t features = 0xFF;
        const uint16_t result = VERIFY_NODE_CONFIGURATION(name, nullptr, log_name, nullptr, 0, 1, 0, &information,
                                                          &warned, &features, &info, nullptr);
        EXPECT_EQ(info, &on_file);
        EXPECT_EQ(features, 0);
        return result;
    };
    add_verbs(on_file, {cp()});
    EXPECT_EQ(verify("X"), 0);
    EXPECT_EQ(on_file.verbs<LOCAL_CP_VERB>().first()->cp_alias.trimmed(), "HOME") << "the text file is not read";
    EXPECT_EQ(on_file.size(VerbList::OwnVerb105), 1u);
    take_messages();

    EXPECT_EQ(verify("NINECHARS.NDF"), 20);
    EXPECT_EQ(on_file.size(VerbList::LocalCp), 0u) << "its verbs are released, the control info stays";
    EXPECT_EQ(UPDATE_NODE_CONFIGURATION("NINECHARS.NDF", log_name, 0, nullptr, &on_file, nullptr), 20);
    EXPECT_THAT(take_messages(), IsEmpty());
}

TEST_F(WholeConfiguration, TheVerifyStateLivesInTheProfilesHeader) {
    const auto stored_header = [] { return load_padded<PROFILE_HEADER>(text_bytes(contents("X.CFG"))); };
    const std::tuple<uint16_t, bool, uint8_t> steps[] = {
        {0x04, true, 1}, {0x01, false, 1}, {0x03, true, 1}, {0x0D, false, 0}};
    for (const auto& [flags, unverified, changed] : steps) {
        ASSERT_EQ(SET_SNA_VERIFY_FLAGS("X", &on_file, flags), 0);
        EXPECT_EQ((stored_header().status() & 0x20) != 0, unverified) << flags;
        EXPECT_EQ(query() & 0x0C, changed ? 0x04 : 0x08) << flags;
    }

    put("X.CF2", "");
    put("X.SEC", "");
    ASSERT_EQ(SET_SNA_VERIFY_FLAGS("X", &on_file, 0xF0), 0);
    EXPECT_TRUE(query() & SNA_CF2_IS_CURRENT);
    ASSERT_TRUE(host::delete_file("X.SEC"));
    EXPECT_FALSE(query() & SNA_CF2_IS_CURRENT);
    EXPECT_EQ(query_code, 110);

    ASSERT_TRUE(host::delete_file("X.CFG"));
    EXPECT_EQ(query(), 6);
    EXPECT_EQ(query_code, 33);
    EXPECT_EQ(SET_SNA_VERIFY_FLAGS("X", &on_file, 0x01), 33);
    EXPECT_EQ(take_messages(), (Numbers{419, 419}));
}

TEST_F(WholeConfiguration, AFailingProfileSaysWhichStepFailed) {
    const auto is_unverified = [] {
        return (load_padded<PROFILE_HEADER>(text_bytes(contents("X.CFG"))).status() & area_flag::node_unverified) != 0;
    };
    std::set<uint16_t> results;
    uint16_t result = 0;
    sweep_faults(
        host::Fault::FailOnce, [&] { ASSERT_EQ(SET_SNA_VERIFY_FLAGS("X", &on_file, SNA_SET_UNVERIFIED), 0); },
        [&] { result = SET_SNA_VERIFY_FLAGS("X", &on_file, SNA_SET_VERIFIED); },
        [&] {
            results.insert(result);
            if (result == 0 || result == 33 || result == 43) {
                EXPECT_EQ(is_unverified(), result != 0) << result;
            }
        });
    EXPECT_THAT(results, ::testing::IsSubsetOf({0, 33, 43, 56, 82}));
    EXPECT_THAT(results, ::testing::IsSupersetOf({0, 33, 43, 56}));
    EXPECT_THAT(take_messages(), ::testing::IsSupersetOf({419, 441}));
}

TEST_F(WholeConfiguration, ACallerThatHasLockedTheProfileCanStillRead) {
    ASSERT_EQ(verify_and_update(), 0);
    put("X.NDF", text_with("TWO"));
    SET_LOG_FILENAME(log_name);
    take_messages();

    auto profile = Profile::open("X.CFG", ProfileMode::SharedUpdate);
    ASSERT_TRUE(profile->lock(PROFILE_TYPE_WHOLE));
    EXPECT_EQ(alias_read(), "TWO");
    EXPECT_THAT(take_messages(), IsEmpty());
    EXPECT_TRUE(profile->read_header()->status() & area_flag::node_unverified);
}

TEST_F(WholeConfiguration, OneCreatedConfigurationIsOpenAtATime) {
    CONTROL_INFO* first = nullptr;
    EXPECT_EQ(READ_NODE_CONFIGURATION("NINECHARS.NDF", nullptr, 0, 1, 1, &first), 20);
    EXPECT_EQ(READ_NODE_CONFIGURATION("X", nullptr, 0, 0, 1, &first), 32);
    EXPECT_EQ(take_messages(), Numbers{420});
    ASSERT_EQ(first, nullptr);

    ASSERT_EQ(READ_NODE_CONFIGURATION("X", nullptr, 0, 1, 1, &first), 0);
    std::string alias;
    std::thread second([&] { alias = alias_read(); });
    put("X.NDF", text_with("LATER"));
    FREE_NODE_CONFIGURATION(1, first);
    second.join();
    EXPECT_EQ(alias, "LATER");

    take_messages();
    Fork([] {
        CONTROL_INFO* left_open = nullptr;
        std::exit(READ_NODE_CONFIGURATION("X", nullptr, 0, 1, 1, &left_open));
        return 1;
    }).wait();
    EXPECT_EQ(take_messages(), Numbers{795});
}

}  // namespace
}  // namespace tellurin::testing
