// The profiles here are put together by offset rather than from the layouts, so that a wrong layout shows.
#include <tellurin/nodedef.h>
#include <tellurin/nodedef2.h>

#include <set>

#include "cfgutil/conversions.h"
#include "fixture.h"
#include "formats/older_verbs.h"
#include "profile/builder.h"

namespace tellurin::testing {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::string_literals;

struct Raw {
    explicit Raw(size_t size) : bytes(size, '\0') {}

    Raw& text(size_t offset, std::string_view value) {
        bytes.replace(offset, value.size(), value);
        return *this;
    }
    Raw& name(size_t offset, std::string_view value) { return text(offset, padded_to(value, 8)); }
    Raw& ebcdic(size_t offset, std::string value) {
        for (char& c : value) c = static_cast<char>(to_ebcdic(static_cast<uint8_t>(c)));
        return text(offset, value);
    }
    Raw& byte(size_t offset, uint8_t value) { return text(offset, text_of(bytes_of(value))); }
    Raw& word(size_t offset, size_t value) {
        return text(offset, text_of(bytes_of(Le16(static_cast<uint16_t>(value)))));
    }

    std::string bytes;
};

/// A user-defined record.
Raw record(uint8_t type, size_t length, std::string_view name = {}) {
    Raw raw = Raw(length).word(0, length).byte(2, type).byte(3, 2);
    return name.empty() ? raw : raw.name(16, name);
}

/// The same at both levels: link L runs on the port in slot 2, with one circuit and three directory entries.
std::vector<Raw> x25_records(size_t link_length, size_t dlc_length) {
    const auto entry = [](std::string_view name, std::string_view link) {
        return record(46, 170, name).word(84, 1).name(86, link).word(96, 1).text(106, "1234           ");
    };
    return {record(44, 96, "P").word(84, 2),
            record(45, link_length, "L").name(84, "P").word(112, 2).word(178, 512).word(180, 1).word(196, 7),
            entry("A", "L").word(94, 2).name(98, "PVC"),
            entry("B", "NOLINK"),
            entry("C", "L").word(96, 2),
            record(49, dlc_length, "L").word(86, 1).text(103, "0265"),
            record(49, dlc_length, "NOLINK").text(103, "0265"),
            record(51, 120, "PVC").word(92, 9).word(94, 1)};
}

class Connections : public CfgutilTest {
protected:
    std::vector<std::string> adapters() const {
        std::vector<std::string> names;
        for (const auto& adapter : control.verbs<ADAPTER_RECORD>()) {
            names.push_back(
                concat(adapter.dlc_name.trimmed(), ' ', adapter.adapter_number, adapter.free_link ? " free" : ""));
        }
        return names;
    }

    template <class Record>
    const Record& only() const {
        EXPECT_EQ(control.verbs<Record>().count(), 1u) << to_number(Record::list);
        static const Record none{};
        return control.verbs<Record>().empty() ? none : *control.verbs<Record>().first();
    }

    void expect_x25_records() const {
        EXPECT_EQ(control.size(VerbList::X25Directory), 2u);
        const auto& entry = only<X25_DIRECTORY_ENTRY>();
        EXPECT_EQ(concat(entry.name.view(), entry.pvc_name.view(), entry.address_kind, entry.address_length,
                         entry.adapter_number),
                  "A       PVC     041");
        const auto& link = only<X25_LINK_ENTRY>();
        EXPECT_EQ(concat(link.init_link_mode, ' ', link.circuit_settings[22], ' ', link.packets_modulo_128, ' ',
                         link.window_settings[7]),
                  "1 512 0 7");
        EXPECT_EQ(only<X25_NAME_ENTRY>().logical_channel_number, 9);
    }
};

class CurrentProfile : public Connections {
protected:
    CurrentProfile() {
        put_item(1, Raw(512).byte(26, 1).text(32, "KEY1KEY1KEY2KEY2").byte(48, 0x81));
        put_item(5, Raw(512).word(122, 64));
    }

    void put_item(uint8_t type, const Raw& item) { profile.put_entry(type, "", text_bytes(item.bytes)); }

    void put_record(const Raw& raw, size_t key_length = 8) {
        const auto type = static_cast<uint8_t>(raw.bytes[2]);
        if (!has_set[type]) profile.add_record_set(type, {.record_length = raw.bytes.size(), .key_length = key_length});
        has_set[type] = true;
        profile.put_record(type, text_bytes(raw.bytes));
    }

    void put_session(char letter, uint8_t kind = 2, uint8_t type = 1) {
        put_record(record(62, 321)
                       .byte(16, letter)
                       .byte(17, kind)
                       .name(78, {&letter, 1})
                       .byte(87, type)
                       .byte(134, 7)
                       .name(146, "LUA")
                       .ebcdic(154, "HOST    "),
                   1);
    }

    uint16_t read() {
        put("A.CFG", profile.bytes());
        return READ_LANCIA4_FILE("A.CFG", &control);
    }

    ProfileBuilder profile;
    std::array<bool, 256> has_set{};
};

TEST_F(CurrentProfile, FillsEveryListAfreshEachTime) {
    put(dlc_file, contents(dlc_file).substr(0, contents(dlc_file).find_last_of('\n') + 1) +
                      padded_to("D OTHER.DLL    MAIN      SDLC     01", 78) + "\r\n\x1A");
    put_item(3, Raw(512).byte(248 + 18, 1).word(248 + 20, 6).word(248 + 38, 1).name(248 + 42, "NET"));
    put_record(record(50, 42, " TWINX01").byte(3, 1));
    put_record(record(67, 157).byte(16, 3).byte(19, 3).word(25, 1).byte(77, 4), 1);
    put_record(record(68, 117).byte(16, 1).byte(40, 2), 1);
    for (const Raw& raw : x25_records(338, 128)) put_record(raw);
    put_session('A');
    put_session('B', 1);
    put_session('C', 2, 2);
    ASSERT_EQ(read(), 0);
    ASSERT_EQ(READ_LANCIA_X25_ENTRIES("A.CFG", &control), 0);

    EXPECT_THAT(adapters(),
                ElementsAre("KOLVANET 1 free", "TWINAX 0", "SDLC 3 free", "QOXIDLC 1", "X25DLC 1 free", "X25DLC 255"));
    EXPECT_EQ(text_of(fixed_bytes(*control.at(VerbList::Adapters, 1))).substr(34, 8), "NET     ");
    EXPECT_EQ(text_of(fixed_bytes(*control.at(VerbList::Adapters, 3))).substr(50), "\4\2");
    EXPECT_EQ(text_of(bytes_of(only<PROFILE_SUMMARY_RECORD>())).substr(18),
              "KEY1KEY1KEY2KEY2\1\1\0\0\0\0\0\0\0\0\1\0"s);
    expect_x25_records();
    const auto& lus = only<LU_3270_ENTRIES>();
    EXPECT_EQ(concat(lus.count, lus.lu_names[0].view(), lus.lua_lu_names[0].view(), lus.link_names[0].view(),
                     lus.nau_addresses[0], lus.names_lua_lus),
              "1A       LUA     HOST    71");
    EXPECT_TRUE(IS_LAN_ADAPTER("KOLVANET", &control));
    EXPECT_EQ(control.verbs<DLC_PROFILE_RECORD>().first()->adapter_limit, 2);
    EXPECT_EQ(control.verbs<DLC_PROFILE_RECORD>().count(), 8u) << "the second SDLC line too";
    EXPECT_EQ(logged(), Ids{});
}

TEST_F(CurrentProfile, AnOutsideCallerMayGoOnReadingTheRecordsItHolds) {
    for (const Raw& raw : x25_records(338, 128)) put_record(raw);
    ASSERT_EQ(read(), 0);
    X25_DIRECTORY_ENTRY* held = control.verbs<X25_DIRECTORY_ENTRY>().first();
    ASSERT_EQ(READ_LANCIA_X25_ENTRIES("A.CFG", &control), 0);
    expect_x25_records();
    EXPECT_NE(control.verbs<X25_DIRECTORY_ENTRY>().first(), held);
    EXPECT_EQ(QUERY_VERB_INDEX(&control, to_number(VerbList::X25Directory), held), 0);
    EXPECT_EQ(held->name.view(), "A       ");
    EXPECT_EQ(FREE_VERB_STORAGE(&header_of(*held), 0, nullptr), 0) << "needs no control info";
}

TEST_F(CurrentProfile, RefusesThe27thSession) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) put_session(letter);
    EXPECT_EQ(read(), 0);
    put_session('9');
    EXPECT_EQ(read(), 74);
    EXPECT_EQ(logged(), Ids{"APN0441E"});
}

TEST_F(CurrentProfile, SaysWhatIsMissing) {
    put(dlc_file, std::string(40, 'D'));
    EXPECT_EQ(read(), 43);
    EXPECT_EQ(logged(), (Ids{"APN0811E", "APN0441E"}));
    host::set_variable("DPATH", "");
    EXPECT_EQ(read(), 75);
    EXPECT_EQ(logged(), (Ids{"APN0808E", "APN0441E"}));

    profile = ProfileBuilder();
    EXPECT_EQ(read(), 80);
    put_item(1, Raw(512));
    EXPECT_EQ(read(), 81);
    EXPECT_TRUE(host::delete_file("A.CFG")) << "the profile is closed again";
    profile = ProfileBuilder({1, 2, 0});
    EXPECT_EQ(read(), 33);
    EXPECT_EQ(logged(), (Ids{"APN0441E", "APN0441E", "APN0419E"}));
    EXPECT_EQ(control.size(VerbList::ProfileSummary), 0u);
}

TEST_F(CurrentProfile, AFailedFileOperationEndsInAResultAndAClosedProfile) {
    put_item(3, Raw(512).byte(18, 1));
    for (const Raw& raw : x25_records(338, 128)) put_record(raw);
    put_session('A');
    put("A.CFG", profile.bytes());
    std::set<uint16_t> results;
    const auto job = [&] {
        const uint16_t result = READ_LANCIA4_FILE("A.CFG", &control);
        results.insert(result);
        const Ids ids = logged();
        if (result == 0) {
            EXPECT_EQ(ids, Ids{});
        } else {
            EXPECT_THAT(ids, ::testing::Contains(AnyOf("APN0441E", "APN0419E"))) << result;
        }
    };
    const auto is_closed = [] { EXPECT_TRUE(host::delete_file("A.CFG")); };
    sweep_faults(
        host::Fault::FailOnce, [&] { put("A.CFG", profile.bytes()); }, job, is_closed);
    EXPECT_THAT(results, ::testing::IsSubsetOf({0, 33, 43, 74, 75, 80, 81, 82, 83}));
    EXPECT_THAT(results, ::testing::IsSupersetOf({0, 33, 43, 80, 81, 82}));
}

TEST_F(CurrentProfile, NoDamageToTheDlcFileDoesHarm) {
    const std::string whole = contents(dlc_file);
    for (size_t at = 0; at < whole.size(); at += 5) {
        put(dlc_file, whole.substr(0, at));
        EXPECT_THAT(read(), AnyOf(0, 43)) << at;
        std::string changed = whole;
        changed[at] =
            "D*\x1A\0\xFF"
            "9\n"[at % 7];
        put(dlc_file, changed);
        EXPECT_THAT(read(), AnyOf(0, 43)) << at;
        for (const VERB_HEADER& profile : control.verbs<VERB_HEADER>(VerbList::DlcProfiles)) {
            EXPECT_EQ(profile.total_length, sizeof(DLC_PROFILE_RECORD)) << at;
        }
    }
}

class OlderProfile : public Connections {
protected:
    OlderProfile() {
        profile.header().application_features = 0x30;
        put_records(record(1, 512).byte(272, 1).text(480, "KEY1KEY1KEY2KEY2").byte(496, 1));
    }

    /// In an entry of their own, with filler behind them.
    template <class... More>
    void put_records(const Raw& first, const More&... more) {
        std::string data = concat(first.bytes, more.bytes...);
        data.resize(std::max<size_t>(data.size(), 512), '\x22');
        profile.put_entry(static_cast<uint8_t>(data[2]), concat('E', ++entries), text_bytes(data));
    }

    void put_adapters() {
        put_records(record(2, 136).word(63 + 13, 1).byte(63 + 15, 1).text(63 + 17, "0521").word(63 + 21, 1));
        put_records(record(3, 136).byte(3 + 15, 1).word(3 + 17, 3).text(3 + 19, "16393").name(3 + 39, "NET"));
        put_records(record(50, 60, "MODEL").byte(3, 3).text(28, "1111"), record(50, 60, "T").text(28, "4105"));
        for (const Raw& raw : x25_records(240, 160)) put_records(raw);
    }

    void put_hosts() {
        Raw sessions =
            record(5, 1800).word(16, 3).text(26, "@LANAD").word(34, 2).word(882 + 16, 4).name(882 + 18, "DIR");
        for (size_t slot = 0; slot < 7; ++slot) {
            const size_t start = slot / 5 * 882 + slot % 5 * 166;
            sessions.name(start + 68, concat("LU", slot))
                .byte(start + 80, static_cast<uint8_t>(slot + 2))
                .word(start + 88, slot != 1);
        }
        put_records(sessions);
        put_records(Raw(2558)
                        .byte(2, 23)
                        .text(16 + 4, "POOL")
                        .text(1032, "020A")
                        .text(1540, "  1F")
                        .word(2050, 30)
                        .word(2556, 2));
        put_records(record(54, 160, "LUA").text(84, "1F").word(86, 4).word(88, 1).text(90, "404142434445"));
        put_records(
            record(53, 150, "WLU").name(84, "WS").text(92, "0506").word(96, 3).name(102, "DIR").text(128, "POOL"));
        put_records(record(48, 60, "HOST").word(24, 1).word(26, 2).word(48, 8).word(50, 9));
        put_records(record(40, 232, "NONE"), record(40, 232, "LAN").word(84, 1).word(86, 6));
    }

    void put_verbs() {
        const auto tagged = [](std::string_view tag, const Raw& body) {
            return Raw(10).name(0, tag).word(8, 10 + body.bytes.size()).bytes + body.bytes;
        };
        const auto masked = [](Raw password) {
            MASK(password.bytes.data(), static_cast<uint16_t>(password.bytes.size()));
            return password.bytes;
        };
        const Raw lu = Raw(36 + 108)
                           .word(0, 33)
                           .ebcdic(20, "LU      ")
                           .word(34, 108)
                           .word(36, 108)
                           .word(36 + 2, 78)
                           .ebcdic(36 + 20, "NET.PARTNER      ")
                           .text(36 + 40, masked(Raw(8).name(0, "secret")))
                           .word(36 + 76, 28)
                           .word(116, 14)
                           .ebcdic(118, "MODE    ")
                           .word(130, 14)
                           .byte(132, 255);
        const std::string verbs =
            tagged("DEF_VERB", Raw(40).word(0, 32).ebcdic(10, "NET     PU      ")) +
            tagged("REMARK", Raw(30).word(0, 32)) + tagged("DEF_VERB", lu) + tagged("DEF_SAM", Raw(12).word(0, 40)) +
            tagged("DEF_VERB", Raw(60).word(0, 21).ebcdic(52, "MODE    ")) + tagged("END_RCDS", Raw(0));
        const std::string user =
            tagged("USER", Raw(20).ebcdic(0, "me        ").text(10, masked(Raw(10).ebcdic(0, "mine      "))));
        const std::string program = tagged("TP", Raw(204).byte(36, 6).ebcdic(37, "AB"));

        profile.header().link_lines =
            profile.add_area(AreaKind::LinkLines, text_bytes(Raw(100).text(80, "C").text(91, "05D 1234F").bytes));
        const size_t start = profile.header().link_lines.offset + 100;
        const Raw head = Raw(24)
                             .word(12, start + 24 + verbs.size())
                             .word(16, 1)
                             .word(18, start + 24 + verbs.size() + user.size())
                             .word(22, 1);
        profile.header().verbs = profile.add_area(AreaKind::Verbs, text_bytes(head.bytes + verbs + user + program));
        ASSERT_EQ(profile.header().verbs.offset, start);
    }

    uint16_t read(const std::string& file, uint16_t with_verbs = 1) {
        put("A.CFG", file);
        control.clear();
        return READ_LANCIA3_FILE("A", with_verbs, &control);
    }

    template <class Record>
    std::string_view data() const {
        return text_of(bytes_of(only<Record>())).substr(18);
    }

    ProfileBuilder profile{{1, 2, 0}};
    int entries = 0;
};

TEST_F(OlderProfile, BringsTheConfiguredAdaptersIntoUse) {
    put(dlc_file, contents(dlc_file).substr(0, contents(dlc_file).find_last_of('\n') + 1) +
                      padded_to("D OTHER.DLL    MAIN      sdlc", 78) + "\r\n\x1A");
    ASSERT_EQ(read(profile.bytes()), 0);
    EXPECT_EQ(control.size(VerbList::DlcProfiles), 7u);
    EXPECT_EQ(control.size(VerbList::Adapters), 11u);
    EXPECT_THAT(adapters(), ElementsAre());

    put_adapters();
    ASSERT_EQ(read(profile.bytes()), 0);
    EXPECT_THAT(adapters(), ElementsAre("SDLC 1 free", "QOXTRNET 0", "TWINAX 0", "X25DLC 1 free", "X25DLC 255"));
    std::string sizes;
    for (const auto& adapter : control.verbs<ADAPTER_RECORD>()) sizes += concat(adapter.max_i_field_size, ' ');
    EXPECT_EQ(sizes, "521 16393 4105 265 265 ");
    EXPECT_EQ(control.verbs<DLC_PROFILE_RECORD>().count(), 4u);
    EXPECT_EQ(control.verbs<DLC_PROFILE_RECORD>().first()->loaded, 1);
    expect_x25_records();
}

TEST_F(OlderProfile, KeepsEveryHostConnection) {
    put_hosts();
    ASSERT_EQ(read(profile.bytes()), 0);
    std::vector<std::string> sessions;
    for (const auto& lus : control.verbs<LU_3270_ENTRIES>()) {
        for (size_t i = 0; i < lus.count; ++i) {
            sessions.push_back(concat(lus.lu_names[i].trimmed(), ' ', lus.nau_addresses[i], ' ',
                                      lus.dlc_names[i].trimmed(), ' ', lus.adapter_numbers[i], ' ',
                                      text_of(lus.addresses[i]).substr(0, lus.address_lengths[i]),
                                      lus.x25_entry_names[i].trimmed()));
        }
    }
    EXPECT_THAT(sessions, ElementsAre("LU0 2 QOXTRNET 1 @LANAD", "LU2 4 QOXTRNET 1 @LANAD", "LU3 5 QOXTRNET 1 @LANAD",
                                      "LU4 6 QOXTRNET 1 @LANAD", "LU5 7 X25DLC 0 DIR", "LU6 8 X25DLC 0 DIR"));
    const std::string blanks(16, ' ');
    EXPECT_EQ(data<OLDER_LUA_LU>(), "QOXPCNETLUA     \x1F\0\0\6@ABCDE  "s + blanks);
    EXPECT_EQ(data<OLDER_GATEWAY_LU>(), "WLU     \0\0X25DLC  \0\0POOL\6WS      DIR     \0"s + blanks);
    EXPECT_EQ(data<OLDER_HOST_CONNECTION>(), "HOST    SDLC    \1\0        "s + blanks + "\x09\0\x08\0"s);
    EXPECT_EQ(data<OLDER_LAN_ADAPTER>(), "LAN     QOXPCNET\0\0"s);
    EXPECT_EQ(data<OLDER_GATEWAY_POOLS>(),
              Raw(2051).text(18, "\2\2\x0A").byte(274, 0x1F).text(531, "POOL").word(1545, 30).bytes.substr(18));
}

TEST_F(OlderProfile, TakesAtMost254GatewayPools) {
    put_records(Raw(2558).byte(2, 23).text(1032 + 2 * 253, "FE").text(2552, "MARK").word(2556, 254));
    std::string file = profile.bytes();
    ASSERT_EQ(read(file), 0);
    const auto& pools = only<OLDER_GATEWAY_POOLS>();
    EXPECT_EQ(concat(pools.count, ' ', pools.first_addresses[253], ' ', pools.settings[253]), "254 254 19282");
    file[file.find("MARK") + 4] = '\xFF';
    ASSERT_EQ(read(file), 0);
    EXPECT_EQ(control.size(VerbList::Records210), 0u);
}

TEST_F(OlderProfile, TranslatesTheVerbAreaOnRequest) {
    put_verbs();
    ASSERT_EQ(read(profile.bytes(), 0), 0);
    EXPECT_EQ(control.size(VerbList::OlderLocalCp), 0u);
    profile.header().link_lines.flags = 0x80;
    ASSERT_EQ(read(profile.bytes()), 0);

    EXPECT_EQ(data<PROFILE_SUMMARY_RECORD>(), "KEY1KEY1KEY2KEY2\1\x21\1\0\1\0\0\0\1\0\0\0"s);
    EXPECT_EQ(data<NODE_IDENTIFIER_RECORD>(), "\x05\xD1\x23\x4F");
    EXPECT_EQ(only<OLDER_LOCAL_CP_VERB>().pu_name.trimmed(), "PU");
    EXPECT_EQ(header_of(only<OLDER_ATTACH_MANAGER_VERB>()).total_length, 12);
    EXPECT_EQ(only<OLDER_CNOS_VERB>().mode_name.trimmed(), "MODE");
    EXPECT_EQ(only<OLDER_USER_PASSWORD_VERB>().password.trimmed(), "mine");
    EXPECT_EQ(only<OLDER_TP_VERB>().tp_name.trimmed(), "\6AB");
    EXPECT_EQ(header_of(only<OLDER_TP_VERB>()).change_state, VERB_STATE_SERVICE_NAME);

    const auto& lu = only<OLDER_LOCAL_LU_VERB>();
    const OlderPartner partner = decode_older_partners(fixed_bytes(lu)).value().at(0);
    EXPECT_EQ(concat(lu.lu_name.view(), lu.partner_count, partner.entry.fq_name.view(), partner.entry.password.view(),
                     partner.modes.at(0).entry.name.view()),
              "LU      1NET.PARTNER      secret  MODE    ");
    EXPECT_TRUE(partner.modes.at(1).entry.is_implicit());
}

TEST_F(OlderProfile, RefusesWhatCannotBeRight) {
    put_verbs();
    const std::string file = profile.bytes();
    const auto changed = [&](size_t offset, size_t word) { return Raw(0).text(0, file).word(offset, word).bytes; };
    const size_t directory = load_padded<PROFILE_HEADER>(text_bytes(file)).directory.offset;
    const size_t lu = file.find("REMARK") + 40 + 10;
    const std::pair<const char*, std::string> cases[] = {
        {"cut short", file.substr(0, 300)},
        {"a chain in a circle", changed(directory + 4, directory)},
        {"too many entries", changed(directory + 15, 96 << 8 | 6)},
        {"data beyond the end", changed(directory + 32 + 14, 100)},
        {"a record shorter than its prefix", changed(file.find("KEY1") - 480, 2)},
        {"a verb shorter than its prefix", changed(lu - 2, 9)},
        {"a partner without length", changed(lu + 36, 0)},
        {"modes beyond their partner", changed(lu + 36 + 76, 42)},
        {"an overlong password", changed(file.find("USER") + 8, 31)},
    };
    for (const auto& [what, damaged] : cases) {
        EXPECT_EQ(read(damaged), 43) << what;
        EXPECT_EQ(logged(), Ids{"APN0408E"}) << what;
    }
    EXPECT_EQ(read(changed(4, 1 << 8)), 65);
    EXPECT_EQ(READ_LANCIA3_FILE("A.SEC", 0, &control), 23);
    EXPECT_EQ(READ_LANCIA3_FILE("B", 0, &control), 33);
    EXPECT_EQ(logged(), (Ids{"APN0411E", "APN0425E", "APN0419E"}));
}

TEST_F(OlderProfile, TakesTheConnectionsFromTheProfileAlone) {
    put("A.CFG", profile.bytes());
    host::set_variable("DPATH", "");
    EXPECT_THAT(output_of([&] { EXPECT_EQ(READ_LANCIA3_FILE("A", 1, &control), 75); }), HasSubstr("APN0808E"));
    EXPECT_EQ(logged(), Ids{"APN0441I"});
    host::set_variable("DPATH", R"(C:\TLLIB)");

    control.add<ADAPTER_RECORD>()->dlc_name = SnaName::padded("STALE");
    control.add<LU_3270_ENTRIES>();
    ASSERT_EQ(READ_LANCIA3_FILE("A", 1, &control), 0);
    EXPECT_THAT(adapters(), ElementsAre());
    EXPECT_EQ(control.size(VerbList::Adapters), 11u) << "the data links of LUPROF.DAT, and nothing from before";
    EXPECT_EQ(control.size(VerbList::Lu3270Entries), 0u);

    ASSERT_TRUE(host::delete_file(dlc_file));
    EXPECT_EQ(READ_LANCIA3_FILE("A", 1, &control), 33);
    EXPECT_EQ(logged(), Ids{"APN0809E"});
}

TEST_F(OlderProfile, NoChangedByteOfTheVerbsOrTheDirectoryDoesHarm) {
    put_verbs();
    put_hosts();
    const std::string file = profile.bytes();
    put("A.CFG", file);
    const auto disk = host::File::open("A.CFG", {.access = host::Access::Write});
    const size_t directory = load_padded<PROFILE_HEADER>(text_bytes(file)).directory.offset;
    for (size_t offset = 0; offset < directory + 3 * 512; ++offset) {
        ASSERT_TRUE(disk->write_at(offset, bytes_of(static_cast<uint8_t>(~file[offset]))));
        control.clear();
        EXPECT_THAT(READ_LANCIA3_FILE("A", 1, &control), ::testing::AnyOf(0, 43)) << offset;
        ASSERT_TRUE(disk->write_at(offset, bytes_of(file[offset])));
    }
}

}  // namespace
}  // namespace tellurin::testing
