// All node groups along the whole road: response file, writers, text file, verify, binary file, recorder.
#include <map>
#include <set>

#include "base/text.h"
#include "host/files.h"
#include "response/response_parser.h"
#include "support/group_bench.h"
#include "support/site.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

// The second is also the beginning of the overlong password in the refusal test, so a message that
// quoted that value would be noticed there.
constexpr std::string_view passwords[] = {"Sesame7", "Tr0ub4dor"};

// Descends one index at a time and stores only the leaves, under names with their indexes filled
// in. LU_POOL.*.NAU_RANGE.* with the indexes 1 and 2 becomes LU_POOL.1.NAU_RANGE.2.
void add_values(RecordedGroup& values, const std::string& name, const WILDCARD_NODE& node) {
    if (node.below.empty()) values[name] = node.value;
    for (const auto& below : node.below) add_values(values, MAKE_INDEXED_KEYWORD_NAME(name, below.index), below);
}

/// The node groups of a response text, by "KEYWORD NAME".
std::map<std::string, RecordedGroup> definitions_in(std::string_view text) {
    RecordPool pool;
    EXPECT_EQ(parse_response_text("TEST.RSP", std::string(text), pool, {}), ParseResult::Clean) << text;
    std::map<std::string, RecordedGroup> definitions;
    for (const RESPONSE_SECTION& section : pool.sections) {
        if (!is_node_group(section.group)) continue;
        // The lookup creates the entry, so a group without subkeywords is still counted. A group
        // without a name gets a key that ends in a blank. Names are compared as spelled, so texts
        // to be compared must write them alike.
        auto& values = definitions[concat(keyword_name(section.group), ' ', section.name().value_or(""))];
        EXPECT_TRUE(values.empty()) << "twice: " << section.name().value_or("");
        for (const auto& [slot, node] : section.slots) {
            add_values(values, std::string(GET_SUBKEYWORD_NAME(section.group, slot)), node);
        }
    }
    return definitions;
}

class EveryGroup : public Site {
protected:
    // The kind of workstation has to be set before SetUp applies the first response file.
    EveryGroup() { workstation = Workstation::Server; }

    // Each test starts from the complete configuration. If this run fails, the ASSERT keeps the
    // test body from running on a half-built site.
    void SetUp() override {
        first_run = apply(text);
        ASSERT_THAT(first_run, IsFiled());
    }

    /// The verify remarks on some of the combinations that it takes to use every subkeyword.
    static ::testing::Matcher<const RunReport&> IsFiled() {
        return ::testing::AllOf(::testing::Field(&RunReport::status, ::testing::Le(1)),
                                ::testing::Field(&RunReport::output, Not(::testing::ContainsRegex("[0-9]{4}E:"))));
    }

    /// Without the head, which has the time.
    std::string recorded_groups() const {
        const std::string recording = record();
        return recording.substr(recording.find("* Configuration keywords"));
    }

    const std::string text = host::read_native_file(source_file("tests/node_groups/every_group.rsp")).value();
    RunReport first_run;
};

// The recording may hold more than was given, so each group is checked as a superset. The equal
// number of definitions makes sure that none was added or lost.
TEST_F(EveryGroup, EverySubkeywordIsRecordedAsItWasGiven) {
    const std::string recording = record();
    auto recorded = definitions_in(recording);
    auto given = definitions_in(text);
    EXPECT_EQ(recorded.size(), given.size());

    std::set<std::pair<KeywordId, Slot>> used;
    for (auto& [definition, values] : given) {
        const KeywordId id = LOOKUP_KEYWORD(split(definition, ' ').front());
        // The use is noted before PASSWORD is erased on the next line. The password thus counts as
        // tried, although the recording leaves it out and it cannot be compared.
        for (const auto& value : values) used.emplace(id, LOOKUP_SUBKEYWORD(value.first, id)->slot);
        values.erase("PASSWORD");
        EXPECT_THAT(recorded[definition], IsSupersetOf(values)) << definition;
    }
    // Ties the response file to the keyword table: a subkeyword added to a node group fails here
    // until every_group.rsp uses it.
    for (const KEYWORD_ROW& keyword : keyword_rows()) {
        if (!is_node_group(keyword.id)) continue;
        for (const auto& row : keyword.subkeywords) {
            EXPECT_TRUE(used.contains({keyword.id, row.slot})) << keyword.name << ' ' << row.name << " is not tried";
        }
    }

    for (const std::string_view password : passwords) {
        for (const auto& place : {recording, first_run.log, first_run.output, filed()[".NDF"], filed()[".SEC"]}) {
            EXPECT_THAT(place, Not(HasSubstr(password)));
        }
    }
}

// The first half applies the recording on top of its own source and expects the same three files.
// The second half starts from an uninstalled site, where the recording must reproduce itself.
TEST_F(EveryGroup, TheRecordingChangesNothingAtItsSourceAndRebuildsItElsewhere) {
    const std::string recording = recorded_groups();
    auto before = filed();
    ASSERT_THAT(apply(recording), IsFiled());
    auto after = filed();
    EXPECT_EQ(after[".NDF"], before[".NDF"]);
    // The comparison is made inside EXPECT_TRUE so that a failure names the extension and does not
    // print the contents of these files.
    for (const char* extension : {".SEC", ".CF2"}) EXPECT_TRUE(after[extension] == before[extension]) << extension;

    uninstall();
    put(R"(C:\RSP\SOURCE.RSP)", recording);
    ASSERT_THAT(apply(R"(INCLUDE = C:\RSP\SOURCE.RSP)"), IsFiled());
    EXPECT_EQ(recorded_groups(), recording);
    // The recording has no passwords, so a rebuilt site cannot have the same security file as the
    // source.
    EXPECT_FALSE(filed()[".SEC"] == before[".SEC"]) << "the passwords came from somewhere";
}

struct Copy {
    std::string_view keyword;
    std::string_view source;
    std::string_view name;
    std::string_view differences;  ///< what the verify does not let two definitions share
    // Applied to the copy in a second run. Rows that leave it out change the comment, and the
    // others name a subkeyword of their own.
    std::string_view later_change = "COMMENT=Changed later on";
};

// The rows depend on each other within the one run that makes all copies: the CNOS copies refer to
// NETA.STOCK and to the mode DAY, and the route refers to DEPLU2. Names and values are spelled as
// the recorder writes them, because they are compared as text.
const Copy copies[] = {
    {"CONNECTION_NETWORK", "NETA.RING", "NETA.RING2", ""},
    {"LOGICAL_LINK", "HOST1", "HOST2",
     "DESTINATION_ADDRESS=400000000002; FQ_ADJACENT_CP_NAME=NETA.SECOND; PU_NAME=HUBPU2; NODE_ID=05D00002"},
    {"LOGICAL_LINK", "DESK1", "DESK2", "ADJACENT_NODE_ID=05D00778", "COST_PER_BYTE=200"},
    {"LOCAL_LU", "DEPLU", "DEPLU2", "LU_ALIAS=DEPLU2; NAU_ADDRESS=6"},
    {"PARTNER_LU", "NETA.LEDGER", "NETA.STOCK", "PARTNER_LU_ALIAS=STOCK; PARTNER_LU_UNINTERPRETED_NAME=GOODS"},
    {"PARTNER_LU_LOCATION", "NETA.LEDGER", "NETA.STOCK", ""},
    {"COS", "CHEAP", "DEAR", "NODE_ROW.2.WEIGHT=40",
     "NODE_ROW.3.WEIGHT=50; NODE_ROW.3.CONGESTION_RANGE=1,1; NODE_ROW.3.ROUTE_ADDITION_RES_RANGE=8,9"},
    {"MODE", "NIGHT", "DAY", "COMMENT=Its own"},
    {"TP", "X'37',ABC", "plain", ""},
    {"TP", "Post.Entries", "X'00'", ""},
    {"CPIC_SIDE_INFO", "SERVICE", "SERVICE2", ""},
    {"CNOS_FQ_PLU_NAME", "free,NETA.LEDGER,NIGHT", "free,NETA.STOCK,DAY", "", "AUTO_ACTIVATE=0"},
    {"CNOS_PLU_ALIAS", ",ledger,BLANK", ",STOCK,BLANK", "", "SET_NEGOTIABLE=1"},
    {"LUA_POOL", "screens", "spare", "", "LU_NAME=LUA3"},
    {"CLIENT_LUA_ACCESS", "tellers", "managers", "MACHINE_NAME=A B C", "USER_OR_GROUP_ID=BOSS DEPUTY"},
    {"CLIENT_DEP_APPC_ACCESS", "audit", "tax", "", "MACHINE_NAME=TAX1 TAX2"},
    {"CLIENT_INDEP_APPC_ACCESS", "loans", "savings", "MACHINE_NAME=SAVINGS1; LU_NAME=SAVELU; LU_ALIAS=save"},
    {"APPC_ATTACH_ROUTE", "AUDIT1", "FIFTEENLETTERSX", "LU_ALIAS=DEPLU2"},
    {"LUA", "LUA1", "LUA3", "NAU_ADDRESS=7"},
    {"GATEWAY_HOST", "HOST1", "HOST2", "", "LU_POOL.1.NAU_RANGE.2=30,31"},
    {"GATEWAY_WORKSTATION", "DESK1,NULL", "DESK2,NULL",
     "WORKSTATION_LU.1.NAME=DESKLU3; WORKSTATION_LU.1.NAU_ADDRESS_AT_HOST=8; WORKSTATION_LU.2.NAME=DESKLU4"},
};

// Keeps a model of the expected definitions beside the real site and updates both with the same
// lines. Copies, changes and deletions are three separate runs, so each one works on what the
// previous run filed.
TEST_F(EveryGroup, DefinitionsAreCopiedChangedAndDeleted) {
    const auto at_first = definitions_in(record());
    auto expected = at_first;
    const auto expect_run = [&](const std::string& lines) {
        // Values from the lines replace or join those already expected, and definitions that the
        // lines do not mention must stay as they were.
        for (const auto& [definition, values] : definitions_in(lines)) {
            for (const auto& [subkeyword, value] : values) expected[definition][subkeyword] = value;
        }
        ASSERT_THAT(apply(lines), IsFiled());
        auto recorded = definitions_in(record());
        // Looking up a missing definition inserts an empty one, which fails the comparison. The
        // size check after the loop catches definitions that should not be there.
        for (const auto& [definition, values] : expected) EXPECT_EQ(recorded[definition], values) << definition;
        EXPECT_EQ(recorded.size(), expected.size());
    };

    std::string copying, changing, deleting;
    for (const auto& [keyword, source, name, differences, later_change] : copies) {
        // The copy is expected to have all values of its source, including the source's name.
        // expect_run then overwrites the name and the differences with those in the lines.
        expected[concat(keyword, ' ', name)] = at_first.at(concat(keyword, ' ', source));
        copying += group(keyword, concat("COPY=", source, "; NAME=", name, ';', differences));
        changing += group(keyword, concat("NAME=", name, ';', later_change));
        deleting += group(keyword, concat("DELETE; NAME=", name));
    }
    expect_run(copying);
    expect_run(changing + group("LOCAL_CP", "NAME=NETA.HUB; COMMENT=Moved") + group("ATTACH_MANAGER", "START=1") +
               group("SNA_DEFAULTS", "MAX_HELD_ALERTS=1") + group("USER_ID_PASSWORD", "NAME=Clerk; COMMENT=Left") +
               group("LU_LU_PASSWORD", "NAME=free,NETA.LEDGER; COMMENT=Renewed"));

    // Two of these groups hold passwords and the third activates links. They cannot be copied, so
    // their original definitions are deleted instead.
    for (const auto& [keyword, name] : {std::pair{"LU_LU_PASSWORD", "free,NETA.LEDGER"},
                                        {"USER_ID_PASSWORD", "Clerk"},
                                        {"ACTIVATE_LOGICAL_LINKS", "ISDN1"}}) {
        deleting += group(keyword, concat("DELETE; NAME=", name));
        expected.erase(concat(keyword, ' ', name));
    }
    for (const Copy& copy : copies) expected.erase(concat(copy.keyword, ' ', copy.name));
    ASSERT_THAT(apply(deleting), IsFiled());
    // What remains is the first recording without these three definitions, but with the changes
    // made to the groups that were neither copied nor deleted.
    EXPECT_EQ(definitions_in(record()), expected);
}

// The stamps of the files have steps of two seconds, so runs in quick succession must not go by them alone.
TEST_F(EveryGroup, RunsInQuickSuccessionAllTakeEffect) {
    // The two rounds differ in a single digit, so the new values have the same length as the old
    // ones and a size would not give the change away either.
    for (const auto& [window, password] : {std::pair{"11", "Sesame11"}, {"12", "Sesame12"}}) {
        auto before = filed();
        ASSERT_THAT(apply(group("MODE", concat("NAME=NIGHT; RECEIVE_PACING_WINDOW=", window)) +
                          group("USER_ID_PASSWORD", concat("NAME=Clerk; PASSWORD=", password))),
                    IsFiled());
        EXPECT_FALSE(filed()[".SEC"] == before[".SEC"]) << password;
        EXPECT_EQ(recorded("MODE").back().at("RECEIVE_PACING_WINDOW"), window);
    }
}

TEST_F(EveryGroup, ARefusalLeavesTheFiledConfigurationAlone) {
    const auto before = filed();
    // This change is valid by itself and comes before the refused group in each run. It must not
    // be filed either, which shows that a run takes effect as a whole or not at all.
    const std::string sound = group("MODE", "NAME=NIGHT; RECEIVE_PACING_WINDOW=1");
    const std::pair<std::string, std::string_view> refusals[] = {
        {group("LOCAL_LU", "NAME=DEPLU; COMMENT=x) NAU_ADDRESS(9"), "WIB0236E"},
        {group("USER_ID_PASSWORD", "NAME=Clerk; PASSWORD=Tr0ub4dor-too-long"), "WIB0237E"},
        {group("LUA", "NAME=LUA1; NAU_ADDRESS=255"), "APN"},
        {group("LOCAL_CP", "NAME=NETA.HUB; COPY=NETA.OTHER"), "WIB0221E"},
        {group("ATTACH_MANAGER", "DELETE"), "WIB0222E"},
        {group("MODE", "NAME=#INTER; DELETE"), "WIB0325E"},
        {group("COS", "NAME=#CONNECT; TRANSMISSION_PRIORITY=1"), "WIB0326E"},
    };
    for (const auto& [lines, identifier] : refusals) {
        const RunReport report = apply(sound + lines);
        EXPECT_THAT(report, IsRefusedWith(std::string(identifier)));
        EXPECT_EQ(report.status, 4);
        // The overlong password contains the second of the known ones, so neither the log nor the
        // output may quote the refused value.
        EXPECT_THAT(report.log + report.output, Not(HasSubstr(passwords[1])));
        EXPECT_TRUE(filed() == before) << lines;
    }
}

}  // namespace
}  // namespace tellurin::testing
