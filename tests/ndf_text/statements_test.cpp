/*
 * Feeds statements to the parser as text and checks whether they are accepted, which messages come
 * in which order, which bytes the verbs hold and what text the printer makes of them. The free
 * functions supply the parameters that would otherwise be complained of, so a case shows its own
 * fault. Each parse() starts afresh, and print() and bodies() then show what it stored; some tests
 * alter the stored records in between to reach states that text cannot produce. Messages pile up
 * until take_messages() fetches them.
 */
#include <set>

#include "base/dbcs.h"
#include "formats/verbs.h"
#include "ndf_text/text_fixture.h"
#include "nodedef/defaults/supplied_verbs.h"
#include "nodedef/text/schema.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string repeated(std::string_view text, size_t times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

std::string with_crlf(std::string_view text) {
    std::string all;
    for (const std::string_view line : split_lines(text)) all.append(line).append(crlf);
    return all;
}

// Both parameters given here are required: "local_cp;" alone brings 484 twice.
std::string node(std::string_view more) {
    return concat("local_cp fq_cp_name(n.a) cp_alias(a) ", more, ';');
}

std::string link(std::string_view dlc, std::string_view more) {
    return concat("logical_link link_name(l) cp_cp_session_support(no) activate_at_startup(no) dlc_name(", dlc, ") ",
                  more, ';');
}

std::string cnos(std::string_view more) {
    return concat("cnos partner_lu_alias(p) set_negotiable(no) ", more, ';');
}

// `head` belongs to the workstation and `lu` to the one LU in it, whose parenthesis is still open
// where `lu` goes in.
std::string workstation(std::string_view head, std::string_view lu) {
    return concat("gateway_workstation ", head, " workstation_lu(host_link_name(h) nau_address_at_workstation(1) ", lu,
                  ");");
}

class Statements : public NdfText {
protected:
    struct Case {
        std::string text;
        Numbers messages;
    };

    enum Verdict { Refused, Accepted };

    // Messages are taken after each text so that no case leaves its numbers to the next. They have
    // to match in full and in order, and an accepted text may bring some too.
    void expect_all(Verdict verdict, const std::vector<Case>& cases) {
        for (const auto& [text, messages] : cases) {
            EXPECT_EQ(parse(text), verdict == Accepted) << text;
            EXPECT_EQ(take_messages(), messages) << text << "\n" << log;
        }
    }
};

TEST_F(Statements, AllSurviveTheRoundTrip) {
    ASSERT_TRUE(parse(sample()));
    ASSERT_THAT(take_messages(), IsEmpty()) << log;
    const std::vector<std::string> verbs = bodies();
    std::set<std::string> opcodes;
    for (const std::string& verb : verbs) opcodes.insert(verb.substr(2, 4));
    // Guards the sample itself: with a kind of statement missing, the round trip below would still
    // succeed but cover less.
    EXPECT_EQ(opcodes.size(), 26u);

    const std::string text = print();
    ASSERT_TRUE(parse(text)) << text;
    EXPECT_THAT(take_messages(), IsEmpty()) << log;
    EXPECT_EQ(bodies(), verbs);
    EXPECT_EQ(print(), text);
}

// The round trip cannot see a value that is stored in the wrong place or with the wrong code.
TEST_F(Statements, ValuesLandAtTheirStoredOffsets) {
    // `position` counts from 1 within the list and `offset` in bytes from the start of the body;
    // `bytes` is hex, two digits to a byte.
    struct Place {
        int list;
        size_t position, fixed_length, offset;
        std::string bytes;
    };
    const auto text = [](std::string_view characters) { return hex_bytes(text_bytes(characters)); };
    // In the first row the 17 characters of the name, a zero and the 8 of the alias lead from
    // offset 18 to 44, where 03, 02 and the node id 05D12345 follow. Two-byte numbers have the low
    // byte first: the row of list 8 begins with 5200 and 3400, that is 82 and 52, and 52 is its
    // fixed length.
    const Place places[] = {
        {0, 1, 290, 18, text("NETA.NODE1       ") + "00" + text("Home    ") + "030205D12345"},
        {0, 1, 290, 130,
         "FF001400000000008002"
         "1400" +
             text("HOST    ") + "01000200" + text("Some text ")},
        {1, 1, 95, 73, "0200" + text("QOXTRNET") + "0000" + text("KOLVANET") + "0100"},
        {3, 1, 144, 43,
         "02" + text("QOXTRNET") +
             "00000000"
             "01020304"
             "0106400000000001"},
        {3, 1, 144, 102,
         "010101FF0300"
         "0024F400"
         "0100020060009900"
         "05000600FF00" +
             text("PU1     ") + "00000000FF01"},
        {3, 2, 160, 60, "100203EF00"},
        {3, 2, 160, 78, text("HEAD OFFICE") + "0020"},
        {3, 2, 160, 134,
         "05D00001FF000000"
         "1000"
         "2C0141000910"
         "7F0700"},
        {4, 1, 44, 18, text("LU1     yes     ") + "0200" + text("HOST    ")},
        {6, 1, 90, 40, text("p1      ") + "E70302" + repeated("00", 11) + "02050A0C" + text("p2")},
        {7, 1, 116, 48, text("W1      HOST    ") + "021E00"},
        {8, 1, 52, 0, "5200340000000000000001C000000000" + text("LUA1")},
        {9, 1, 82, 52, "00080100" + repeated("00", 9) + "02" + text("2nd     Three   ")},
        {11, 1, 58, 26,
         "00030101"
         "0001021F00000500"
         "0102030401C04CFF05060708090A0B0C00000900"},
        {12, 1, 48, 18, text("        ") + "000100043F0064000A0003000000" + text("FAST")},
        {13, 1, 106, 34, "000701040010" + text("C:\\Tps ")},
        {14, 1, 82, 18, "23" + text("ABC    ") + "00" + text("NETA.Q           ") + "0200" + text("NETA.A")},
        {15, 1, 44, 26, "01" + repeated("00", 17)},
        {16, 1, 82, 44, "0102" + text("NETA.C           ") + "00" + text("NETA.D")},
        {18, 1, 382, 372, "010101010309FFFF1400"},
        {18, 2, 382, 372, "0200020200FFFFFFFFFF"},
        {19, 1, 136, 108, text("#INTER  ") + "01000001"},
        {19, 2, 136, 43, "0107" + text("6AB ")},
        {22, 1, 27, 18, text("HOST    ") + "01"},
        {23, 1, 72, 60, "0200080004000300020000"},
        {23, 2, 72, 60, "0100000000000000000005"},
        {26, 1, 96, 26, "02010101" + text("m1             m?             user                LUA1    Pool    ")},
        {28, 1, 90, 26, text("LU1     ") + "0000" + text("m1             ") + "010200" + text("u1")},
        {29, 1, 50, 18, text("Machine        ") + "02" + text("a       b")},
    };
    ASSERT_TRUE(parse(sample()));
    for (const auto& [list, position, fixed_length, offset, bytes] : places) {
        const VERB_HEADER& verb = *control.at(static_cast<VerbList>(list), position);
        EXPECT_EQ(verb.fixed_length, fixed_length) << "list " << list;
        EXPECT_EQ(hex_bytes(body_bytes(verb)).substr(2 * offset, bytes.size()), bytes) << list << " at " << offset;
    }
    EXPECT_EQ(description_of(first<LOCAL_CP_VERB>()), "The node; (with, punctuation");
}

TEST_F(Statements, FieldsFollowFromOthers) {
    // The LU alias is the name in capitals, and the partner's alias is the part behind the dot.
    // The limit of 5 is copied to plu_mode_session_limit and halved, rounding down, to give 2 for
    // min_conwinners_source.
    ASSERT_TRUE(
        parse("local_lu lu_name(abc); partner_lu fq_partner_lu_name(neta.plu);"
              "mode mode_name(m) max_negotiable_session_limit(5);"
              "logical_link link_name(l) dlc_name(qoxidlc) adapter_number(0) cp_cp_session_support(yes)"
              "  activate_at_startup(no);"));
    EXPECT_EQ(first<LOCAL_LU_VERB>().lu_alias.view(), "ABC     ");
    EXPECT_EQ(first<PARTNER_LU_VERB>().partner_lu_alias.view(), "PLU     ");
    EXPECT_EQ(first<MODE_VERB>().plu_mode_session_limit, 5);
    EXPECT_EQ(first<MODE_VERB>().min_conwinners_source, 2);
    EXPECT_EQ(first<LOGICAL_LINK_VERB>().limited_resource, LimitedResource::No);
    // This link takes 160 bytes, against 144 for the first link of the sample, although the
    // statement gives no idlc_values. Its address falls back to X'0020'.
    EXPECT_EQ(fixed_bytes(first<LOGICAL_LINK_VERB>()).size(), 160u);
    EXPECT_THAT(print(), HasSubstr("DESTINATION_ADDRESS(X'0020')"));
}

TEST_F(Statements, AreWrittenInColumns) {
    // The order of input is not kept: the printer goes by kind of verb, so gateway_host, last
    // here, comes second. Values the text leaves out, such as NAU_ADDRESS(NO_NAU), are written as
    // well.
    ASSERT_TRUE(
        parse("local_cp fq_cp_name(n.a) cp_alias(a) comment(Hi); attach_manager; verb_110 data_name(d) comment(c);"
              "partner_lu fq_partner_lu_name(n.p) partner_lu_alias(a,b); tp sna_service_tp_name(x'06',a) "
              "filespec(f); gateway_host host_link_name(h) lu_pool(pool_name(p) nau_range(1,2));"));
    EXPECT_EQ(print(), with_crlf(R"(  LOCAL_CP  FQ_CP_NAME(N.A              )
            COMMENT(Hi)
            CP_ALIAS(a       )
            NAU_ADDRESS(NO_NAU)
            NODE_TYPE(END_NODE)
            NODE_ID(X'05D00000')
            HOST_FP_SUPPORT(NO)
            ;

  GATEWAY_HOST  HOST_LINK_NAME(H       )
                LU_POOL( POOL_NAME(p       )
                         AUTO_LOGOFF_TIMER(0)
                         NAU_RANGE(1,2));

  PARTNER_LU  FQ_PARTNER_LU_NAME(N.P              )
              PARTNER_LU_ALIAS(a,
                               b)
              MAX_MC_LL_SEND_SIZE(32767)
              CONV_SECURITY_VERIFICATION(NO)
              PARALLEL_SESSION_SUPPORT(YES);

  TP  SNA_SERVICE_TP_NAME(X'06',A)
      PIP_ALLOWED(NO)
      FILESPEC(f)
      CONVERSATION_TYPE(CODE_2)
      CONV_SECURITY_RQD(NO)
      SYNC_LEVEL(CODE_2)
      TP_OPERATION(OPERATION_2)
      PROGRAM_TYPE(PROGRAM_0)
      RECEIVE_ALLOCATE_TIMEOUT(NO_TIMEOUT);

  ATTACH_MANAGER;

  VERB_110  DATA_NAME(d)
            COMMENT(c)
            ;

)"));
}

TEST_F(Statements, CommentsAndDoubleByteText) {
    const LeadByteRange lead_bytes[] = {{0x81, 0x9F}};
    set_lead_bytes(lead_bytes);
    ASSERT_TRUE(
        parse("/* \x81*/ one\n */\x81\x40local_lu// two\nlu_name(abc/* three */)lu_alias(a/\x81))\n;\x1A junk"));
    EXPECT_EQ(first<LOCAL_LU_VERB>().lu_alias.trimmed(), "a/\x81)");

    EXPECT_FALSE(parse("/*\n*/ attach_manager;\n// x\nlocal_lu\nlu_name(a)\nnau_address(0)\nlu_name(b);"));
    EXPECT_EQ(take_messages(), (Numbers{704, 696}));
    EXPECT_THAT(log, ::testing::ContainsRegex("APN0403E[^\n]* 6.*APN0404E[^\n]* 4"));
}

TEST_F(Statements, SyntaxErrors) {
    // The five joined local_lu make one unknown word and get 517, just as bogus does. The same 257
    // characters give 526 as a word, 527 as a number and 528 as a hex string; inside a parameter,
    // 515 follows.
    const std::vector<Case> cases = {
        {"attach_manager comment(x);", {513}},
        {"attach_manager attach_manager;", {513}},
        {"local_lu lu_name();", {514}},
        {"local_lu lu_name(a)", {516}},
        {"local_lu lu_name(a b);", {517}},
        {"007;", {518}},
        {repeated("local_lu", 5) + ";", {517}},
        {node("node_type(x'01')"), {519}},
        {node("node_id(x'0G')"), {520}},
        {node("node_id(x'')"), {520}},
        {"attach_manager; /* open", {521}},
        {"verb_103 service_name(x'01');", {514}},
        {"connection_network adapter_info(dlc_name(a),);", {514}},
        {"cos node_row(weight(1), weight(2));", {514}},
        // What stops the lexer fails the file, even between statements.
        {"attach_manager; " + repeated("a", 257), {526}},
        {node("nau_address(" + repeated("1", 257) + ")"), {527, 515}},
        {node("node_id(x'" + repeated("1", 257) + "')"), {528, 515}},
        // The next statement is checked too, and so is the rest of one with a bad number.
        {"bogus (1); local_lu;", {517, 484}},
        {"local_lu nau_address(12ab) lu_alias(a) lu_name(9a);", {517, 694}},
        {"local_lu nau_address(many) yes; mode;", {517, 484}},
    };
    expect_all(Refused, cases);
}

TEST_F(Statements, ValuesBeyondTheirForm) {
    const auto named = [](std::string_view name) { return concat("local_cp cp_alias(a) fq_cp_name(", name, ");"); };
    // 690 is for nine letters before the dot and 691 for nine behind it. 4294967297 and
    // x'100000001' are both 2^32 + 1 and would turn into 1 if cut to 32 bits, and forty nines
    // exceed even 64 bits. A node_id of five digits is accepted elsewhere, while six, seven and
    // ten digits get a message of their own each.
    const std::vector<Case> cases = {
        {named("abc"), {692}},
        {named("abcdefghi.a"), {690}},
        {named("a.abcdefghi"), {691}},
        {named("ab."), {693}},
        {named("a.b.c"), {693}},
        {named("a.1b"), {694}},
        {named("a."), {702, 693}},
        {"local_lu lu_name(a.b);", {689}},
        {"local_lu lu_name(abcdefghi);", {701}},
        {"local_lu lu_name(a\xE9);", {693}},
        {"lua_pool pool_name(p) lu_name(a*, a.b);", {693}},
        {"cpic_side_info sym_dest_name(a$) partner_lu_alias(p) mode_name(m) tp_name(a#);", {693, 693}},
        {"activate_logical_links link_name(@a);", {510}},
        {"partner_lu fq_partner_lu_name(p) partner_lu_alias(a, @b);", {511}},
        {node("node_id(x'123456')"), {700}},
        {node("node_id(x'1234567')"), {698}},
        {node("node_id(x'1234567890')"), {699}},
        {node("nau_address(255)"), {703}},
        {node("nau_address(4294967297)"), {703}},
        {node("nau_address(x'100000001')"), {703}},
        {node("nau_address(" + repeated("9", 40) + ")"), {703}},
        {"connection_network connection_network_name(n.c) adapter_info(dlc_name(a) dlc_name(b));", {697, 486}},
    };
    expect_all(Refused, cases);
}

TEST_F(Statements, BrokenRules) {
    const std::string adapter = "adapter_info(dlc_name(a) adapter_number(0))";
    // Ends inside lu_pool, so a case has to add the parenthesis that closes it.
    const std::string pool = "gateway_host host_link_name(h) lu_pool(pool_name(p) ";
    // 490 is for parameters that exclude each other: cnos() already names the partner by alias, so
    // fq_partner_lu_name conflicts with it. 497 is a range given backwards, such as
    // nau_range(9,3). Some lists are one item too long: 257 aliases, 256 LU names, 9
    // second_entries. The address x'0100000020' would become 0x20, the default of a qoxidlc link,
    // if cut to 32 bits.
    const std::vector<Case> cases = {
        {"local_cp;", {484, 484}},
        {node("node_service(service_2)"), {491}},
        {node("node_service(service_1) host_fp_support(yes)"), {491}},
        {"connection_network;", {484, 484}},
        {"connection_network connection_network_name(n.c) " + repeated(adapter, 257) + ";", {503}},
        {"partner_lu fq_partner_lu_name(p) partner_lu_alias(a" + repeated(",a", 256) + ");", {503}},
        {"partner_lu_location;", {489, 484}},
        {"logical_link;", {484, 484, 489, 484, 484}},
        {link("x25dlc", "adapter_number(1)"), {485, 488}},
        {link("kolvanet", "adapter_number(0) link_station_role(role_1)"), {488, 990}},
        {link("qoxtrnet", "adapter_number(0) destination_address(x'01') adjacent_node_id(x'00001')"), {490}},
        {"logical_link link_name(l) dlc_name(qoxpcnet) adapter_number(0) adjacent_node_id(x'00001') "
         "cp_cp_session_support(no) activate_at_startup(yes);",
         {990}},
        {link("sdlc", "adapter_number(0) idlc_values(idlc_k(1))"), {491}},
        {link("qoxidlc", "adapter_number(0) destination_address(x'0F')"), {988}},
        {link("qoxidlc", "adapter_number(0) destination_address(x'03F0')"), {988}},
        {link("qoxidlc", "adapter_number(0) destination_address(x'0100000020')"), {988}},
        {"cos node_row(congestion_range(yes,no));", {484, 484, 497, 486, 486, 484}},
        {"cos cos_name(c) transmission_priority(priority_0) tg_row(propagation_delay_range(delay_3,delay_1));",
         {486, 486, 486, 497, 486, 486, 486, 486, 486, 484}},
        {"mode mode_name(m) default_ru_size(no);", {488}},
        {"mode mode_name(m) max_negotiable_session_limit(1) plu_mode_session_limit(2) min_conwinners_source(3);",
         {499, 499}},
        {"mode mode_name(snasvcmg) plu_mode_session_limit(2) min_conwinners_source(2);", {500}},
        {"sna_defaults default_mode_name(cpsvcmg);", {503}},
        {"cnos mode_name(cpsvcmg);", {502, 503, 484}},
        {cnos("fq_partner_lu_name(p)"), {490, 508, 508, 508}},
        {cnos("plu_mode_session_limit(5) min_conwinners_target(6)"), {504, 505}},
        {cnos("mode_name(snasvcmg) plu_mode_session_limit(0) drain_source(no)"), {491}},
        {cnos("mode_name(snasvcmg) plu_mode_session_limit(1) min_conwinners_source(1)"), {509}},
        {"tp;", {502, 484}},
        {"tp tp_name(a) sna_service_tp_name(x'41') filespec(f);", {490}},
        {"tp sna_service_tp_name(x'0E') filespec(f);", {501}},
        {"verb_103 service_name(x'40',abc);", {501}},
        {"cpic_side_info;", {484, 502, 484, 502}},
        {"activate_logical_links; verb_110; lua_pool; appc_attach_route; lua;", Numbers(9, 484)},
        {"verb_100 verb_name(v);", {484}},
        {"verb_105 verb_name(v) second_entries(n.a" + repeated(",n.a", 8) + ");", {484, 503}},
        {"lua_pool pool_name(p) lu_name(a" + repeated(",a", 255) + ");", {503}},
        {"client_lua_access;", {484, 484, 484, 502}},
        {"client_dep_appc_access; client_indep_appc_access;", Numbers(9, 484)},
        {"gateway_workstation; gateway_host;", {484, 484, 484}},
        {workstation("workstation_name(w)", ""), {486, 910}},
        {workstation("", "nau_address_at_host(1) pool_name(p)"), {911}},
        {workstation("", "nau_address_at_host(1)"), {970}},
        {pool + "nau_range(9,3)) lu_pool(auto_logoff_timer(1));", {497, 486, 486}},
        {pool + repeated("nau_range(1,1)", 256) + ");", {503}},
    };
    // The nine 484 from five statements in one text also show that a broken rule does not keep the
    // next statement from being checked.
    expect_all(Refused, cases);
}

TEST_F(Statements, LimitsThatAreJustMet) {
    // The repeated part comes on top of one item, so 255 repeats make 256 aliases, 254 make 255 LU
    // names and 7 make 8 entries; BrokenRules has one more of each. An empty text is a valid
    // configuration without verbs.
    const std::vector<Case> cases = {
        {"", {}},
        {"partner_lu fq_partner_lu_name(p) partner_lu_alias(a" + repeated(",a", 255) + ");", {}},
        {"lua_pool pool_name(p) lu_name(a" + repeated(",a", 254) + ");", {}},
        {"verb_105 verb_name(v) second_name(n.s) second_entries(n.a" + repeated(",n.a", 7) + ");", {}},
        {"mode mode_name(snasvcmg) plu_mode_session_limit(1);", {}},
        {cnos("mode_name(snasvcmg) plu_mode_session_limit(1) min_conwinners_target(1)"), {}},
        {link("sdlc", "adapter_number(2) outgoing_dir_entry_name(fifteen letters)"), {}},
    };
    expect_all(Accepted, cases);
}

TEST_F(Statements, WhatIsIgnoredLeavesNoTrace) {
    struct Ignored {
        std::string text, without;
        Numbers messages;
    };
    // Stops before the value of cp_cp_session_support, which each text adds: yes brings 493 and
    // leaves the same record as no.
    const std::string peer =
        "logical_link link_name(l) dlc_name(sdlc) adapter_number(0) activate_at_startup(no) "
        "adjacent_node_type(adjacent_1) cp_cp_session_support";
    const std::string reset = "responsible(responsible_0) drain_source(no) drain_target(no)";
    const std::string anywhere = "partner_lu_location wildcard_entry(wildcard_1) fq_owning_cp_name(n.o) ";
    // An empty `without` means that the statements vanish altogether, as with a class named #batch
    // and a mode named cpsvcmg. In the third case, dropping fq_serving_nn_cp_name leaves the same
    // record as local_node_nn_server(yes).
    const Ignored cases[] = {
        {node("host_fp_link_name(h)"), node(""), {485}},
        {"local_lu lu_name(a) host_link_name(h);", "local_lu lu_name(a);", {485}},
        {anywhere + "fq_serving_nn_cp_name(n.s);", anywhere + "local_node_nn_server(yes);", {485}},
        {link("twinax",
              "adapter_number(2) x25_dir_entry_name(x) destination_address(x'01') pu_name(p) "
              "outgoing_dir_entry_name(o) preferred_nn_server(yes)"),
         link("twinax", "adapter_number(2)"),
         {487, 485, 485, 485, 485}},
        {link("sdlc",
              "adapter_number(1) adjacent_node_type(network_node) preferred_nn_server(yes) outgoing_dir_entry_name(o)"),
         link("sdlc", "adapter_number(1) adjacent_node_type(network_node)"),
         {487, 485}},
        {peer + "(yes);", peer + "(no);", {493}},
        {"cos cos_name(#batch); mode mode_name(cpsvcmg);", "", {496, 498}},
        {cnos("mode_name(m) drain_source(yes)"), cnos("mode_name(m)"), {506}},
        {cnos(reset + " auto_activate(1)"), cnos(reset), {507}},
        {"tp tp_name(t) filespec(f) incoming_allocate_queue_depth(1) incoming_allocate_timeout(1);",
         "tp tp_name(t) filespec(f);",
         {485, 485}},
        {"verb_103 verb_name(v) qualifier(no) qualified_name(n.q);", "verb_103 verb_name(v) qualifier(no);", {485}},
        {workstation("workstation_name(w) dlc_name(d)", "wks_lu_name(l) pool_name(p)"),
         workstation("workstation_name(w)", "wks_lu_name(l) pool_name(p)"),
         {971}},
    };
    for (const auto& [text, without, messages] : cases) {
        // Gives the bodies to compare with. Its messages are not taken and would show up in the
        // check below, so `without` has to parse without one.
        ASSERT_TRUE(parse(without)) << without;
        const auto expected = bodies();
        EXPECT_TRUE(parse(text)) << text;
        EXPECT_EQ(take_messages(), messages) << text << "\n" << log;
        EXPECT_EQ(bodies(), expected) << text;
    }
}

TEST_F(Statements, ARoleOnAnSdlcLinkIsKeptDespiteTheWarning) {
    ASSERT_TRUE(parse(link("sdlc", "adapter_number(0) link_station_role(role_3)")));
    // For the parameters in WhatIsIgnoredLeavesNoTrace 485 means that the value is gone; here it
    // stays in the record, so the number alone does not settle it.
    EXPECT_EQ(take_messages(), Numbers{485});
    EXPECT_EQ(first<LOGICAL_LINK_VERB>().link_station_role, LinkStationRole::Role3);
}

TEST_F(Statements, RunningOutOfStorageStopsTheParser) {
    // One statement asks for 124 pools of 255 ranges, 31620 in all. The local_lu behind it lacks
    // its name and would bring 484 if parsing went on, so 402 alone shows that it stops.
    const std::string pool = "lu_pool(pool_name(p) " + repeated("nau_range(1,1)", 255) + ")";
    EXPECT_FALSE(parse("gateway_host host_link_name(h) " + repeated(pool, 124) + "; local_lu;"));
    EXPECT_EQ(take_messages(), Numbers{402});

    CONTROL_INFO small(0, 1);
    // Here many small statements use up the storage, not a single large one. PARSE_NDF is called
    // directly because the small control has to be passed in.
    EXPECT_FALSE(ndf::PARSE_NDF(repeated("tp tp_name(t) filespec(f);", 200), vocabulary, small));
    EXPECT_EQ(take_messages(), Numbers{402});
}

TEST_F(Statements, NoDamageToTheTextCrashes) {
    const std::string text = sample();
    for (const std::string_view statement : split(text, ';')) {
        for (size_t at = 0; at < statement.size(); at += 13) {
            std::string damaged = concat(statement, ';');
            // The length is given because the list contains a NUL, at which a plain literal would
            // end. Steps of 13 taken modulo 9 give 0, 4, 8, 3 and so on, so nine steps use all
            // nine bytes.
            damaged[at] = std::string_view("(),;'9 \0\xFF", 9)[at % 9];
            if (parse(damaged)) print();
            // A piece cut before its semicolon may pass only if it yields no verb, as blank text
            // does.
            EXPECT_FALSE(parse(statement.substr(0, at)) && !bodies().empty());
        }
    }
}

TEST_F(Statements, ValuesThatWouldNotReadBackAreRefused) {
    struct Case {
        std::string_view value;
        bool as_text, as_path;
    };
    // Free text may hold a comma, a semicolon or an opening parenthesis further in, but not a ; or
    // ( at its start, nor a ) that would close the value early. A path may not even hold a blank.
    // The signs / and * do no harm until they meet as the start of a comment.
    const Case cases[] = {
        {"a/b*c'", true, true},  {"12", true, true},     {"X'01'", true, true},  {"a b", true, false},
        {",a;b(", true, false},  {"a) ;", false, false}, {"(a", false, false},   {";a", false, false},
        {"a\tb", false, false},  {"a\nb", false, false}, {"a//b", false, false}, {"a/*b", false, false},
        {"a\x1A", false, false}, {" a", false, false},
    };
    for (const auto& [value, as_text, as_path] : cases) {
        EXPECT_EQ(ndf::lexes_back(Token::Tp, Token::ParmString, value), as_text) << value;
        EXPECT_EQ(ndf::lexes_back(Token::Tp, Token::Filespec, value), as_path) << value;

        ASSERT_TRUE(parse("tp tp_name(t) filespec(f);"));
        // Set in the record directly, since text could not bring in the refused values. Printing
        // has to refuse exactly those that lexes_back refuses.
        first<TP_VERB>().parm_string.assign(value);
        EXPECT_EQ(print() != "refused: PARM_STRING", as_text) << value;
    }
    ASSERT_TRUE(parse("local_cp fq_cp_name(n.a) cp_alias(a);"));
    first<LOCAL_CP_VERB>().node_type = static_cast<NodeType>(7);
    EXPECT_EQ(print(), "refused: NODE_TYPE") << "a code that no word stands for";
    ASSERT_TRUE(parse(link("qoxtrnet", "adapter_number(0) destination_address(x'400000000001')")));
    first<LOGICAL_LINK_VERB>().security = 0x55;
    EXPECT_THAT(print(), HasSubstr("SECURITY(SECURITY_0)")) << "a security level without a word is the lowest";

    // TP_NAME may hold a comma in CPIC_SIDE_INFO but not in TP, which is why lexes_back needs the
    // verb as well as the parameter.
    EXPECT_TRUE(ndf::lexes_back(Token::CpicSideInfo, Token::TpName, "a,b"));
    EXPECT_FALSE(ndf::lexes_back(Token::Tp, Token::TpName, "a,b"));
    EXPECT_TRUE(ndf::lexes_back(Token::GatewayHost, Token::PoolName, "pool  "));
}

TEST_F(Statements, DamagedVerbsAreRefused) {
    ASSERT_TRUE(parse(sample()));
    // The damage proceeds from a late statement to earlier ones. Printing reports one refusal, the
    // first it meets, and nothing is repaired in between, so each new fault has to lie ahead of
    // the last one to be seen.
    first<PARTNER_LU_VERB>().additional_alias_count = 3;
    EXPECT_EQ(print(), "refused: PARTNER_LU_ALIAS");
    first<LOGICAL_LINK_VERB>().destination_address_length = 17;
    EXPECT_EQ(print(), "refused: DESTINATION_ADDRESS");
    first<LOCAL_CP_VERB>().node_type = NodeType{7};
    EXPECT_EQ(print(), "refused: NODE_TYPE");
    // A length of 18 ends the record where the node name would begin, so the refusal names the
    // whole statement and no longer NODE_TYPE.
    header_of(first<LOCAL_CP_VERB>()).fixed_length = 18;
    EXPECT_EQ(print(), "refused: LOCAL_CP");
}

TEST_F(Statements, EmptyNamesAndListsStillMakeWholeStatements) {
    // Six verbs go in and three statements come out: the password, the OwnNode record and the
    // deleted ATTACH_MANAGER leave no text. Supplied verbs are asked for, so nothing is missing on
    // that ground. The blank link name leaves GATEWAY_HOST without a parameter.
    control.add<CONNECTION_NETWORK_VERB>()->name.assign("N.C");
    control.add<GATEWAY_HOST_VERB>()->host_link_name = SnaName::blank();
    control.add<LUA_POOL_DATA>()->name.assign_nul_padded("P");
    control.add<USER_PASSWORD_VERB>()->password.assign("SECRET");
    control.add<VERB_105>()->kind = Verb105Kind::OwnNode;
    mark_deleted(*control.add<ATTACH_MANAGER_VERB>());
    EXPECT_EQ(print(ndf::Supplied::Included),
              with_crlf(R"(  CONNECTION_NETWORK  CONNECTION_NETWORK_NAME(N.C              )
                      ;

  GATEWAY_HOST;

  LUA_POOL  POOL_NAME(P)
            ;

)"));
}

TEST_F(Statements, SuppliedVerbsAreWrittenOnRequestOnly) {
    ASSERT_TRUE(parse("mode mode_name(#batch);"));
    const std::string own = print();
    ASSERT_TRUE(nodedef::ADD_DEFAULT_MODES(control));
    EXPECT_EQ(header_of(first<MODE_VERB>()).change_state, VERB_STATE_CHANGED);
    // #BATCH is also the name of one of the seven supplied modes. The parsed record stays and no
    // second one is added, so there are 7 and not 8.
    EXPECT_EQ(control.size(MODE_VERB::list), 7u);
    EXPECT_EQ(print(), own);

    const std::string all = print(ndf::Supplied::Included);
    EXPECT_THAT(all, HasSubstr("SECURITY_RANGE(SECURITY_1,SECURITY_6)"));
    EXPECT_TRUE(parse(all));
    // Read back as ordinary text, the seven supplied classes bring 496 each and the mode CPSVCMG
    // brings 498, while the other supplied modes pass without a message.
    EXPECT_EQ(take_messages(), (Numbers{496, 496, 496, 496, 496, 496, 496, 498}));
}

}  // namespace
}  // namespace tellurin::testing
