/*
 * Applies the X.25 groups, from links, circuits and directories to routes, and compares stored
 * records, recorded text and messages with what is expected. The fixture's helpers build group
 * text; given() applies text that must pass without a message, and expect_refusals() takes text
 * with the messages it must give. Routes live in two places, a record for each route and one block
 * that holds their order, so order() checks the two against each other. The last tests damage that
 * block or cut a change short and look at how the groups cope.
 */
#include "base/text.h"
#include "config/x25_route_block.h"
#include "host/files.h"
#include "recorder/group_recording.h"
#include "recorder/record_list.h"
#include "support/group_bench.h"

namespace tellurin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAreArray;
using enum Msg;
using Route = X25_ROUTE_RECORD;

constexpr std::string_view all_groups =
    "X25_DLC X25_LINK X25_LINK_PVC X25_LDIR X25_RDIR_SNA_PVC X25_RDIR_SNA_SVC X25_RDIR_NSNA_PVC X25_RDIR_NSNA_SVC "
    "X25_ROUTE";
// The order in which these four routes stand when the first X.25 definition creates them.
constexpr std::string_view default_order = "SNAELC80 SNAELC84 SNAQLC80 SNAQLC84";

class X25 : public GroupBench {
protected:
    static std::string link(std::string_view lines) { return group("X25_LINK", lines); }
    static std::string pvc(std::string_view lines) { return group("X25_LINK_PVC", lines); }
    static std::string local(std::string_view lines) { return group("X25_LDIR", lines); }
    static std::string remote(std::string_view kind, std::string_view lines) {
        return group(concat("X25_RDIR_", kind), lines);
    }
    static std::string route(std::string_view lines) { return group("X25_ROUTE", lines); }

    /// The link L`n`, in a slot and with an address of its own.
    static std::string numbered_link(int n, std::string_view more = {}) {
        // Slot number and address follow n because links may not share them: L2 with nothing but
        // COPY=L1 is refused with ValueInUse twice.
        return link(concat("NAME=L", n, "; ADAPTER_SLOT_NUMBER=", n, "; LOCAL_ADDRESS=", n, ';', more));
    }
    static std::string circuit(std::string_view name, int channel, std::string_view link_name = "L1") {
        return pvc(concat("NAME=", name, "; LINK_NAME=", link_name, "; LOGICAL_CHANNEL_NUMBER=", channel));
    }
    static std::string plain_route(std::string_view name, std::string_view more = {}) {
        return route(concat("NAME=", name, "; LINK_NAME=*; CALL_USER_DATA=01;", more));
    }

    // On failure ASSERT_EQ leaves only this helper, and the calling test goes on; the log is
    // printed to show what was reported.
    void given(std::string_view text) { ASSERT_EQ(apply(text), Messages{}) << log; }
    void given_every_subkeyword() { given(host::read_native_file(source_file("tests/responses/x25.rsp")).value()); }

    // The count and lowest channel are those kept in the link's own record: circuits on 5, 6 and 7
    // give 3 from 5.
    std::string pvc_range(const char* name = "L1") const {
        const auto record = stored<X25_LINK_RECORD>(name);
        return concat(record.number_pvc.get(), " from ", record.low_pvc_number.get());
    }
    std::string names_of(std::string_view keyword) {
        std::string text;
        for (const RecordedGroup& definition : recorded(keyword)) text += concat(definition.at("NAME"), ' ');
        return std::string(trim(text));
    }
    /// Fails the test when the block and the records disagree.
    std::string order() {
        // The recording supplies the order, the stored keys only the set of names. Keys are
        // padded, so each is trimmed before the comparison, which ignores order. The views in
        // records point into keys, which must outlive them.
        std::string text = names_of("X25_ROUTE");
        const auto keys = open().list_entries(Route::type).value();
        std::vector<std::string_view> records;
        for (const std::string& key : keys) records.push_back(trim(key));
        EXPECT_THAT(split(text, ' '), UnorderedElementsAreArray(records));
        return text;
    }

    // Changes the block without going through a group, so that values a group would not write
    // reach the file.
    void spoil_block(const std::function<void(X25_ROUTE_BLOCK&)>& spoil) const {
        CfgFile config = open();
        X25_ROUTE_BLOCK block = READ_X25_ROUTE_BLOCK(config).value();
        spoil(block);
        ASSERT_TRUE(write_x25_route_block(config, block));
    }
    // Deletes one record directly, leaving the records that belong with it in place.
    void lose(RecordType type, const char* key) const { ASSERT_TRUE(open().delete_entry(type, key)); }

    /// The message that a recording of the group fails with.
    Msg recording_failure(KeywordId id) const {
        // Recording has to fail here, and the last message logged is taken as the reason.
        RecordingOutput output;
        EXPECT_EQ(record_groups(output, names.file(""), std::array{INIT_RECORD_SECTION(id)}), RecordResult::Failed);
        const Messages messages = take_log().messages;
        return messages.at(messages.size() - 1);
    }
};

/// The 16-bit words of a record from `offset` on.
std::vector<int> words(ByteView record, size_t offset, size_t count) {
    std::vector<int> values;
    // Word i lies at offset + 2 * i, so words(bytes, 108, 10) covers bytes 108 to 127.
    for (size_t i = 0; i < count; ++i) values.push_back(load<Le16>(record, offset + 2 * i).value());
    return values;
}

// The slices of the link record join without a gap: 84 to 107, 108 to 127, 128 to 133 and, with 37
// words, 134 to 207. A field that moves or changes size therefore shows up here even if it still
// records and replays correctly.
TEST_F(X25, EveryValueLiesInItsField) {
    given_every_subkeyword();
    const auto line = stored<X25_LINK_RECORD>("XLINE");
    const ByteView bytes = bytes_of(line);
    EXPECT_EQ(line.header.flags, RecordHeader::user_defined);
    EXPECT_EQ(text_of(bytes.subspan(84, 24)), "XLINE   \t023420000000011");
    EXPECT_THAT(words(bytes, 108, 10), ElementsAre(2, 2, 3, 2, 0, 2, 9, 12, 2, 20));
    EXPECT_EQ(text_of(bytes.subspan(128, 6)), "021   ");
    EXPECT_EQ(words(bytes, 134, 37),
              (std::vector{22, 23, 7,    2,    113, 14, 215, 16, 317, 18,  24,  25, 26, 27, 28, 29, 30, 31, 32,
                           16, 32, 2048, 4096, 2,   37, 39,  38, 40,  256, 512, 44, 45, 2,  3,  2,  2,  1}));
    EXPECT_THAT(words(bytes_of(stored<X25_LINK_ADAPTER_RECORD>("XLINE")), 84, 2), ElementsAre(11, 3));
    EXPECT_EQ(stored<X25_LINK_RECORD>("XISDN").adapter_class, X25AdapterClass::Isdn);
    // The stored name holds a zero byte. It is added as a character, because a literal read as a C
    // string would end there.
    EXPECT_EQ(stored<X25_LINK_RECORD>("XISDN").isdn_outgoing_dir.view(), concat("Exchange", '\0', "       "));

    EXPECT_THAT(words(bytes_of(stored<X25_PVC_RECORD>("XDATA")), 92, 6), ElementsAre(8, 2, 2048, 64, 0x097F, 1));
    EXPECT_THAT(words(bytes_of(stored<X25_DIRECTORY_RECORD>("XSNASVC")), 154, 7), ElementsAre(4, 30, 2, 1, 1, 1, 2));
    // The key of a local address is the directory name padded to eight characters, followed by the
    // two digits.
    EXPECT_EQ(text_of(bytes_of(stored<X25_LOCAL_ADDRESS_RECORD>("XLOCAL  02")).subspan(16, 35)),
              "XLOCAL  02XLINE   02342000000001112");
    EXPECT_EQ(text_of(bytes_of(stored<Route>("XROUTE")).subspan(84, 44)),
              "XLINE   C?0*0234*          03110???00000011*");
}

TEST_F(X25, EverySubkeywordIsRecordedAndReplaysInBothKindsOfCountry) {
    for (const bool double_byte : {false, true}) {
        // The setting is switched before start_over(), so each pass builds its configuration under
        // the kind of country it tests.
        use_double_byte(double_byte);
        start_over();
        given_every_subkeyword();
        given(local("NAME=a b.01; LINK_NAME=XISDN"));
        EXPECT_EQ(recorded("X25_LINK").at(2).size(), 56u);
        EXPECT_THAT(recorded("X25_LINK").at(2), IsSupersetOf(RecordedGroup{{"ADAPTER_TYPE", "3"}}));
        EXPECT_THAT(
            recorded("X25_RDIR_NSNA_PVC"),
            ElementsAre(RecordedGroup{
                {"NAME", "XRAWPVC"}, {"COMMENT", "Card clearing"}, {"LINK_NAME", "XLINE"}, {"PVC_NAME", "XDATA"}}));
        EXPECT_EQ(order(), "SNAQLC84 SNAELC80 XROUTE SNAELC84 SNAQLC80");
        expect_replay(all_groups);
    }
}

TEST_F(X25, ARefusedLinkChangesNothing) {
    // The refusals below collide with this link and its circuit: L1 is the source of copies, and
    // its two-way range may not begin at channel 5.
    given(numbered_link(1) + circuit("A", 5));
    const auto second = [](std::string_view lines) { return numbered_link(2, lines); };
    // Two of the ranges, worked out: seven channels from 4090 would end at 4096, one above the
    // highest channel, and five from 508 end at 512, where the two-way range begins unless it is
    // set. ACircuitMustSuitItsLink shows that start by accepting 511 and refusing 512. A group
    // with several wrong values gets a message for each.
    expect_refusals({
        {link("NAME=L1 TOO LONG; DELETE"), {NameInvalid}},
        {link("NAME=L2; DELETE"), {NothingToDelete}},
        {link("NAME=L2; ADAPTER_SLOT_NUMBER=2"), {ValueMissing}},
        {link("NAME=L2; COPY=L1"), {ValueInUse, ValueInUse}},
        {link("NAME=L1; COPY=l1"), {CopyOntoItself}},
        {second("COPY=L9"), {CopySourceMissing}},
        {second("AUTO_CALL_UNIT=YES; INOP_TIMEOUT=3; SVC_DEFAULT_INCOMING_PKT=100; SVC_MAX_INCOMING_PKT=64"),
         {InvalidValue, OutOfRange, NotAPacketSize, OutOfRange}},
        {second("ADAPTER_TYPE=2; ISDN_PERM_CONNECTION=Y"), {PermanentConnectionUnnamed}},
        {second("ADAPTER_TYPE=2; NUMBER_INONLY_SVC=1; NUMBER_OUTONLY_SVC=1"),
         {IsdnDirectoryNeeded, IsdnDirectoryNeeded, EitherIsdnDirectoryNeeded}},
        {second("AUTO_CALL_UNIT=Y; INIT_LINK_MODE=2"), {AutoCallConflict}},
        {second("ISDN_SERVICE_CLASS=1; ISDN_NOTIFICATION_CLASS=3"), {IsdnClassesConflict}},
        {second("LOW_OUTONLY_SVC_NUMBER=4090; NUMBER_OUTONLY_SVC=7"), {ChannelRangeTooHigh}},
        {second("LOW_INONLY_SVC_NUMBER=508; NUMBER_INONLY_SVC=5; LOW_OUTONLY_SVC_NUMBER=1; NUMBER_OUTONLY_SVC=1"),
         {ChannelRangesOverlap}},
        {link("NAME=L1; LOW_2WAY_SVC_NUMBER=5"), {ChannelRangesOverlap}},
        {second("SVC_DEFAULT_OUTGOING_PKT=2048; SVC_DEFAULT_INCOMING_WINDOW=3; SVC_MAX_INCOMING_WINDOW=2"),
         {DefaultPacketAboveMaximum, DefaultWindowAboveMaximum}},
        {second("WINDOW_SIZE=8; CCITT_COMP=1; SVC_MAX_OUTGOING_PKT=2048; PVC_DEFAULT_INCOMING_WINDOW=8"),
         Messages(3, OutOfRange)},
    });

    // Values just beside the refused ones pass: 6 is the first channel above circuit A, six
    // channels from 4090 end at 4095, and a timeout of 0 is accepted although 3 is not.
    given(link("NAME=L1; LOW_2WAY_SVC_NUMBER=6; LOW_OUTONLY_SVC_NUMBER=4090; NUMBER_OUTONLY_SVC=6; INOP_TIMEOUT=0"));
    // L1 and these seven make eight links, the limit, so a ninth is refused. OPERATION_MODE=2
    // given with AUTO_CALL_UNIT=Y is stored as 1.
    for (int n = 2; n <= 8; ++n) given(numbered_link(n, "AUTO_CALL_UNIT=Y; OPERATION_MODE=2"));
    EXPECT_EQ(stored<X25_LINK_RECORD>("L8").operation_mode, 1);
    expect_refusals({{numbered_link(9), {TooManyDefinitions}}});
}

TEST_F(X25, ALinksRangeFollowsItsCircuits) {
    // The range has to follow each change of a circuit. With A on 6, C on 7 and B moved from 5 to
    // 8, the lowest channel becomes 6; without A it becomes 7.
    given(numbered_link(1) + circuit("A", 6) + circuit("B", 5) + circuit("C", 7));
    EXPECT_EQ(pvc_range(), "3 from 5");
    given(pvc("NAME=B; LOGICAL_CHANNEL_NUMBER=8"));
    EXPECT_EQ(pvc_range(), "3 from 6");
    given(pvc("NAME=A; DELETE"));
    EXPECT_EQ(pvc_range(), "2 from 7");

    // A copied link takes neither the circuits nor their count. The reverse holds as well: L1
    // keeps its own two circuits when it is overwritten from L2, which has one.
    given(numbered_link(2, "COPY=L1"));
    EXPECT_EQ(pvc_range("L2"), "0 from 0");
    given(circuit("D", 7, "L2") + numbered_link(1, "COPY=L2"));
    EXPECT_EQ(pvc_range(), "2 from 7");

    // Deleting a link takes its circuits and its adapter record along. D stays, because it belongs
    // to L2.
    given(link("NAME=L1; DELETE"));
    EXPECT_EQ(names_of("X25_LINK_PVC"), "D");
    EXPECT_THAT(open().list_entries(RecordType::X25LinkAdapter).value(), ElementsAre("L2      "));
    given(pvc("NAME=D; DELETE"));
    EXPECT_EQ(pvc_range("L2"), "0 from 0");
}

TEST_F(X25, ACircuitMustSuitItsLink) {
    // Circuits on L1 must stay below its two-way range, so 510 and 511 pass. L2 has no two-way
    // channels, which opens the numbers up to 4095 to its circuits.
    given(numbered_link(1, "CCITT_COMP=1") + numbered_link(2, "NUMBER_2WAY_SVC=0") + circuit("A", 510) +
          circuit("B", 511) + circuit("Z", 4095, "L2"));
    expect_refusals({
        {pvc("NAME=C"), {ValueMissing}},
        {circuit("C", 1, "L9"), {LinkMissing}},
        {circuit("A", 1, "L2"), {PvcCannotMove}},
        {circuit("C", 510), {ChannelInUse}},
        {circuit("A", 511), {ChannelInUse}},
        {circuit("C", 512), {ChannelRangesOverlap}},
        {circuit("A", 512), {ChannelRangesOverlap}},
        {circuit("Z", 4096, "L2"), {OutOfRange}},
        {pvc("NAME=A; INCOMING_PKT_SIZE=8; OUTGOING_PKT_SIZE=100"), {NotAPacketSize, NotAPacketSize}},
    });

    // Values above what the link allows only give messages here, and the circuit is stored all the
    // same. A size of 0 passes without one.
    EXPECT_EQ(apply(pvc("NAME=A; INCOMING_PKT_SIZE=0; OUTGOING_PKT_SIZE=2048; INCOMING_WINDOW_SIZE=8")),
              (Messages{PacketTooLargeForLink, WindowTooLargeForLink}));
    EXPECT_EQ(stored<X25_PVC_RECORD>("A").outgoing_pkt_size, 2048);
}

TEST_F(X25, CircuitsAreCountedForEachLink) {
    std::string text = numbered_link(1) + numbered_link(2);
    // L1 gets 128 circuits, the limit for a link. OTHER is on L2 and does not count, and moving P1
    // to channel 129 adds no circuit. Channel 130 is free, so only the count can refuse ONEMORE.
    for (int n = 1; n <= 128; ++n) text += circuit(concat('P', n), n);
    given(text + circuit("OTHER", 1, "L2") + circuit("P1", 129));
    expect_refusals({{circuit("ONEMORE", 130), {TooManyDefinitions}}});
}

TEST_F(X25, ALocalDirectoryLivesAsLongAsItsAddresses) {
    // The part before the dot names a directory, the digits one address in it. B.01 copies A.02,
    // which copied A.01, so comment and address must outlast the deletion of A.01. No link is
    // defined here: a directory accepts the name of one that does not exist.
    given(local("NAME=A.01; COMMENT=Ours; LINK_NAME=L1; LOCAL_ADDRESS=42") +
          local("NAME=A.02; COPY=A.01; LINK_NAME=L2") + local("NAME=B.01; COPY=A.02; LINK_NAME=L3") +
          local("NAME=A.01; DELETE"));
    const auto copy = IsSupersetOf(RecordedGroup{{"COMMENT", "Ours"}, {"LOCAL_ADDRESS", "42"}});
    EXPECT_THAT(recorded("X25_LDIR"), ElementsAre(copy, copy));
    // Names match without regard to case, but B.001 is not B.01. A name that is not found becomes
    // a comment line in the output.
    EXPECT_THAT(record_model(local("NAME=b.01; LINK_NAME=") + local("NAME=B.001")),
                HasSubstr("NAME = B.01\n     LINK_NAME = L3      \n)\n\n* There is no X25_LDIR with the name B.001."));
    // A.02 is the last address of A, so the directory record has to go with it.
    given(local("NAME=A.02; DELETE"));
    EXPECT_THAT(open().list_entries(RecordType::X25Directory).value(), ElementsAre("B       "));
}

TEST_F(X25, DirectoryEntriesKeepTheirKind) {
    // The second group for CALL gives only a comment and must keep the link and address of the
    // first. CALL2 may have the copied address 7 because it is on another link.
    given(local("NAME=HERE.01; LINK_NAME=L1") + remote("SNA_PVC", "NAME=PERM; LINK_NAME=L1; PVC_NAME=A") +
          remote("SNA_SVC", "NAME=CALL; LINK_NAME=L1; REMOTE_ADDRESS=7") +
          remote("SNA_SVC", "NAME=CALL; COMMENT=Same") + remote("SNA_SVC", "NAME=CALL2; COPY=CALL; LINK_NAME=L2"));
    // Local and remote entries share one set of names, and a remote name belongs to the group that
    // made it: another group cannot copy it, and DELETE there finds nothing. A remote address may
    // occur once on a link, even across the SNA and NSNA groups.
    expect_refusals({
        {local("NAME=HERE.09; LINK_NAME=L2"), {NameInvalid}},
        {local("NAME=HERE.02"), {ValueMissing}},
        {local("NAME=THERE.01; LINK_NAME=L1"), {ValueInUse}},
        {local("NAME=HERE.01; COPY=here.01"), {CopyOntoItself}},
        {local("NAME=HERE.02; DELETE"), {NothingToDelete}},
        {local("NAME=PERM.01; LINK_NAME=L2"), {DirectoryIsRemote}},
        {local("NAME=PERM.01; COPY=HERE.01; LINK_NAME=L2"), {DirectoryIsRemote}},
        {remote("SNA_PVC", "NAME=HERE; COPY=PERM"), {DirectoryIsLocal}},
        {remote("SNA_PVC", "NAME=CALL; COPY=PERM"), {DirectoryOfOtherGroup}},
        {remote("NSNA_PVC", "NAME=NEW; COPY=PERM"), {DirectoryOfOtherGroup}},
        {remote("NSNA_PVC", "NAME=PERM; DELETE"), {NothingToDelete}},
        {remote("NSNA_SVC", "NAME=HERE; DELETE"), {NothingToDelete}},
        {remote("NSNA_PVC", "NAME=NEW"), {ValueMissing, ValueMissing}},
        {remote("NSNA_SVC", "NAME=NEW; LINK_NAME=L1"), {ValueMissing}},
        {remote("NSNA_SVC", "NAME=NEW; LINK_NAME=L1; REMOTE_ADDRESS=7"), {RemoteAddressInUse}},
        {remote("SNA_SVC", "NAME=CALL2; LINK_NAME=L1"), {RemoteAddressInUse}},
    });
    given(remote("SNA_SVC", "NAME=CALL; DELETE"));
    EXPECT_EQ(names_of("X25_RDIR_SNA_SVC"), "CALL2");
    EXPECT_THAT(record("X25_RDIR_NSNA_SVC"), HasSubstr("* No X25_RDIR_NSNA_SVC is configured."));
}

TEST_F(X25, HalfADefinitionIsReportedAndMadeWhole) {
    given(numbered_link(1) + local("NAME=A.01; LINK_NAME=L1"));
    lose(RecordType::X25LinkAdapter, "L1");
    lose(RecordType::X25Directory, "A");
    // Both recordings and the copy have to come before the groups below are applied, because those
    // supply the lost halves.
    EXPECT_EQ(recording_failure(KeywordId::X25Link), ListedRecordMissing);
    EXPECT_EQ(recording_failure(KeywordId::X25Ldir), LocalDirectoryMissing);
    expect_refusals({{numbered_link(2, "COPY=L1"), {CopySourceMissing}}});

    // Naming an entry again is enough to make it whole: each group gives a message, and then both
    // can be recorded. The two names are joined directly, hence no blank in the expected text.
    EXPECT_EQ(apply(link("NAME=L1") + local("NAME=A.01")), (Messages{LinkWithoutAdapter, AddressWithoutDirectory}));
    EXPECT_EQ(names_of("X25_LINK") + names_of("X25_LDIR"), "L1A.01");
}

TEST_F(X25, TheDefaultRoutesComeOnceWithTheFirstDefinition) {
    EXPECT_THAT(record("X25_ROUTE"), HasSubstr("* No X25_ROUTE is configured."));
    // A local directory is enough to bring the default routes. Once they are deleted, the link and
    // the route defined later must not bring them back.
    given(local("NAME=A.01; LINK_NAME=L1"));
    EXPECT_EQ(order(), default_order);
    for (const auto name : split(default_order, ' ')) given(route(concat("NAME=", name, "; DELETE")));
    given(numbered_link(1) + plain_route("1"));
    EXPECT_EQ(order(), "1");
}

TEST_F(X25, OnlyANewRouteIsPlaced) {
    // A joins behind the four default routes, B goes first, C behind B, D before A and E behind A;
    // F goes last although B follows the word LAST. A stays in place when defined again with
    // ORDER=FIRST. SNAELC80 moves behind D when first named, but not to the front the second time.
    given(plain_route("A") + plain_route("B", "ORDER=first") + plain_route("C", "ORDER=After b") +
          plain_route("D", "ORDER=BEFORE A") + plain_route("E", "ORDER=AFTER A") + plain_route("F", "ORDER=LAST B") +
          plain_route("A", "ORDER=FIRST") + route("NAME=SNAELC84; DELETE") + route("NAME=SNAELC80; ORDER=AFTER D") +
          route("NAME=SNAELC80; ORDER=FIRST"));
    // SNAQLC80 keeps its place, so the unknown word ANYWHERE is not even reported; BEHIND is
    // reported below, because G is new.
    given(route("NAME=SNAQLC80; ORDER=ANYWHERE"));
    EXPECT_EQ(order(), "B C SNAQLC80 SNAQLC84 D SNAELC80 A E F");
    // A name after FIRST is looked up too, though the position does not depend on it. NINECHARS is
    // one character too long for a route name.
    expect_refusals({
        {plain_route("G", "ORDER=BEFORE"), {OrderNeedsRoute}},
        {plain_route("G", "ORDER=BEHIND A"), {OrderWordUnknown}},
        {plain_route("G", "ORDER=AFTER NINECHARS"), {OrderRouteInvalid}},
        {plain_route("G", "ORDER=FIRST X"), {OrderRouteMissing}},
        {route("NAME=G; LINK_NAME=*A"), {InvalidCharacters, ValueMissing, ValueMissing}},
        {route("NAME=G; DELETE"), {NothingToDelete}},
    });
}

TEST_F(X25, ARefusedGroupLeavesADefaultRouteToTheNext) {
    // The first three groups are refused and must not use up the placing of a default route; the
    // fourth, without ORDER, moves SNAELC84 to the end. A route cannot stand behind itself, so its
    // own name counts as missing.
    EXPECT_EQ(apply(route("NAME=SNAELC80; COMMENT=Lost; ORDER=AFTER X") + route("NAME=SNAELC84; ORDER=AFTER SNAELC84") +
                    route("NAME=SNAELC84; CALL_USER_DATA=XY") + route("NAME=SNAELC84")),
              (Messages{OrderRouteMissing, OrderRouteMissing, InvalidCharacters}));
    EXPECT_EQ(order(), "SNAELC80 SNAQLC80 SNAQLC84 SNAELC84");
    EXPECT_NE(stored<Route>("SNAELC80").comment.trimmed(), "Lost");
}

TEST_F(X25, ASecondResponseFileOfTheRunStillPlacesADefaultRoute) {
    // The link creates the default routes in the first call, and the second call must still move
    // SNAELC80 to the end.
    ASSERT_EQ(apply_and_verify(numbered_link(1)), StepResult::Ok) << log;
    ASSERT_EQ(apply_and_verify(route("NAME=SNAELC80")), StepResult::Ok) << log;
    EXPECT_EQ(order(), "SNAELC84 SNAQLC80 SNAQLC84 SNAELC80");
}

TEST_F(X25, ALinkWithSevenSnaRoutesAdmitsNoMoreAnywhere) {
    const auto sna = [](std::string_view name, std::string_view link_name) {
        // The group gets two LINK_NAME lines, since plain_route() writes LINK_NAME=* first. The
        // counts below hold only if the later one is taken.
        return plain_route(name, concat("REMOTE_SNA_ENTRY_TYPE=1; LINK_NAME=", link_name));
    };
    // L1 reaches seven with B, C, D and the four default routes, which count for it as well. The
    // last two groups change routes that exist already, so they pass at the limit.
    EXPECT_EQ(apply(sna("A", "L2") + sna("B", "L1") + sna("C", "L1") + sna("D", "L1") + plain_route("PLAIN") +
                    route("NAME=SNAELC80; ORDER=FIRST") + route("NAME=D; COMMENT=Unchanged")),
              Messages{});
    expect_refusals({
        {sna("E", "L1"), {TooManySnaRoutes}},
        {sna("E", "L2"), {TooManySnaRoutes}},  // one full link closes the others too
        {sna("E", "*"), {TooManySnaRoutes}},
        {sna("PLAIN", "*"), {TooManySnaRoutes}},
    });
    // SNAQLC80 was already counted for L1, so naming that link leaves the count at seven.
    given(sna("SNAQLC80", "L1"));
    expect_replay("X25_ROUTE");
}

TEST_F(X25, TheOrderHoldsThreeHundredRoutes) {
    std::string text;
    // The numbers 5 to 300 make 296 routes, and the four default ones bring them to 300. Each goes
    // to the front, so 300 ends up in entry 0, while naming SNAELC80 sends it to entry 299.
    for (int n = 5; n <= 300; ++n) text += plain_route(concat(n), "ORDER=FIRST");
    given(text + route("NAME=SNAELC80"));
    expect_refusals({{plain_route("301"), {TooManyDefinitions}}});
    const X25_ROUTE_BLOCK block = READ_X25_ROUTE_BLOCK(open()).value();
    EXPECT_EQ(concat(block.entries[0].view(), block.entries[299].view()), "300     SNAELC80");
}

TEST_F(X25, ADamagedOrderIsNotWrittenTo) {
    given(plain_route("A"));
    const std::string sound = contents(names.file(".CFG"));
    // Adding and deleting must both be refused. The file is then put back, so that each case
    // starts from the same bytes.
    const auto expect_damage = [&] {
        expect_refusals({{plain_route("B"), {RouteOrderDamaged}}, {route("NAME=A; DELETE"), {RouteOrderDamaged}}});
        put(names.file(".CFG"), sound);
    };

    // The configuration has five routes, so each count here disagrees with the stored records; 301
    // is also more than the order can hold.
    for (const auto& counts : {std::pair{301, 0}, {4, 0}, {7, 6}, {6, 6}, {6, 65535}, {6, 0}}) {
        SCOPED_TRACE(concat("count ", counts.first, ", pending ", counts.second));
        spoil_block([&](X25_ROUTE_BLOCK& block) {
            block.entry_count = static_cast<uint16_t>(counts.first);
            block.pending_index = static_cast<uint16_t>(counts.second);
        });
        expect_damage();
    }
    // The block itself stays as it was; only the offset or length that the header gives for it
    // changes. Recording has to notice this as well as the groups.
    for (const auto& [offset, length] :
         {std::pair{0u, 2432u}, {512, 100}, {600, 2432}, {4096, 2432}, {1u << 31, 2432}}) {
        SCOPED_TRACE(concat("offset ", offset, ", length ", length));
        PROFILE_HEADER header = open().read_header().value();
        header.x25_routes.offset = offset;
        header.x25_routes.length = length;
        ASSERT_TRUE(open().write_header(header));
        EXPECT_EQ(recording_failure(KeywordId::X25Route), RouteOrderDamaged);
        expect_damage();
    }
}

TEST_F(X25, TheOrderSurvivesAChangeThatIsCutShort) {
    given(plain_route("A", "ORDER=FIRST"));
    const std::string before = contents(names.file(".CFG"));
    for (const host::Fault fault : {host::Fault::FailOnce, host::Fault::Kill}) {
        sweep_faults(
            fault, [&] { put(names.file(".CFG"), before); },
            [&] { apply(plain_route("B", "ORDER=AFTER A") + route("NAME=A; DELETE")); },
            [&] {
                take_log();
                given(plain_route("C"));
                // A and B stand before the default routes and C behind them, so those four stay
                // together whichever part of the change was written. order() also compares the
                // block with the records.
                EXPECT_THAT(order(), HasSubstr(default_order));
            },
            host::FileOperation::Write);
    }
}

}  // namespace
}  // namespace tellurin::testing
