#include "small_verbs.h"

namespace tellurin::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct Case {
    Verbs verbs;
    Numbers messages;
    uint16_t result;
    const char* shown = "";  ///< somewhere in the log
};

const LOCAL_CP_VERB network_node = cp("N.CP", NodeType::NetworkNode);
const DLC_PROFILE_RECORD lan_profile{.dlc_name = Name("LAN"), .module_name = lan_module_name};

class Checks : public ApnSandbox {
protected:
    /// Adds an end node N.CP unless the verbs have a node, and a host link H with a PU of its own.
    uint16_t verify(const Verbs& verbs) {
        control.clear();
        add_verbs(control, verbs);
        if (control.verbs<LOCAL_CP_VERB>().empty()) add_verbs(control, {cp()});
        add_verbs(control, {host_link("H", "HPU"), adapter(Name("WIRE")), adapter(Name("LAN")), lan_profile});
        return verify_again();
    }

    uint16_t verify_again() { return VERIFY_BINARY_FILE(&information_seen, &warning_seen, 0, &control); }

    void expect(const std::vector<Case>& cases) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const uint16_t result = verify(cases[i].verbs);
            const Numbers messages = take_messages();
            SCOPED_TRACE(concat("case ", i, '\n', log_text));
            EXPECT_EQ(messages, cases[i].messages);
            EXPECT_EQ(result, cases[i].result);
            EXPECT_THAT(log_text, HasSubstr(cases[i].shown));
            EXPECT_EQ(warning_seen, log_text.find("W: ") != std::string::npos);
            EXPECT_EQ(information_seen, log_text.find("I: ") != std::string::npos);
        }
    }

    /// Each subject with each other verb gives the message of the table, where that has one.
    void expect_pairs(const Verbs& others, const std::vector<std::pair<AnyVerb, Numbers>>& subjects,
                      const AnyVerb& node) {
        for (const auto& [subject, messages] : subjects) {
            for (size_t i = 0; i < messages.size(); ++i) {
                if (messages[i] == 0) continue;
                const bool has_node = subject.list == VerbList::LocalCp || others[i].list == VerbList::LocalCp;
                EXPECT_NE(verify(has_node ? Verbs{others[i], subject} : Verbs{node, others[i], subject}), 0);
                EXPECT_THAT(take_messages(), Contains(messages[i]).Times(1));
            }
        }
    }

    CONTROL_INFO control;
    uint16_t information_seen = 0;
    uint16_t warning_seen = 0;
};

TEST_F(Checks, WithoutANodeNothingElseIsChecked) {
    add_verbs(control, {lu("A", "A"), lu("A", "A")});
    EXPECT_EQ(verify_again(), 201);
    EXPECT_EQ(take_messages(), Numbers{529});
}

TEST_F(Checks, TheConfigurationAsAWhole) {
    const auto wildcard = with(location("", "N.OWNER"), [](auto& v) { v.wildcard_entry = WildcardEntry::Wildcard1; });
    const auto preferred = [](Name name) { return with(link(name), [](auto& v) { v.preferred_nn_server = 1; }); };
    const auto tp = [](Name name, TpOperation operation) {
        return TP_VERB{.tp_name = name, .filespec = Name("RUN.EXE"), .tp_operation = operation};
    };
    const auto through_lua = with(session("S", 2), [](auto& v) { v.names_lua_lus = 1, v.lua_lu_names[0] = Name("U"); });
    const auto unknown = with(AnyVerb(VERB_110_DATA{}), [](auto& v) { v.bytes[0] = 77; });
    const auto to_network_node = with(link("L"), [](auto& v) { v.adjacent_node_type = AdjacentNodeType::NetworkNode; });
    expect({
        {{}, {}, 0},
        {{PROFILE_SUMMARY_RECORD{}}, {806}, 0},
        {{cp(), with(cp(), [](auto& v) { v.cp_alias = Name("OTHER"); })}, {530}, 202},
        {{wildcard, wildcard}, {531}, 203},
        {{DEFAULTS_VERB{}, DEFAULTS_VERB{}}, {532}, 204},
        {{ATTACH_MANAGER_VERB{}, ATTACH_MANAGER_VERB{}}, {533}, 0},
        {{DEFAULTS_VERB{.directory_for_inbound_attaches = Name("*")}}, {534}, 0},
        {{network("N.CN")}, {536}, 0},
        {{network("N.CN"), to_network_node}, {}, 0},
        {{preferred("A"), preferred("B")}, {538}, 0},
        {{tp("A", TpOperation::Operation0), tp("B", TpOperation::Operation1), tp("C", TpOperation::Operation2)},
         {534, 539},
         244,
         "RUN.EXE"},
        {{adapter(dlc::token_ring, 1), adapter(dlc::pc_network), adapter(dlc::kolvanet), adapter(dlc::sdlc),
          adapter(dlc::x25), adapter(dlc::twinax), adapter(dlc::idlc)},
         {812, 813, 814, 815, 816, 817, 940},
         0,
         "QOXTRNET adapter 1 "},
        {{adapter(dlc::token_ring, 1), station("", "QOXTRNET")}, {}, 0},
        {{VERB_110_DATA{}, VERB_110_DATA{}}, {963}, 204},
        {{through_lua}, {987}, 156},
        {{through_lua, lua("U", 2), lu("S", "S")}, {}, 0},
        {{session("S", 2, "NONE")}, {966}, 210},
        {{session("S", 2, "L"), link("L")}, {936}, 210},
        {{unknown}, {673}, 200, "77"},
        {{SIDE_INFO_SECURITY_VERB{}, ATTACH_MANAGER_VERB{}, VERB_110_DATA{}}, {}, 0},
        {{mode("M"), mode("M"), lu("A", "X"), lu("B", "X")}, {587, 650}, 228},
    });

    control.clear();
    add_verbs(control, {cp(), network("N.CN", 0)});
    verify_again();
    EXPECT_EQ(take_messages(), (Numbers{535, 574}));
}

TEST_F(Checks, VerificationCompletesTheConfigurationOnce) {
    const auto route = with(from_head<AppcAttachRoute>({}), [](auto& v) { v.lu_aliases = {Name("d*")}; });
    const auto starting = with(link("W"), [](auto& v) { v.activate_at_startup = 1; });
    ASSERT_EQ(verify({starting, station("W", ""), lu("D", "DEP", 2, "H"), route, location("N.A", "N.OWNER", "N.NN"),
                      location("", "N.B", "N.NN"), location("N.NN", "N.OWNER")}),
              0);
    EXPECT_EQ(take_messages(), (Numbers{619, 620}));
    EXPECT_EQ(verify_again(), 0);
    EXPECT_THAT(take_messages(), IsEmpty());

    ASSERT_EQ(control.size(VerbList::LinkActivations), 1u);
    EXPECT_EQ(control.verbs<LINK_ACTIVATION_VERB>().first()->activation, LinkActivation::Generated);
    ASSERT_EQ(control.size(VerbList::OwnVerb105), 1u);
    EXPECT_EQ(control.verbs<VERB_105>(VerbList::OwnVerb105).first()->kind, Verb105Kind::OwnNode);
    EXPECT_EQ(control.verbs<LOGICAL_LINK_VERB>().first()->gateway_link, 1);
    EXPECT_EQ(control.verbs<LOCAL_LU_VERB>().first()->attach_route_mark, 32);

    control.clear(VerbList::LinkActivations);
    control.clear(VerbList::OwnVerb105);
    for (size_t size = 0x8000; size != 0; size /= 2) {
        while (control.try_allocate(size)) continue;
    }
    EXPECT_EQ(verify_again(), 251);
    EXPECT_EQ(take_messages(), (Numbers{402, 537, 402, 872}));
}

TEST_F(Checks, EachNameHasOneHolder) {
    const AnyVerb as_cp = cp("N.X", NodeType::NetworkNode);
    const Verbs holders = {as_cp,
                           network("n.x"),
                           link("L", "N.X"),
                           lu("x", "A1"),
                           session("X", 1),
                           lua("X", 2),
                           station("", "LAN", {station_lu("X", 3)}),
                           partner("N.X"),
                           location("X", "N.O", "N.S"),
                           location("N.P", "N.X", "N.S"),
                           location("", "N.X", "N.S"),
                           location("N.P", "N.O", "N.X"),
                           location("", "N.O", "N.X")};
    const auto client = from_head<ClientIndepAppcAccess>({.lu_name = Name("X")});
    std::vector<std::pair<AnyVerb, Numbers>> subjects = {
        {as_cp, {0, 541, 542, 543, 544, 545, 546, 547, 548, 549, 550, 551, 552}},
        {network("N.X"), {0, 560, 561, 562, 563, 564, 565, 566, 567, 568, 569, 570, 571}},
        {lu("X", "A2"), {0, 0, 588, 589, 590, 591, 592, 593, 594, 595, 596, 597, 598}},
        {lua("X", 12), {0, 0, 578, 0, 913, 912, 914, 610, 627, 633, 634, 639, 640}},
        {station("", "WIRE", {station_lu("X", 13)}), {0, 0, 579, 0, 922, 0, 921, 611, 628, 635, 636, 641, 642}},
        {client, {947, 948, 949, 950, 951, 952, 953, 954, 955, 956, 957, 958, 959}},
        {link("M", "N.X"), {0, 0, 0, 0, 577}},
        {partner("N.X"), {0, 0, 0, 0, 609, 0, 0, 608}},
        {location("X", "N.O", "N.S"), {0, 0, 0, 0, 626, 0, 0, 0, 621, 622, 623, 624, 625}},
        {location("N.Q", "N.X", "N.S"), {0, 0, 0, 0, 631, 0, 0, 0, 622, 0, 0, 630}},
        {location("", "N.X", "N.S"), {0, 0, 0, 0, 632, 0, 0, 0, 623}},
        {location("N.Q", "N.R", "N.X"), {0, 0, 0, 0, 637, 0, 0, 0, 624}},
        {location("", "N.R", "N.X"), {0, 0, 0, 0, 638, 0, 0, 0, 625}},
    };
    const std::pair<AnyVerb, int> named_verbs[] = {
        {verb_100("V", "N.Y", "N.X"), 823},
        {verb_100("V", "N.X"), 835},
        {VERB_103{.name = Name("V"), .qualified_name = Name("N.X")}, 850},
        {verb_105("V", "N.X"), 875},
        {verb_105("V", "N.Y", "N.X"), 887},
    };
    for (auto [verb, first] : named_verbs) {
        for (; verb.change_state <= VERB_STATE_SERVICE_NAME; ++verb.change_state, ++first) {
            subjects.push_back({verb, {first, first + 2, 0, first + 4, first + 6, first + 8, first + 10}});
        }
    }
    expect_pairs(holders, subjects, network_node);
}

TEST_F(Checks, EachAddressOnAPuHasOneHolder) {
    const Verbs holders = {lu("A", "A", 5, "H"), session("B", 5), lua("C", 5), station("", "LAN", {station_lu("D", 5)}),
                           gateway("H", {pool("O", {{1, 2}}), pool("P", {{3, 3}, {4, 6}})})};
    const auto node = with(cp(), [](auto& v) { v.nau_address = 5, v.host_fp_link_name = Name("H"); });
    expect_pairs(holders,
                 {
                     {node, {555, 556, 557, 558, 559}},
                     {lu("E", "E", 5, "h"), {599, 600, 601, 602, 603}},
                     {lua("F", 5), {0, 916, 915, 917, 918}},
                     {station("", "WIRE", {station_lu("G", 5)}), {0, 924, 0, 923, 925}},
                 },
                 cp());
    expect({
        {{host_link("J"), lu("A", "A", 5, "H"), lu("B", "B", 5, "J"), lu("C", "C", 5)},
         {599},
         211,
         "NAU address 5 of LOCAL_LU C is also taken by LOCAL_LU B "},
        {{gateway("H", {pool("A", {{2, 10}}), pool("B", {{5, 6}})})}, {934}, 211},
        {{gateway("H", {pool("A", {{5, 6}}), pool("B", {{2, 10}})})}, {934}, 211},
        {{gateway("H", {pool("A", {{2, 4}, {5, 255}})})}, {}, 0},
        {{gateway("H", {pool("A", {{2, 10}})}), session("S", 4)}, {968}, 211},
    });
}

TEST_F(Checks, TheNodeItsNetworksAndItsDefaults) {
    const auto with_focal_link = [](Name name) { return with(cp(), [&](auto& v) { v.host_fp_link_name = name; }); };
    const auto lines = [](SnaName dlc_name, uint8_t number, uint8_t count) {
        return ADAPTER_RECORD{.dlc_name = dlc_name, .adapter_number = number, .line_count = count};
    };
    expect({
        {{lu("A", "HOME")}, {540}, 208},
        {{lu("A", "home")}, {}, 0},
        {{lua("home", 2)}, {1007}, 208},
        {{with_focal_link("NONE")}, {553}, 210},
        {{with_focal_link("L"), link("L")}, {554}, 0},
        {{with_focal_link("H")}, {972}, 155},
        {{network_node, location("N.A", "N.O", "N.CP", 1)}, {}, 0},
        {{network_node, network("N.CN", 2, Name("NONE"))}, {572}, 215},
        {{network_node, network("N.CN", 2, Name("WIRE"))}, {573}, 216},
        {{network_node, network("N.CN", 5)}, {}, 0},
        {{network_node, network("N.CN", 6)}, {575}, 217},
        {{DEFAULTS_VERB{.default_mode_name = Name("M"), .default_local_lu_alias = Name("HOME")}}, {652}, 223},
        {{DEFAULTS_VERB{.default_local_lu_alias = Name("A")}}, {653}, 243},
        {{DEFAULTS_VERB{}, station("", "SDLC"), adapter(dlc::sdlc, 0), adapter(dlc::sdlc, 1), lines(dlc::sdlc, 2, 4)},
         {985},
         0,
         "have 6 lines together, of which 2 "},
        {{DEFAULTS_VERB{}, station("", "QOXIDLC"), lines(dlc::idlc, 16, 128), lines(dlc::idlc, 17, 128)}, {986}, 0},
        {{LINK_ACTIVATION_VERB{.link_name = Name("NONE")}}, {659}, 234},
    });
}

TEST_F(Checks, Links) {
    const auto on_lan = [](Name name, uint8_t length, uint8_t sap = 0) {
        return LOGICAL_LINK_VERB{.link_name = name,
                                 .dlc_name = Name("LAN"),
                                 .destination_address_length = length,
                                 .destination_address = {0x40, 0, 0, 0, 0, 1, sap}};
    };
    const auto calling_in = [&](Name name, Name caller) {
        return with(on_lan(name, 0), [&](auto& v) { v.fq_adjacent_cp_name = caller; });
    };
    const auto on_lines = [](Name name) {
        return LOGICAL_LINK_VERB{.link_name = name, .dlc_name = dlc::sdlc, .adapter_number = 2};
    };
    const auto on_x25 = [](Name name) {
        return with(link(name), [](auto& v) { v.dlc_name = dlc::x25, v.x25_dir_entry_name = Name("E"); });
    };
    const X25_DIRECTORY_ENTRY entry{.name = Name("E"), .adapter_number = 3};
    const auto cp_sessions = [](LOGICAL_LINK_VERB verb, LimitedResource limited) {
        return with(verb, [&](auto& v) { v.cp_cp_session_support = 1, v.limited_resource = limited; });
    };
    const auto to_server = [](Name name) {
        return with(link("L", name), [](auto& v) { v.adjacent_node_type = AdjacentNodeType::NetworkNode; });
    };
    expect({
        {{link("a"), link("A")}, {580}, 224},
        {{with(link("L"), [](auto& v) { v.adapter_number = 1; })}, {581}, 215},
        {{on_lan("L", 5)}, {582}, 239},
        {{on_lan("A", 6), on_lan("B", 7, 4)}, {583}, 225, "LOGICAL_LINK B has the same destination as LOGICAL_LINK A."},
        {{on_lan("A", 6), on_lan("B", 7, 8)}, {}, 0},
        {{calling_in("A", "N.A"), calling_in("B", "N.B")}, {989, 989}, 0},
        {{calling_in("A", "N.A"), calling_in("B", "")}, {989, 989, 583}, 225},
        {{adapter(dlc::sdlc, 2), on_lines("A"), on_lines("B")}, {}, 0},
        {{on_x25("L")}, {584}, 241},
        {{on_x25("L"), entry}, {1009}, 215},
        {{on_x25("A"), on_x25("B"), entry, adapter(dlc::x25, 3)}, {583}, 225},
        {{network_node, with(link("L"), [](auto& v) { v.preferred_nn_server = 1; })}, {585}, 214},
        {{network_node, to_server("NN.A")}, {586}, 246},
        {{network_node, to_server("n.A")}, {}, 0},
        {{host_link("A"), host_link("B", "CP")}, {937}, 0},
        {{host_link("A"), host_link("B"), gateway("A")}, {1002}, 155},
        {{host_link("A", "HPU")}, {1008}, 155},
        {{cp_sessions(host_link("A", "CP"), LimitedResource::Yes)}, {1003, 494}, 0},
        {{cp_sessions(link("L"), LimitedResource::NotSet)}, {}, 0},
        {{cp_sessions(link("L"), LimitedResource::NotSet), ADAPTER_RECORD{.dlc_name = Name("WIRE"), .free_link = 1}},
         {494},
         0},
    });
}

TEST_F(Checks, OutgoingEntriesAreSoughtInTheCallersDirectory) {
    const auto calling = [](Name name) { return with(link(name), [&](auto& v) { v.outgoing_dir_entry_name = name; }); };
    expect({{{calling("UNKNOWN")}, {}, 0}});

    const DIRECTORY_LOOKUP directory{[](void*, OUTGOING_ENTRY_REQUEST* request) -> uint16_t {
        request->size_needed = 40;
        return std::string_view(request->name) == "KNOWN" && request->size == 40 && request->buffer ? 0 : 1;
    }};
    control.directory_lookup = &directory;
    expect({{{calling("KNOWN"), calling("UNKNOWN")}, {938}, 0, "UNKNOWN"}});
}

TEST_F(Checks, LusAndTheirLocations) {
    const auto with_aliases = [](PARTNER_LU_VERB head) {
        return with(from_head<PartnerLu>(head), [](auto& v) { v.additional_aliases = {Name("TWO"), Name("ONE")}; });
    };
    const auto known_as_u = [](Name name) {
        return with(partner(name), [](auto& v) { v.partner_lu_uninterpreted_name = Name("U"); });
    };
    expect({
        {{lu("A", "A", 2, "NONE"), lu("B", "B", 0, "NONE")}, {935}, 210},
        {{lu("A", "A", 2, "L"), link("L")}, {936}, 210},
        {{lu("A", "U"), lua("U", 2)}, {1006}, 208},
        {{partner("N.A", "ONE"), with_aliases(partner("N.B", "B")), partner("N.C", "TWO")}, {606, 606}, 208},
        {{partner("N.A", "ONE"), with_aliases(partner("N.B"))}, {}, 0},
        {{known_as_u("N.A"), known_as_u("N.B")}, {607}, 212},
        {{network_node, location("A", "N.O", "N.A")}, {612}, 213, "N.A"},
        {{network_node, location("A", "N.O", "N.S", 1), location("", "N.P", "N.S", 1)}, {613, 614}, 242},
        {{network_node, location("A", "N.O"), location("", "N.P")}, {615, 616}, 242},
        {{network_node, location("A", "N.O", "N.CP"), location("", "N.P", "N.CP")}, {551, 552, 617, 618}, 242},
        {{network_node, location("A", "N.O", "N.S"), location("B", "N.O", "N.S"), location("C", "N.O", "N.T")},
         {629},
         209},
        {{network_node, location("S", "N.S", "N.S"), location("A", "N.S", "N.S")}, {}, 0},
    });
}

TEST_F(Checks, ClassesOfServiceModesAndSessionLimits) {
    const auto cnos = [](Name local, Name alias, Name mode_name, uint16_t limit = 1) {
        return CNOS_VERB{.local_lu_alias = local,
                         .partner_lu_alias = alias,
                         .fq_partner_lu_name = Name(alias.text.empty() ? "N.P" : ""),
                         .mode_name = mode_name,
                         .plu_mode_session_limit = limit};
    };
    const std::vector<uint8_t> nine(9);
    expect({
        {{cos("C", {1, 1, 2}), cos("c")}, {643}, 218},
        {{cos("C", {30, 60, 45}, {10, 5, 1})}, {644, 645}, 221},
        {{cos("C", {}, nine)}, {646, 649}, 222},
        {{cos("C", nine, {})}, {647, 648}, 222},
        {{mode("M", 8, "C")}, {651}, 229, "MODE M names COS C,"},
        {{cnos("NONE", "HOME", ""), cnos("NONE", "", "")}, {672, 674}, 236},
        {{cnos("HOME", "NONE", ""), cnos("", "NONE", "")}, {675, 676}, 232},
        {{lu("A", "A"), DEFAULTS_VERB{.default_local_lu_alias = Name("A")}, cnos("HOME", "", ""), cnos("", "", "")},
         {},
         0},
    });

    for (int form = 0; form < 4; ++form) {
        const auto limits = [&](Name mode_name, uint16_t limit) {
            return cnos(form & 1 ? "" : "HOME", form & 2 ? "" : "P", mode_name, limit);
        };
        const auto single = partner("N.P", "P");
        const auto parallel = with(single, [](auto& v) { v.parallel_session_support = 1; });
        expect({
            {{parallel, limits("M", 1)}, {660 + form}, 233, "P names MODE M,"},
            {{parallel, mode("M", 0), limits("M", 1)}, {664 + form, 668 + form}, 237},
            {{parallel, mode("M", 0), with(limits("M", 1), [](auto& v) { v.flags = CNOS_VERB::set_negotiable; })},
             {},
             0},
            {{parallel, mode("M"), cnos("HOME", "P", "m", 8), limits("M", 9)}, {668 + form, 677 + form}, 245},
            {{single, limits("", 2)}, {681 + form}, 237},
            {{single, with(limits("", 0), [](auto& v) { v.reset_flags = CNOS_VERB::responsible; })}, {685 + form}, 237},
        });
    }
}

TEST_F(Checks, ProgramsPasswordsAndNamedVerbs) {
    const auto tp = [](Name name) { return TP_VERB{.tp_name = name}; };
    const auto side = [](Name alias, Name mode_name) {
        return SIDE_INFO_VERB{.sym_dest_name = Name("S"), .partner_lu = alias, .mode_name = mode_name};
    };
    const auto pair = [](Name alias, Name name) {
        return LU_LU_PASSWORD_VERB{.lu_alias = alias, .fq_partner_lu_name = name};
    };
    const auto service = [](AnyVerb verb) {
        return with(verb, [](auto& v) { v.change_state = VERB_STATE_SERVICE_NAME; });
    };
    const VERB_103 v103{.name = Name("\x06XY")};
    const Verb100 v100 = verb_100("\x06XY", "N.A");
    const Verb105 v105 = verb_105("\x06XY", "N.A", "n.a");
    expect({
        {{tp("A"), tp("a"), tp("A")}, {534, 654}, 230},
        {{service(tp("\x06XY")), service(tp("\x06XY"))}, {534, 655}, 230, "X'06',XY "},
        {{mode(" "), side("HOME", " "), side("HOME", "")}, {656}, 231},
        {{side("NONE", " ")}, {657, 658}, 233},
        {{user("U", "one"), user("U", "two"), user("U", "one")}, {576}, 0, "User U is defined more than once"},
        {{pair("NONE", "N.P")}, {604}, 226},
        {{pair("HOME", "N.P"), pair("HOME", "N.Q"), pair("HOME", "n.p")}, {605}, 227},
        {{v100, v103}, {820, 847}, 249},
        {{network_node, v100, v100, service(v100), v103, v103, service(v103)}, {908, 909, 848, 849}, 250},
        {{v105, v105, service(v105)}, {821, 873, 821, 874, 822}, 250},
        {{lu("A", "A"), station("", "LAN", {station_lu("A", 2)}), verb_105("V", "N.A")}, {592, 885}, 209},
    });
}

TEST_F(Checks, TheGatewayAndItsClients) {
    const ADAPTER_RECORD leased{.dlc_name = dlc::sdlc, .sdlc_line_type = 2};
    const auto pooled = [](Name name, Name pool_name) { return station_lu(name, 0, "H", pool_name); };
    const auto lua_pool = [](std::vector<SnaName> names) {
        return with(from_head<LuaPool>({.name = Name("POOL")}), [&](auto& v) { v.lu_names = names; });
    };
    const auto lua_access = with(ClientLuaAccess(), [](auto& v) {
        v.machine_names.resize(1), v.user_or_group_ids.resize(2);
        v.lu_names = {Name("NONE")}, v.pool_names = {Name("P*"), Name("Q*")};
    });
    const auto aliases = [](auto& v) { v.lu_aliases = {Name("NONE"), Name("i?")}; };
    expect({
        {{gateway("NONE"), gateway("L"), link("L")}, {930, 936}, 210},
        {{gateway("H"), gateway("h", {pool("P", {}), pool("p", {}), pool("P", {})})}, {932, 933}, 151},
        {{lua("A", 2, "NONE"), lua("B", 2, "L"), link("L")}, {964, 936}, 210},
        {{station("NONE", "")}, {919}, 234},
        {{station("H", ""), station("H", "NONE")}, {819, 819, 920, 1004}, 215},
        {{station("L", ""), with(link("L"), [](auto& v) { v.dlc_name = dlc::sdlc; }), leased}, {984}, 152},
        {{station("L", "LAN"), link("L"), station("", "LAN"), station("", "LAN")}, {969}, 153},
        {{gateway("H", {pool("P", {})}), station("", "LAN", {pooled("A", "p"), pooled("B", "P"), pooled("C", "Q")})},
         {929, 929, 929, 926},
         252},
        {{station("", "LAN", {station_lu("A", 2, "NONE"), station_lu("B", 3, "L")}), link("L")}, {927, 936}, 210},
        {{lua("LU12", 2), lua_pool({Name("lu*"), Name("L?1"), Name("LU1"), Name("*2"), Name("*U*2*")})}, {}, 0},
        {{lua("LU12", 2), lua_pool({Name("LU2"), Name("LU12?"), Name("*3")})}, {942, 942, 942}, 0},
        {{lua_pool({}), lua_pool({}), lua_access, ClientLuaAccess()}, {941, 944, 943, 991}, 254},
        {{lu("I", "IN"), with(ClientDepAppcAccess(), aliases), ClientDepAppcAccess()}, {945, 946, 992}, 254},
        {{ClientIndepAppcAccess(), ClientIndepAppcAccess()}, {993}, 254},
        {{lu("I", "IN"), with(AppcAttachRoute(), aliases), AppcAttachRoute()}, {961, 962, 960}, 158},
    });
}

TEST_F(Checks, TheExportedLookupsStopWhereTheyAreTold) {
    verify({link("gone"), link("one"), link("ONE"), host_link("J"), host_link("K", "CP"), lu("A", "AB"),
            session("S", 7), partner("N.P", "P"), station("", "LAN", {station_lu("X", 2), station_lu("Y", 3)}),
            gateway("H", {pool("O", {{4, 4}}), pool("P", {{5, 6}})}), CNOS_VERB{.partner_lu_alias = Name("P")},
            CNOS_VERB{.partner_lu_alias = Name("AB")}, CNOS_VERB{.partner_lu_alias = Name("HOME")},
            CNOS_VERB{.partner_lu_alias = Name("NONE")}});
    const auto verb = [&](VerbList list, size_t position) { return &body_of<uint8_t>(*control.at(list, position)); };
    const auto links = VerbList::LogicalLinks;
    uint8_t* const workstation = verb(VerbList::GatewayWorkstations, 1);
    mark_deleted(*control.at(links, 1));

    EXPECT_EQ(FIND_LINK_NAME("GONE    ", nullptr, &control), nullptr);
    EXPECT_EQ(FIND_LINK_NAME("ONE     ", control.at(links, 3), &control), verb(links, 2));
    EXPECT_EQ(FIND_LINK_NAME("ONE     ", control.at(links, 2), &control), nullptr);
    EXPECT_EQ(FIND_PU_NAME("CP      ", nullptr, &control), verb(links, 4));
    EXPECT_EQ(FIND_LLU_ALIAS("ab      ", 1, nullptr, 0, &control), nullptr);
    EXPECT_EQ(FIND_LLU_ALIAS("ab      ", 1, nullptr, 1, &control), verb(VerbList::LocalLus, 1));
    EXPECT_EQ(FIND_LLU_ALIAS("HOME    ", 1, nullptr, 0, &control), verb(VerbList::LocalCp, 1));
    EXPECT_EQ(FIND_LLU_NAME("N.S              ", 1, 1, nullptr, &control), verb(VerbList::Lu3270Entries, 1));
    EXPECT_EQ(FIND_GW_WORKSTATION_NAU(3, "H       ", nullptr, &control), workstation + 82);
    EXPECT_EQ(FIND_GW_WORKSTATION_NAME("N.X              ", workstation + 82, &control), workstation);
    EXPECT_EQ(FIND_GW_WORKSTATION_NAME("N.Y              ", workstation + 82, &control), nullptr);
    EXPECT_EQ(FIND_GW_HOST_POOL_NAU(6, "H       ", &control), verb(VerbList::GatewayHosts, 1) + 64);
    EXPECT_EQ(CHECK_FOR_GATEWAY_ASSOCIATION("h       ", &control, 7), 1);
    EXPECT_EQ(CHECK_FOR_GATEWAY_ASSOCIATION("J       ", &control, 6), 0);

    SnaName alias, mode_name;
    QualifiedName name;
    EXPECT_EQ(FIND_CNOS(verb(VerbList::Cnos, 1), alias.chars, name.chars, mode_name.chars, &control), nullptr);
    EXPECT_EQ(concat(alias.trimmed(), ' ', name.trimmed()), "HOME N.P");
    // The partner aliases of the others name a local LU, the node, and nothing.
    const std::pair<size_t, const char*> partners[] = {{2, "N.A"}, {3, "N.CP"}, {4, ""}};
    for (const auto& [position, partner_name] : partners) {
        EXPECT_EQ(FIND_CNOS(verb(VerbList::Cnos, position), alias.chars, name.chars, mode_name.chars, &control),
                  nullptr);
        EXPECT_EQ(name.trimmed(), partner_name) << position;
    }
    EXPECT_EQ(CHECK_FOR_GATEWAY_ASSOCIATION("J       ", &control, 7), 0);

    const auto& one = body_of<LOGICAL_LINK_VERB>(*control.at(links, 2));
    EXPECT_EQ(FIND_REMOTE_LS(&one, &control), nullptr) << "only the deleted link comes before it";
    const LOGICAL_LINK_VERB same_destination = one;
    EXPECT_EQ(FIND_REMOTE_LS(&same_destination, &control), verb(links, 2));
    MAKE_FQ_NAME(nullptr, "ABCDEFGHIJKL.MNOP", "LONGNAME", 8, name.chars);
    EXPECT_EQ(name.view(), "ABCDEFGHIJKL.LONG");
    MAKE_FQ_NAME(nullptr, "ABCDEFGHIJKL.MNOP", "NET.LU", 6, name.chars);
    EXPECT_EQ(name.view(), "NET.LU           ");
    MAKE_FQ_NAME(control.at(VerbList::LocalCp, 1), nullptr, "LU1", 3, name.chars);
    EXPECT_EQ(name.view(), "N.LU1            ");

    uint16_t index = 5;
    EXPECT_EQ(FIND_3270_NAU(7, "H       ", &index, &control), verb(VerbList::Lu3270Entries, 1));
    EXPECT_EQ(index, 0);
    index = 5;
    EXPECT_EQ(FIND_3270_NAU(7, "J       ", &index, &control), nullptr);
    EXPECT_EQ(index, 0) << "also when nothing is found";

    // An empty key stands for the control point's own PU, which a link names by its name or by naming none.
    const std::string_view empty_key("\0       ", 8);
    EXPECT_EQ(FIND_PU_NAME(empty_key.data(), nullptr, &control), verb(links, 4));
    mark_deleted(*control.at(links, 4));
    EXPECT_EQ(FIND_PU_NAME(empty_key.data(), nullptr, &control), verb(links, 5));
}

// Each verb holds a different name in each field, so that a lookup of the wrong field finds nothing.
TEST_F(Checks, EachExportedLookupComparesItsOwnFieldItsOwnWay) {
    const auto tp = TP_VERB{.tp_name = Name("TpName")};
    const auto side = SIDE_INFO_VERB{.sym_dest_name = Name("Dest")};
    const auto x25 = X25_DIRECTORY_ENTRY{.name = Name("X25e")};
    const auto partner_lu =
        with(partner("N.PLU", "Alias"), [](auto& v) { v.partner_lu_uninterpreted_name = Name("UNINT"); });
    verify({network_node, network("N.CN"), host_link("L1", "PU1"), link("L2", "N.ADJ"), partner_lu,
            location("LOCLU", "N.OWN", "N.SRV"), cos("COS1"), mode("MODE1"), tp, side, x25, adapter(Name("TR"), 1),
            lu("LLU1", "LALIAS", 6, "L1"), lua("LUA1", 5, "L1")});
    take_messages();
    const auto verb = [&](VerbList list) { return &body_of<uint8_t>(*control.at(list, 1)); };
    const auto key = [](std::string_view name, size_t width = 8) {
        return std::string(Text<64>::padded(name).view()).substr(0, width);
    };
    using V = VerbList;
    const std::tuple<const char*, void*, void*> lookups[] = {
        {"connection network", FIND_CN_NAME(key("n.cn", 17).c_str(), nullptr, &control), verb(V::ConnectionNetworks)},
        {"link", FIND_LINK_NAME(key("l1").c_str(), nullptr, &control), verb(V::LogicalLinks)},
        {"adjacent CP", FIND_ADJACENT_CP_NAME(key("n.adj", 17).c_str(), nullptr, &control),
         &body_of<uint8_t>(*control.at(V::LogicalLinks, 2))},
        {"PU", FIND_PU_NAME(key("pu1").c_str(), nullptr, &control), verb(V::LogicalLinks)},
        {"partner LU", FIND_PLU_NAME(key("n.plu", 17).c_str(), nullptr, &control), verb(V::PartnerLus)},
        {"uninterpreted", FIND_PLU_UNINT_NAME(key("unint").c_str(), nullptr, &control), verb(V::PartnerLus)},
        {"partner alias", FIND_PLU_ALIAS(key("Alias").c_str(), nullptr, &control), verb(V::PartnerLus)},
        {"partner alias, other case", FIND_PLU_ALIAS(key("ALIAS").c_str(), nullptr, &control), nullptr},
        {"located LU", FIND_PLOC_PLU_NAME(key("n.loclu", 17).c_str(), nullptr, &control), verb(V::PartnerLuLocations)},
        {"owning CP", FIND_PLOC_CP_NAME(key("n.own", 17).c_str(), nullptr, &control), verb(V::PartnerLuLocations)},
        {"serving node", FIND_PLOC_NN_NAME(key("n.srv", 17).c_str(), nullptr, &control), verb(V::PartnerLuLocations)},
        {"class of service", FIND_COS_NAME(key("cos1").c_str(), nullptr, &control), verb(V::ClassesOfService)},
        {"mode", FIND_MODE_NAME(key("mode1").c_str(), nullptr, &control), verb(V::Modes)},
        {"program", FIND_TP_NAME(key("TpName", 64).c_str(), nullptr, &control), verb(V::Tps)},
        {"program, other case", FIND_TP_NAME(key("TPNAME", 64).c_str(), nullptr, &control), nullptr},
        {"destination", FIND_SYM_DEST_NAME(key("Dest").c_str(), nullptr, &control), verb(V::SideInfo)},
        {"destination, other case", FIND_SYM_DEST_NAME(key("DEST").c_str(), nullptr, &control), nullptr},
        {"X.25 entry", FIND_X25_DIRECTORY(key("X25e").c_str(), &control), verb(V::X25Directory)},
        {"X.25 entry, other case", FIND_X25_DIRECTORY(key("X25E").c_str(), &control), nullptr},
        {"adapter", FIND_ADAPTER(key("tr").c_str(), 1, nullptr, &control), verb(V::Adapters)},
        {"adapter, other number", FIND_ADAPTER(key("TR").c_str(), 0, nullptr, &control), nullptr},
        {"local LU", FIND_LLU_NAME(key("n.llu1", 17).c_str(), 1, 0, nullptr, &control), verb(V::LocalLus)},
        {"local LU address", FIND_LLU_NAU(6, key("L1").c_str(), nullptr, &control), verb(V::LocalLus)},
        {"LUA LU", FIND_LUA_NAME(key("n.lua1", 17).c_str(), nullptr, 0, &control), verb(V::LuaLus)},
        {"LUA LU by pattern", FIND_LUA_NAME(key("n.l*", 17).c_str(), nullptr, 1, &control), verb(V::LuaLus)},
        {"LUA LU address", FIND_LUA_NAU(5, key("L1").c_str(), nullptr, &control), verb(V::LuaLus)},
        {"LUA LU, another's address", FIND_LUA_NAU(6, key("L1").c_str(), nullptr, &control), nullptr},
    };
    for (const auto& [what, found, expected] : lookups) EXPECT_EQ(found, expected) << what;
    EXPECT_EQ(FIND_OCDT_ENTRY_NAME("ANY", &control), 1) << "without the caller's directory every entry is there";
}

}  // namespace
}  // namespace tellurin::testing
