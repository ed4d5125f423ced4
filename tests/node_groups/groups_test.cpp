/*
 * Exercises the node groups in both directions: sections applied to the verb lists, and models
 * answered from the verified binary file. NodeWriters parses text into a pool, applies its
 * sections to one open definition file, and compares the messages taken from the log and the verbs
 * left in the lists. NodeRecorders runs a whole apply and verify first and then compares the
 * recorded lines, in some tests after changing or deleting the binary file. Steps within a test
 * share their file, so later ones see the definitions that earlier ones left, and their order
 * matters.
 */
#include <algorithm>
#include <functional>

#include "base/text.h"
#include "config/ndf_file.h"
#include "formats/verbs.h"
#include "host/files.h"
#include "recorder/group_recording.h"
#include "recorder/record_list.h"
#include "response/response_parser.h"
#include "support/group_bench.h"
#include "writers/node_change.h"

namespace tellurin::testing {
namespace {

using enum Msg;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

std::string repeated(std::string_view text, size_t times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

/// The verb lists themselves, which start with the supplied modes and classes of service.
class NodeWriters : public GroupBench {
protected:
    // Text that does not parse cleanly fails the test here, so the messages returned come from
    // applying the sections. The log is taken at the end of each call, which keeps one call's
    // messages out of the next call's result.
    Messages change(std::string_view text) {
        RecordPool pool;
        EXPECT_EQ(parse_response_text("TEST.RSP", std::string(text), pool, {}), ParseResult::Clean) << text;
        // Sections after a refused one are still applied, and went_on keeps only the answer for
        // the last of them. A test that looks at went_on should therefore pass a single section.
        for (const RESPONSE_SECTION& section : pool.sections) went_on = APPLY_NODE_SECTION(node, section);
        const Log reported = take_log();
        log = reported.text;
        return reported.messages;
    }

    void accept(std::string_view keyword, std::string_view lines) {
        EXPECT_EQ(change(group(keyword, lines)), Messages{}) << lines << '\n' << log;
    }

    // Verb::list picks the list to walk, and the copies come back in list order. Groups that share
    // a list, as the two CNOS keywords do, are returned together.
    template <class Verb>
    std::vector<Verb> verbs() const {
        std::vector<Verb> all;
        for (const VERB_HEADER& header : file.control().verbs(Verb::list)) all.push_back(*value_of<Verb>(header));
        return all;
    }

    // A new definition lands at the end of its list, which is why tests look there after adding
    // one. The list must not be empty, because back() has no answer for that case.
    template <class Verb>
    Verb last() const {
        return verbs<Verb>().back();
    }

    NdfFile file = NdfFile::OPEN_NDF_FILE(names.file(".NDF"), NdfMode::TextOrDefault).value();
    KeywordErrors errors;
    // Members are initialized in the order of their declaration, so file and errors must stay
    // above the node that is built from them.
    NodeChange node{file.control(), errors};
    bool went_on = true;
};

// Several sections in one text show that each refusal yields its own message: six sections that
// may not be copied give CopyNotAllowed six times. Within one section a bad value does not hide
// the next one, so a short name, a short NODE_ID and NODE_TYPE=4 are all reported.
TEST_F(NodeWriters, Refusals) {
    // These definitions give the cases something to collide with: DESK is the target of a copy
    // onto itself, the TP names are tried in another case, and NETA.HERE must outlast the refused
    // LOCAL_CP sections.
    accept("LOCAL_CP", "NAME=NETA.HERE");
    accept("TP", "NAME=X'06',abc");
    accept("TP", "NAME=UPPER");
    accept("GATEWAY_WORKSTATION", "NAME=DESK");
    // All rows run against the same file. Names that differ only in case count as one for MODE, so
    // m copied from M is a copy onto itself, and DESK,NULL is the same workstation as desk. Of the
    // index rows, 2,1 is a pair out of order and a lone 5 is a pair without its comma. #INTERSC
    // can be defined and deleted again, unlike the supplied names above it.
    const GroupCase cases[] = {
        {group("MODE", "NAME=m; COPY=M"), {CopyOntoItself}},
        {group("GATEWAY_WORKSTATION", "NAME=DESK,NULL; COPY=desk"), {CopyOntoItself}},
        {group("LOCAL_CP", "NAME=NETA.A; COPY=NETA.B") + group("SNA_DEFAULTS", "COPY=A") +
             group("LU_LU_PASSWORD", "NAME=A; COPY=B") + group("USER_ID_PASSWORD", "NAME=A; COPY=B") +
             group("ATTACH_MANAGER", "COPY=A") + group("ACTIVATE_LOGICAL_LINKS", "NAME=A; COPY=B"),
         Messages(6, CopyNotAllowed)},
        {group("MODE", "COPY=ABSENT"), {CopySourceInvalid}},
        {group("MODE", "COPY=#INTER"), {NameMissing}},
        {group("ATTACH_MANAGER", "DELETE"), {DeleteNotAllowed}},
        {group("ATTACH_MANAGER", "START=YES"), {InvalidValue}},
        {group("LOCAL_CP", "NAME=NETA.OTHER; DELETE"), {NothingToDelete}},
        {group("TP", "NAME=upper; DELETE") + group("TP", "NAME=x'06',ABC; DELETE"), {NothingToDelete}},
        {group("MODE", "NAME=blank; DELETE") + group("COS", "NAME=#batch; DELETE") +
             group("MODE", "NAME=#BATCH; COPY=#INTER") + group("COS", "NAME=#BATCH; COPY=#INTER"),
         Messages(4, SystemDefinedNotDeleted)},
        {group("MODE", "NAME=cpsvcmg") + group("COS", "NAME=#CONNECT"), Messages(2, SystemDefinedNotChanged)},
        {group("MODE", "NAME=#INTERSC") + group("MODE", "NAME=#INTERSC; DELETE"), {}},

        {group("LOCAL_CP", "NAME=AB; NODE_ID=123456; NODE_TYPE=4"), {WrongLength, WrongLength, OutOfRange}},
        {group("MODE", "NAME=NINELONG9; MAX_RU_SIZE_UPPER_BOUND=255; RECEIVE_PACING_WINDOW=64"),
         {WrongLength, OutOfRange, OutOfRange}},
        {group("PARTNER_LU", "NAME=TENLETTERS.LU; PARTNER_LU_ALIAS=A"), {WrongLength}},
        {group("LOGICAL_LINK", "NAME=L; DESTINATION_ADDRESS=XYZ; IDLC_N201=264"), {WrongLength, OutOfRange}},
        {group("LOGICAL_LINK", "NAME=L; DESTINATION_ADDRESS=4G; IDLC_N201=0; EFFECTIVE_CAPACITY=16000001"),
         {InvalidCharacters, OutOfRange}},
        {group("TP", "NAME=X'0E'; INCOMING_ALLOCATE_TIMEOUT=-2"), {InvalidValue, OutOfRange}},
        {group("CNOS_PLU_ALIAS", "NAME=LU,NETA.PARTNER,M; RESPONSIBLE=2"), {WrongLength, OutOfRange}},
        {group("CONNECTION_NETWORK", "NAME=A.B; ADAPTER_INFO.*.DLC_NAME=X; ADAPTER_INFO.2.DLC_NAME=NINELONG9"),
         {IndexMissing}},
        {group("GATEWAY_HOST", "NAME=H; LU_POOL.1.NAU_RANGE.*=1,2; LU_POOL.2.NAU_RANGE.1=2,1; LU_POOL.2.NAU_RANGE.2=5"),
         {IndexMissing, PairOutOfOrder, PairWithoutComma}},
        {group("CLIENT_LUA_ACCESS", "NAME=NINELONG9; MACHINE_NAME=,; LU_NAME=(;" + repeated("A;", 256) + ")"),
         {InvalidValue, TooManyNames, WrongLength}},

        // What the text file could not hold.
        {group("TP", "NAME=T; COMMENT=ends here) or not; FILESPEC=C:\\MY APPS\\T.EXE; PARM_STRING=/a //b"),
         {InvalidValue, InvalidValue, InvalidValue}},
        {group("LOCAL_LU", "NAME=A(B") + group("CPIC_SIDE_INFO", "NAME=S; TP_NAME=T/*x"), {InvalidValue, InvalidValue}},
    };
    for (const auto& [text, messages] : cases) EXPECT_EQ(change(text), messages) << text << log;

    // The message must give the index that was written, 3, and not the asterisk of the subkeyword
    // table.
    change(group("GATEWAY_HOST", "NAME=H; LU_POOL.3.AUTO_LOGOFF_TIMER=1000"));
    EXPECT_THAT(log, HasSubstr("POOL.3.AUTO_LOGOFF_TIMER in GATEWAY_HOST H"));
    // The refused sections named NETA.A, NETA.OTHER and AB, and none of these may have replaced
    // the control point defined at the start.
    EXPECT_EQ(last<LOCAL_CP_VERB>().fq_cp_name.trimmed(), "NETA.HERE");
}

// The file's writer gives up on a value that would not be read back, so none may get that far.
TEST_F(NodeWriters, NoValueCanBreakTheTextFile) {
    // Each text has something that the text file's syntax could trip over: a parenthesis, a tab, a
    // comment start, a blank, a semicolon or too many commas. The A.B at the front lets some of
    // them resemble a qualified name.
    const std::string_view texts[] = {"A.B)", "A.B\tC", "A.B//", "A.B/*", "A.B C", "A.B(", "A.B;", "A,B,C,D", "(A.B"};
    for (const KEYWORD_ROW& keyword : keyword_rows()) {
        if (!is_node_group(keyword.id)) continue;
        // The counter gives each value a definition of its own, A.N1, A.N2 and so on, so that a
        // later value does not overwrite an earlier one before the file is written.
        int count = 0;
        for (const SUBKEYWORD_ROW& row : keyword.subkeywords) {
            // A subkeyword needs one index for each asterisk in its name, so LU_POOL.*.NAU_RANGE.*
            // gets {1, 1} and a plain name gets an empty list.
            const std::vector<int> indexes(static_cast<size_t>(std::count(row.name.begin(), row.name.end(), '*')), 1);
            for (const std::string_view text : texts) {
                // The section is filled by hand instead of being parsed, since the parser would
                // read characters such as a closing parenthesis as syntax and the writers would
                // not see them.
                RESPONSE_SECTION section{keyword.id};
                if (takes_name(keyword.id)) section.set(name_slot, concat("A.N", ++count));
                section.set(row.slot, text, indexes);
                APPLY_NODE_SECTION(node, section);
            }
        }
    }
    // Which of the values are refused does not matter here, but their messages have to be dropped
    // or the next change() would return them as its own.
    take_log();
    // These harmless uses of the same characters must be accepted. The text is spelled out because
    // group() takes semicolons as separators, and two of the values contain one.
    EXPECT_EQ(change("TP = (\nNAME = T\nCOMMENT = a (b; c, d\nPARM_STRING = /x (y; z,\n)"), Messages{}) << log;
    accept("USER_ID_PASSWORD", "NAME=a) //b; COMMENT=(c); PASSWORD=/* )");
    // The parenthesis stands one character past max_description_length, and the section must still
    // be accepted without a message.
    accept("MODE", concat("NAME=M; COMMENT=", std::string(max_description_length, 'x'), ')'));
    // Closing writes the text file, so this result is the real check on all the values stored
    // above.
    EXPECT_EQ(file.CLOSE_NDF_FILE(), StepResult::Ok);
}

// Each row gives two spellings of one name. An omitted last part equals an empty one, so LU and
// LU, are the same password entry, and a first part of nullish counts as no workstation name, just
// like the empty part in ,SDLC.
TEST_F(NodeWriters, ARepeatedNameFindsItsDefinition) {
    const std::tuple<std::string_view, VerbList, std::string_view, std::string_view> repeats[] = {
        {"PARTNER_LU_LOCATION", VerbList::PartnerLuLocations, "BLANK", "blank"},
        {"CNOS_PLU_ALIAS", VerbList::Cnos, ",PLU,M", ",plu,m"},
        {"CNOS_FQ_PLU_NAME", VerbList::Cnos, "LU,A.PLU,", "LU,A.PLU"},
        {"LU_LU_PASSWORD", VerbList::LuLuPasswords, ",A.PLU", ",a.plu"},
        {"LU_LU_PASSWORD", VerbList::LuLuPasswords, "LU", "LU,"},
        {"GATEWAY_WORKSTATION", VerbList::GatewayWorkstations, ",SDLC", "nullish,sdlc"},
        {"LUA", VerbList::LuaLus, "lu", "LU"},
    };
    for (const auto& [keyword, list, name, same] : repeats) {
        // The size is taken anew for each row because some rows share a list. The first spelling
        // adds one verb and the second must find it, so the list grows by one and not by two.
        const size_t before = file.control().size(list);
        for (const auto spelling : {name, same}) accept(keyword, concat("NAME=", spelling));
        EXPECT_EQ(file.control().size(list), before + 1) << keyword << ' ' << same;
    }
    EXPECT_TRUE(last<PARTNER_LU_LOCATION_VERB>().partner_lu_name.is_zero());
    // The last CNOS verb came from a name without a mode, which stands for all modes. BLANK names
    // the blank mode instead, so the copy made below has no flags.
    EXPECT_EQ(last<CNOS_VERB>().flags, CNOS_VERB::all_modes);

    accept("CNOS_FQ_PLU_NAME", "NAME=LU,A.PLU,BLANK; COPY=LU,A.PLU");
    EXPECT_EQ(last<CNOS_VERB>().flags, 0);
    // The definition ,PLU,M was made under CNOS_PLU_ALIAS, but both keywords use the same list.
    // Three CNOS verbs therefore become two.
    accept("CNOS_FQ_PLU_NAME", "NAME=,PLU,M; DELETE");
    EXPECT_EQ(verbs<CNOS_VERB>().size(), 2);
    // User names keep their case, so ann and ANN are two definitions, unlike lu and LU in the
    // table above.
    for (const auto user : {"NAME=ann", "NAME=ANN"}) accept("USER_ID_PASSWORD", user);
    EXPECT_EQ(verbs<USER_PASSWORD_VERB>().size(), 2);
}

// A part that the keyword has but the name leaves empty is filled with blanks, while a field that
// belongs to the other keyword stays zero. CNOS_PLU_ALIAS with the name LU thus has a blank
// partner alias and a zero qualified name. Its mode is zero because all modes are meant, whereas
// BLANK in the last row gives a blank mode.
TEST_F(NodeWriters, AnEmptyPartOfANameIsStoredAsBlanks) {
    // Zeros show as '~'.
    const auto shown = [](std::string_view field) {
        std::string text(field);
        std::replace(text.begin(), text.end(), '\0', '~');
        return text;
    };
    const auto session_limits = [&] {
        const CNOS_VERB verb = last<CNOS_VERB>();
        return shown(concat(verb.local_lu_alias.view(), '|', verb.partner_lu_alias.view(), '|',
                            verb.fq_partner_lu_name.view(), '|', verb.mode_name.view()));
    };
    const auto session_password = [&] {
        const LU_LU_PASSWORD_VERB verb = last<LU_LU_PASSWORD_VERB>();
        return shown(concat(verb.lu_alias.view(), '|', verb.fq_partner_lu_name.view()));
    };
    // The two readers are lambdas of different types, so std::function is needed to hold them in
    // one table.
    const std::tuple<std::string_view, std::string_view, std::function<std::string()>, std::string_view> cases[] = {
        {"LU_LU_PASSWORD", "COUNTER", session_password, "COUNTER |                 "},
        {"LU_LU_PASSWORD", ",NETA.LEDGER", session_password, "        |NETA.LEDGER      "},
        {"CNOS_PLU_ALIAS", ",LEDGER,TELLER", session_limits, "        |LEDGER  |~~~~~~~~~~~~~~~~~|TELLER  "},
        {"CNOS_PLU_ALIAS", "LU", session_limits, "LU      |        |~~~~~~~~~~~~~~~~~|~~~~~~~~"},
        {"CNOS_FQ_PLU_NAME", "LU,,BLANK", session_limits, "LU      |~~~~~~~~|                 |        "},
    };
    // Each name in the table is new to its list, so the reader finds the verb just added at the
    // end.
    for (const auto& [keyword, name, stored, expected] : cases) {
        accept(keyword, concat("NAME=", name));
        EXPECT_EQ(stored(), expected) << keyword << ' ' << name;
    }
}

// Blanks, which a file of an older level may also hold, name an empty part.
TEST_F(NodeWriters, BlanksStandForAnEmptyPartToo) {
    // The verbs are added directly because the writer would not produce this form: it stores the
    // location name BLANK as zeros.
    file.control().add_value(PARTNER_LU_LOCATION_VERB{.partner_lu_name = QualifiedName::blank()});
    file.control().add_value(CNOS_VERB{.local_lu_alias = SnaName::blank(),
                                       .partner_lu_alias = SnaName::padded("PLU"),
                                       .mode_name = SnaName::padded("M")});
    // Asks the group's own handler for the name it would record, without a verify or a binary
    // file.
    const auto recorded_name = [&](KeywordId group, VerbList list) {
        return node_section_handler(group).definition(file.control().last(list))->value("NAME").text;
    };
    EXPECT_EQ(recorded_name(KeywordId::PartnerLuLocation, VerbList::PartnerLuLocations), "BLANK");
    EXPECT_EQ(recorded_name(KeywordId::CnosPluAlias, VerbList::Cnos), ",PLU,M");

    // The names as recorded must lead back to the stored verbs. Had the blanks not been
    // recognized, each section would have added a second verb and the sizes would be 2.
    accept("PARTNER_LU_LOCATION", "NAME=BLANK; WILDCARD_ENTRY=2");
    accept("CNOS_PLU_ALIAS", "NAME=,PLU,M; AUTO_ACTIVATE=3");
    EXPECT_EQ(verbs<PARTNER_LU_LOCATION_VERB>().size(), 1);
    EXPECT_EQ(last<PARTNER_LU_LOCATION_VERB>().wildcard_entry, WildcardEntry::Wildcard2);
    EXPECT_EQ(verbs<CNOS_VERB>().size(), 1);
    EXPECT_EQ(last<CNOS_VERB>().auto_activate, 3);
}

// The list starts with addresses 1 and 2. The change must leave the first TWIN in its place, so
// that the next delete removes address 1 and leaves 2; the last delete then empties the list.
TEST_F(NodeWriters, OfNamesakesInAFileTheFirstIsMeant) {
    // Both verbs go in directly, since a second section with the same name would change the first
    // definition instead of adding another.
    for (const uint8_t address : {1, 2}) {
        file.control().add_value(LOCAL_LU_VERB{.lu_name = SnaName::padded("TWIN"), .nau_address = address});
    }
    accept("LOCAL_LU", "NAME=TWIN; COMMENT=Moves the verb");
    accept("LOCAL_LU", "NAME=TWIN; DELETE");
    EXPECT_EQ(last<LOCAL_LU_VERB>().nau_address, 2);
    accept("LOCAL_LU", "NAME=TWIN; DELETE");
    EXPECT_TRUE(verbs<LOCAL_LU_VERB>().empty());
}

// A section without LU_ALIAS sets the alias back to the one derived from the name, so other
// becomes A. For a qualified partner name it is the part after the period: NETA.FAR gives FAR.
TEST_F(NodeWriters, ASectionResetsTheAliasAndACopyReplacesItsTarget) {
    accept("LOCAL_LU", "NAME=A; LU_ALIAS=other; NAU_ADDRESS=7; COMMENT=Old");
    accept("LOCAL_LU", "NAME=A");
    EXPECT_EQ(last<LOCAL_LU_VERB>().lu_alias.trimmed(), "A");
    accept("PARTNER_LU", "NAME=NETA.FAR");
    EXPECT_EQ(last<PartnerLu>().head.partner_lu_alias.trimmed(), "FAR");

    accept("LOCAL_LU", "NAME=B; COMMENT=Source");
    // A exists already, so the copy must take its place and leave two verbs, not three. A was
    // given address 7 above and B none, hence the expected 0.
    accept("LOCAL_LU", "NAME=A; COPY=B");
    EXPECT_EQ(verbs<LOCAL_LU_VERB>().size(), 2);
    EXPECT_EQ(last<LOCAL_LU_VERB>().nau_address, 0);
    EXPECT_EQ(description_of(*file.control().last(VerbList::LocalLus)), "Source");
}

// The IDLC part exists only while the link uses that DLC. B starts as a copy of an SDLC link
// without one, gains it with the new DLC name, and keeps K=5 when a later section gives only T200.
TEST_F(NodeWriters, IdlcValuesComeAndGoWithTheirDlc) {
    accept("LOGICAL_LINK", "NAME=A; DLC_NAME=SDLC");
    accept("LOGICAL_LINK", "NAME=B; COPY=A; DLC_NAME=qoxidlc; IDLC_K=5");
    accept("LOGICAL_LINK", "NAME=B; COMMENT=Moves the verb; IDLC_T200=30");
    const auto idlc = last<LogicalLink>().idlc;
    ASSERT_TRUE(idlc);
    EXPECT_EQ(idlc->k, 5);
    EXPECT_EQ(idlc->t200, 30);

    accept("LOGICAL_LINK", "NAME=B; DLC_NAME=SDLC");
    EXPECT_FALSE(last<LogicalLink>().idlc);
    // Going back to the IDLC adapter starts from zeros; the K=5 given before the switch to SDLC
    // must not reappear.
    accept("LOGICAL_LINK", "NAME=B; DLC_NAME=QOXIDLC");
    EXPECT_EQ(last<LogicalLink>().idlc.value().k, 0);
}

// An index beyond the end fills the gap with zeros. NODE_ROW.4 after NODE_ROW.2 makes four rows,
// of which the third, node_rows[2], is eight zero bytes, and the TG row must survive the growth of
// the rows.
TEST_F(NodeWriters, NewEntriesAreZerosAndTheOthersKeepTheirValues) {
    accept("COS", "NAME=C; NODE_ROW.2.WEIGHT=2; TG_ROW.1.WEIGHT=9");
    accept("COS", "NAME=C; NODE_ROW.4.WEIGHT=4");
    const Cos cos = last<Cos>();
    ASSERT_EQ(cos.node_rows.size(), 4);
    EXPECT_EQ(hex_bytes(bytes_of(cos.node_rows[2])), std::string(16, '0'));
    EXPECT_EQ(cos.tg_rows.at(0).weight, 9);

    accept("GATEWAY_HOST", "NAME=H; LU_POOL.2.NAME=second");
    // The third range of pool 1 brings two zero ranges before it, and the name of pool 2 must stay
    // intact although the pool ahead of it has grown.
    accept("GATEWAY_HOST", "NAME=H; LU_POOL.1.NAU_RANGE.3=10,20");
    const GatewayHost host = last<GatewayHost>();
    EXPECT_THAT(host.pools.at(0).nau_ranges, ElementsAre(ByteRange{}, ByteRange{}, ByteRange{10, 20}));
    EXPECT_EQ(host.pools.at(1).head.pool_name.trimmed(), "second");

    accept("CLIENT_LUA_ACCESS", "NAME=A; USER_OR_GROUP_ID=U; LU_NAME=L1, L2; POOL_NAME=P");
    // Refusal works by subkeyword: one name that is too long rejects the whole new LU list and
    // keeps L1 and L2, while the two user IDs of the same section are stored.
    EXPECT_EQ(change(group("CLIENT_LUA_ACCESS", "NAME=A; USER_OR_GROUP_ID=V W; LU_NAME=L3 NINELONG9")),
              Messages{WrongLength});
    EXPECT_THAT(last<ClientLuaAccess>().lu_names, ElementsAre(SnaName::padded("L1"), SnaName::padded("L2")));
    EXPECT_EQ(last<ClientLuaAccess>().user_or_group_ids.size(), 2);
}

// The copy has the three pools of G and an index of 5, so pool 4 is added as filler. The ranges
// inside pool 2 must come along, including the zero one ahead of 3,4.
TEST_F(NodeWriters, ACopyKeepsItsSourcesEntriesAndGrowsToTheIndexGiven) {
    accept("GATEWAY_HOST", "NAME=G; LU_POOL.1.NAME=a; LU_POOL.2.NAU_RANGE.2=3,4; LU_POOL.3.NAME=c");
    accept("GATEWAY_HOST", "NAME=G2; COPY=G; LU_POOL.5.NAME=e");
    const GatewayHost copy = last<GatewayHost>();
    ASSERT_EQ(copy.pools.size(), 5);
    EXPECT_THAT(copy.pools.at(1).nau_ranges, ElementsAre(ByteRange{}, ByteRange{3, 4}));
    EXPECT_EQ(copy.pools.at(2).head.pool_name.trimmed(), "c");
    EXPECT_EQ(copy.pools.at(4).head.pool_name.trimmed(), "e");

    accept("GATEWAY_WORKSTATION", "NAME=W; WORKSTATION_LU.3.NAU_ADDRESS_AT_HOST=5");
    const GatewayWorkstation workstation = last<GatewayWorkstation>();
    ASSERT_EQ(workstation.lus.size(), 3);
    EXPECT_EQ(workstation.lus[2].nau_address_at_host, 5);
    EXPECT_EQ(workstation.lus[1].nau_address_at_host, 0);
}

// The qualified name has 18 characters, one more than its field holds, so the refusal must leave
// both the alias P and the form that says it is an alias. The service name in the same section is
// valid and changes its own byte together with the TP name.
TEST_F(NodeWriters, AFormByteChangesOnlyWithTheNameItDescribes) {
    accept("CPIC_SIDE_INFO", "NAME=S; PARTNER_LU_ALIAS=P; TP_NAME=PLAIN.PROGRAM");
    EXPECT_EQ(
        change(group("CPIC_SIDE_INFO", "NAME=S; FQ_PARTNER_LU_NAME=NETA.EIGHTEENCHARS; SNA_SERVICE_TP_NAME=X'06'")),
        Messages{WrongLength});
    SIDE_INFO_VERB side = last<SIDE_INFO_VERB>();
    EXPECT_EQ(side.partner_form, PartnerNameForm::Alias);
    EXPECT_EQ(side.partner_lu.trimmed(), "P");
    EXPECT_EQ(side.service_tp, 1);
    EXPECT_EQ(side.tp_name.view(), "\x06" + std::string(TpName::size() - 1, ' '));

    // With both kinds of partner name given, the qualified one is kept. A plain TP_NAME also has
    // to clear the service byte set above.
    accept("CPIC_SIDE_INFO", "NAME=S; PARTNER_LU_ALIAS=Q; FQ_PARTNER_LU_NAME=NETA.Q; TP_NAME=T");
    side = last<SIDE_INFO_VERB>();
    EXPECT_EQ(side.partner_form, PartnerNameForm::Qualified);
    EXPECT_EQ(side.partner_lu.trimmed(), "NETA.Q");
    EXPECT_EQ(side.service_tp, 0);
}

// Only range 254 of each pool is written, but the ranges before it are filled in, so 254 pools
// hold 64,516 pairs. Unlike an ordinary refusal, this one must make the section's result false.
TEST_F(NodeWriters, AVerbTooLongForItsHeaderStopsTheRun) {
    std::string ranges = "NAME=H";
    for (int pool = 1; pool <= 254; ++pool) ranges += concat(";LU_POOL.", pool, ".NAU_RANGE.254=1,2");
    EXPECT_EQ(change(group("GATEWAY_HOST", ranges)), Messages{StorageNotAvailable});
    EXPECT_THAT(log, HasSubstr("GATEWAY_HOST H"));
    EXPECT_FALSE(went_on);
}

class NodeRecorders : public GroupBench {
protected:
    // The groups given are added to a small node with one SDLC link, HOST, which they may refer to
    // by name. The ASSERT leaves only this function, so the calling test goes on after a failure.
    void verify(std::string_view groups = {}) {
        const std::string node = group("WORKSTATION", "LOAD_SNA_APPC=Y") + group("SDLC_DLC", "NAME=0") +
                                 group("LOCAL_CP", "NAME=NETA.HERE; CP_ALIAS=HERE") +
                                 group("LOGICAL_LINK", "NAME=HOST; DLC_NAME=SDLC; SOLICIT_SSCP_SESSION=Y");
        ASSERT_LE(apply_and_verify(concat(node, groups)), StepResult::Warning) << log;
    }

    /// The lines of the groups, unindented and with "|" between them.
    std::string lines_for(std::string_view model) {
        // The 9 is the length of "keywords" and its line break, which skips the head of the
        // recording. Stripping the star from comment lines lets tests compare the remarks together
        // with the values.
        const std::string text = record_model(model);
        std::string lines;
        for (const auto line : split_lines(std::string_view(text).substr(text.find("keywords\n") + 9))) {
            if (!line.empty()) lines += concat(trim_left(line, "* "), '|');
        }
        return lines;
    }

    // Serves the tests that need the result code rather than the recorded text. The request is a
    // bare section, without a name or subkeywords.
    RecordResult record_result(KeywordId id) {
        RecordingOutput output;
        const RESPONSE_SECTION request = INIT_RECORD_SECTION(id);
        return record_groups(output, names.file(""), {&request, 1});
    }

    /// Changes the binary file behind the verify's back.
    void patch(std::string_view from, std::string_view to) {
        // As many bytes are replaced as the new text has, so the file keeps its size and its other
        // offsets. A longer old text leaves its tail: comment becomes the six new bytes followed
        // by its t. Only the first match is changed.
        std::string file = contents(names.file(".CF2"));
        const size_t place = file.find(from);
        ASSERT_NE(place, npos);
        put(names.file(".CF2"), file.replace(place, to.size(), to));
    }
};

TEST_F(NodeRecorders, AModelSaysWhatIsRecorded) {
    verify(group("GATEWAY_HOST",
                 "NAME=HOST; LU_POOL.1.NAME=a; LU_POOL.1.NAU_RANGE.1=1,2; LU_POOL.2.NAME=b;"
                 "LU_POOL.2.NAU_RANGE.1=3,4; LU_POOL.2.NAU_RANGE.2=5,6") +
           group("GATEWAY_WORKSTATION",
                 "NAME=,SDLC; WORKSTATION_LU.1.HOST_LINK_NAME=HOST; WORKSTATION_LU.1.POOL_NAME=a;"
                 "WORKSTATION_LU.1.NAU_ADDRESS_AT_WORKSTATION=2") +
           group("CNOS_FQ_PLU_NAME", "NAME=,NETA.FAR,#INTER; PLU_MODE_SESSION_LIMIT=2") +
           group("LUA", "NAME=L1; HOST_LINK_NAME=HOST; NAU_ADDRESS=9") + group("LUA_POOL", "NAME=P; LU_NAME=L1") +
           group("USER_ID_PASSWORD", "NAME=ann; PASSWORD=secret"));

    // An asterisk records the entries that exist, even if another index is fixed:
    // LU_POOL.*.NAU_RANGE.2 gives range 1 of both pools too. Without an asterisk just the named
    // entry is looked up, and a missing one becomes a remark. The CNOS definition uses the
    // qualified keyword, so the alias keyword yields nothing at all.
    const std::pair<std::string, std::string_view> cases[] = {
        {group("LOCAL_CP", "NAME=ANY; HOST_FP_LINK_NAME=; NODE_ID="),
         "LOCAL_CP = (|NAME = NETA.HERE        |HOST_FP_LINK_NAME has no value to record.|NODE_ID = 05D00000|)|"},
        {group("LOGICAL_LINK", "PREFERRED_NN_SERVER=; SECURITY=; IDLC_K="),
         "LOGICAL_LINK = (|NAME = HOST    |PREFERRED_NN_SERVER has no value to record.|SECURITY = -1|)|"},
        {group("GATEWAY_HOST", "LU_POOL.*.NAU_RANGE.*=; LU_POOL.2.NAME=; LU_POOL.3.NAME="),
         "GATEWAY_HOST = (|NAME = HOST    |LU_POOL.1.NAU_RANGE.1 = 1,2|LU_POOL.2.NAME = b       |"
         "LU_POOL.2.NAU_RANGE.1 = 3,4|LU_POOL.2.NAU_RANGE.2 = 5,6|LU_POOL.3.NAME has no value to record.|)|"},
        {group("GATEWAY_HOST", "LU_POOL.*.NAU_RANGE.2="),
         "GATEWAY_HOST = (|NAME = HOST    |LU_POOL.1.NAU_RANGE.1 = 1,2|LU_POOL.2.NAU_RANGE.1 = 3,4|"
         "LU_POOL.2.NAU_RANGE.2 = 5,6|)|"},
        {group("GATEWAY_HOST", "LU_POOL.1.NAU_RANGE.2=; LU_POOL.2.NAU_RANGE.2="),
         "GATEWAY_HOST = (|NAME = HOST    |LU_POOL.1.NAU_RANGE.2 has no value to record.|"
         "LU_POOL.2.NAU_RANGE.2 = 5,6|)|"},
        {group("GATEWAY_WORKSTATION", "WORKSTATION_LU.1.NAU_ADDRESS_AT_HOST=; WORKSTATION_LU.1.NAME="),
         "GATEWAY_WORKSTATION = (|NAME = NULL,SDLC|WORKSTATION_LU.1.NAME has no value to record.|"
         "WORKSTATION_LU.*.NAU_ADDRESS_AT_HOST has no value to record.|)|"},
        {group("LUA_POOL", "LU_NAME="), "LUA_POOL = (|NAME = P|LU_NAME = (|L1      |)|)|"},
        {group("USER_ID_PASSWORD", "PASSWORD="),
         "USER_ID_PASSWORD = (|NAME = ann       |PASSWORD is not recorded. Add it, or a new definition gets an empty "
         "password.|)|"},
        {group("ATTACH_MANAGER"), "ATTACH_MANAGER = (|START = 1|)|"},
        {group("CNOS_PLU_ALIAS"), ""},
        {group("MODE") + group("COS") + group("ACTIVATE_LOGICAL_LINKS"),
         "No MODE is configured.|No COS is configured.|No ACTIVATE_LOGICAL_LINKS is configured.|"},
        {group("MODE", "NAME=#INTER") + group("LUA", "NAME=L2"),
         "There is no MODE with the name #INTER.|There is no LUA with the name L2.|"},
    };
    for (const auto& [model, lines] : cases) EXPECT_EQ(lines_for(model), lines) << model;
}

TEST_F(NodeRecorders, WithoutVerifiedDefinitionsNothingIsRecorded) {
    ASSERT_LE(apply_and_verify(""), StepResult::Warning) << log;
    EXPECT_EQ(lines_for(group("LOCAL_CP")), "No LOCAL_CP is configured.|");

    verify();
    // Without its binary file the recorder ends with warnings, although the text definitions are
    // still there.
    ASSERT_TRUE(host::delete_file(names.file(".CF2")));
    EXPECT_EQ(record_result(KeywordId::LocalCp), RecordResult::Warnings);
    EXPECT_THAT(take_log().text, HasSubstr("WIB0407W: LOCAL_CP is not recorded, because DEMO.CF2"));

    // The LUA refers to a link that does not exist, so the verify fails. The recording must then
    // leave the group out and not take L1 from the text.
    EXPECT_EQ(apply_and_verify(group("LUA", "NAME=L1; HOST_LINK_NAME=ABSENT; NAU_ADDRESS=9")), StepResult::Error);
    EXPECT_THAT(lines_for(group("LUA")), AllOf(HasSubstr("LUA is left out"), Not(HasSubstr("L1"))));
}

TEST_F(NodeRecorders, WhatTheBinaryFileHoldsIsNotTrusted) {
    verify(group("TP", "NAME=T; COMMENT=comment; FILESPEC=filespec") +
           group("CLIENT_LUA_ACCESS", "NAME=A; MACHINE_NAME=machine; USER_OR_GROUP_ID=U; POOL_NAME=P") +
           group("LUA", "NAME=L1; HOST_LINK_NAME=HOST; NAU_ADDRESS=9") + group("LUA_POOL", "NAME=P; LU_NAME=L1") +
           group("LOGICAL_LINK", "NAME=HOST; COST_PER_BYTE=171; SECURITY=5"));
    // The line break would split the value in two on replay, and its second line would read as a
    // subkeyword B. The recorder must treat such a value as missing.
    for (const auto text : {"comment", "filespec", "machine"}) patch(text, "A\r\nB=C");
    EXPECT_EQ(lines_for(group("TP", "COMMENT=; FILESPEC=") + group("CLIENT_LUA_ACCESS", "MACHINE_NAME=")),
              "TP = (|NAME = T|COMMENT has no value to record.|FILESPEC has no value to record.|)|"
              "CLIENT_LUA_ACCESS = (|NAME = A       |MACHINE_NAME has no value to record.|)|");

    using namespace std::literals;
    // The cost of 171 given above is the byte AB, which makes the place easy to find. The views
    // need their sv suffix because the patterns contain zero bytes, where a plain literal would
    // end.
    patch("\xAB\0\xA0\0"sv, "\xAB\0\x02\0"sv);
    EXPECT_EQ(record_result(KeywordId::LogicalLink), RecordResult::Failed);
    EXPECT_EQ(take_log().messages, Messages{InternalError});
}

// A value that the definition does not use is named in a comment, so that a replay cannot set it.
TEST_F(NodeRecorders, WhatADefinitionDoesNotUseIsNotRecorded) {
    // The three CNOS definitions differ in what they use. With a limit of 0, P1 has use for
    // RESPONSIBLE and DRAIN_TARGET; with a limit of 8, P3 uses AUTO_ACTIVATE instead; P2, on
    // SNASVCMG, uses none of the three.
    verify(group("PARTNER_LU", "NAME=NETA.P1") + group("PARTNER_LU", "NAME=NETA.P2") + group("MODE", "NAME=M1") +
           group("PARTNER_LU", "NAME=NETA.P3") + group("LOCAL_LU", "NAME=LU; NAU_ADDRESS=0") +
           group("CNOS_PLU_ALIAS", "NAME=LU,P1,M1; PLU_MODE_SESSION_LIMIT=0; DRAIN_TARGET=Y") +
           group("CNOS_PLU_ALIAS", "NAME=LU,P2,SNASVCMG; PLU_MODE_SESSION_LIMIT=0") +
           group("CNOS_PLU_ALIAS", "NAME=LU,P3,M1; PLU_MODE_SESSION_LIMIT=8; AUTO_ACTIVATE=2") +
           group("TP", "NAME=X'06'; TP_OPERATION=2; FILESPEC=C:\\A.EXE"));
    const std::string_view slots = "AUTO_ACTIVATE=; RESPONSIBLE=; DRAIN_TARGET=";
    const std::pair<std::string, std::string_view> cases[] = {
        {group("CNOS_PLU_ALIAS", concat("NAME=LU,P1,M1; ", slots)),
         "CNOS_PLU_ALIAS = (|NAME = LU,P1,M1|AUTO_ACTIVATE has no value to record.|"
         "RESPONSIBLE = 0|DRAIN_TARGET = 1|)|"},
        {group("CNOS_PLU_ALIAS", concat("NAME=LU,P2,SNASVCMG; ", slots)),
         "CNOS_PLU_ALIAS = (|NAME = LU,P2,SNASVCMG|AUTO_ACTIVATE has no value to record.|"
         "RESPONSIBLE has no value to record.|DRAIN_TARGET has no value to record.|)|"},
        {group("CNOS_PLU_ALIAS", concat("NAME=LU,P3,M1; ", slots)),
         "CNOS_PLU_ALIAS = (|NAME = LU,P3,M1|AUTO_ACTIVATE = 2|RESPONSIBLE has no value to record.|"
         "DRAIN_TARGET has no value to record.|)|"},
        {group("TP", "INCOMING_ALLOCATE_QUEUE_DEPTH=; INCOMING_ALLOCATE_TIMEOUT=; TP_OPERATION="),
         "TP = (|NAME = X'06'|INCOMING_ALLOCATE_QUEUE_DEPTH has no value to record.|"
         "INCOMING_ALLOCATE_TIMEOUT has no value to record.|TP_OPERATION = 2|)|"},
    };
    for (const auto& [model, lines] : cases) EXPECT_EQ(lines_for(model), lines) << model;
}

}  // namespace
}  // namespace tellurin::testing
