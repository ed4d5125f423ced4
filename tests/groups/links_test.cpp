// The LAN, X.25 and ISDN data links, the SRPI servers, and the connection between client and server.
#include "formats/dlc_records.h"
#include "formats/server_records.h"
#include "support/group_bench.h"

namespace tellurin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using namespace std::string_view_literals;

/// The stored bytes from `offset` on are `expected`.
template <Layout T>
void expect_bytes(const T& entry, size_t offset, std::string_view expected) {
    // Comparing as many bytes as are expected lets a test check a stretch of the entry. The
    // expected text needs the sv suffix, because an ordinary literal would end at its first zero
    // byte.
    EXPECT_EQ(text_of(bytes_of(entry)).substr(offset, expected.size()), expected) << "at " << offset;
}

class Links : public GroupBench {
protected:
    static std::string lan(std::string_view lines) { return group("LAN_DLC", lines); }
    static std::string x25(std::string_view lines) { return group("X25_DLC", lines); }
    static std::string idlc(std::string_view lines) { return group("IDLC_DLC", lines); }

    // Both adapters live in one stored item, so a group for one of them rewrites an item that also
    // holds the other.
    LAN_ADAPTER_ENTRY adapter(size_t number) const { return stored<LAN_DLC_ITEM>().adapters[number]; }
};

TEST_F(Links, LanStoresEveryValueInItsAdaptersEntry) {
    // Taken before anything is applied, as the measure of an entry that is not in use.
    const LAN_ADAPTER_ENTRY unused = adapter(0);
    const std::string second =
        lan("NAME=1; ADAPTER_TYPE=1; MAX_LINK_STATION=255; PER_INCOMING_CALLS=050; FREE_LINK=Y;"
            "MAX_I_FIELD_SIZE=1929; SEND_COUNT=+8; RECEIVE_COUNT=2; CASM_LAN_ID=ring2;"
            "SEND_ALERT=Y");
    ASSERT_EQ(apply(second), Messages{});
    // Numbers kept as text lose their sign and leading zeros and are filled with blanks: 050 is
    // stored as "50 " and +8 as "8". The zero byte before 1929 is written with three octal digits,
    // since a shorter escape would take in the digit 1.
    expect_bytes(stored<LAN_DLC_ITEM>(), 264, "\1\0\1\0\2\0001929 50 80 82255\1\0\1\0RING2   "sv);
    expect_bytes(adapter(0), 0, text_of(bytes_of(unused)));
    EXPECT_THAT(recorded("LAN_DLC"), ElementsAre(IsSupersetOf(RecordedGroup{{"NAME", "1"}, {"ADAPTER_TYPE", "1"}})));
    EXPECT_THAT(record_model(lan("NAME=0")), HasSubstr("no LAN_DLC with the name 0"));
    expect_replay("LAN_DLC");

    // Deleting an adapter must restore the unused bytes exactly, not just clear a flag.
    ASSERT_EQ(apply(lan("NAME=0; CASM_LAN_ID=RING1") + lan("NAME=1; DELETE")), Messages{});
    expect_bytes(adapter(1), 0, text_of(bytes_of(unused)));
    EXPECT_TRUE(adapter(0).is_configured());
}

// The limit follows the adapter type: 1417 for type 3 and 1929 for type 1. A stored size of 2000
// is lowered to 1417 when type 3 is set without a size, but a size given in the group is refused
// if it is too large. The check uses the stored type when the group names none, and otherwise the
// group's own, even if it comes after the size.
TEST_F(Links, TheLanAdapterTypeLimitsTheIField) {
    auto item = stored<LAN_DLC_ITEM>();
    item.adapters[0].max_i_field_size.assign("2000");
    replace("", item);
    ASSERT_EQ(
        apply(lan("NAME=0; ADAPTER_TYPE=3; CASM_LAN_ID=A") + lan("NAME=1; MAX_I_FIELD_SIZE=16393; CASM_LAN_ID=B")),
        Messages{});
    EXPECT_EQ(adapter(0).max_i_field_size.view(), "1417 ");
    expect_refusals({{lan("NAME=0; MAX_I_FIELD_SIZE=1418"), {Msg::OutOfRange}},
                     {lan("NAME=1; MAX_I_FIELD_SIZE=1930; ADAPTER_TYPE=1"), {Msg::OutOfRange}}});

    // Neither a size that the new type forbids nor a type that the country forbids may spoil a recording.
    ASSERT_EQ(apply(lan("NAME=1; ADAPTER_TYPE=1")), Messages{});
    use_double_byte();
    expect_refusals({{lan("NAME=0; ADAPTER_TYPE=1"), {Msg::InvalidValue}}});
    // Adapter 1 now holds type 1, which may no longer be entered, and has had its size of 16393
    // overtaken by that type. Its recording must still apply without a message.
    EXPECT_EQ(apply(record("LAN_DLC")), Messages{});
}

TEST_F(Links, X25AndIsdnLinksStoreEveryValueAndReplay) {
    ASSERT_EQ(apply(x25("NAME=net1; COMMENT=Packets; FREE_LINK=Y; MAX_I_FIELD_SIZE=265; NUMBER_INCOMING_LINKS=0;"
                        "CALLING_ADDRESS_REQ=Y; NEGOTIATE_PKT_SIZE=Y; NEGOTIATE_WINDOW_SIZE=N; DEFAULT_TIMEOUT=4096;"
                        "DEFAULT_LINK_STATION_ROLE=2; DEFAULT_RETRY_COUNT=9; ACCEPT_REVERSE_CHARGES=N") +
                    idlc("NAME=0; COMMENT=Basic rate; FREE_LINK=Y; MAX_LINK_STATION=255; IDLC_T200=300; IDLC_N200=3;"
                         "IDLC_N201=4105; IDLC_T203=65; IDLC_K=4; IDLC_NW=5; ACCEPT_CALL=Y;"
                         "DEDICATED_LOGICAL_ADAPTERS=16; ISDN_INCOMING_DIR=Any one") +
                    idlc("NAME=127; COPY=0; IDLC_K=6")),
              Messages{});
    expect_bytes(stored<X25_DLC_RECORD>("NET1"), 103, "265 0  \1\0\2\0\2\0009  4096\0\2\0\1\0"sv);
    const auto copy = stored<IDLC_DLC_RECORD>(uint8_t{127});
    // Definition 127 takes its values from 0 and changes one. Numbers are stored low byte first:
    // 300 is 0x012C and appears as 2C 01, and 65 is 41 00. The 6 is the value given with the copy,
    // and the 5 behind it comes from definition 0.
    expect_bytes(copy, 21, "\xFF\1\0\x2C\1\0034105 \x41\0\6\5\1\0"sv);
    // The octal 20 is the 16 dedicated adapters. Free text keeps its case, unlike names.
    expect_bytes(copy, 40, "\20Any one\0"sv);
    // Thirteen is the number of subkeywords set for definition 0, NAME included, so the copy is
    // recorded with its own full values and without a COPY line.
    EXPECT_EQ(recorded("IDLC_DLC").at(1).size(), 13u);
    expect_replay("X25_DLC IDLC_DLC");
}

TEST_F(Links, ARefusedGroupChangesNothing) {
    // Eight X.25 links are the limit. Overwriting one of them is still allowed, while a ninth name
    // is refused.
    for (int i = 1; i <= 8; ++i) ASSERT_EQ(apply(x25(concat("NAME=NET", i))), Messages{});
    EXPECT_EQ(apply(x25("NAME=NET8; COPY=NET1")), Messages{});
    // A new LAN adapter needs its CASM_LAN_ID, and only the names 0 and 1 exist. A bad name is
    // reported before a DELETE looks for it, and 66 is one above the largest IDLC_T203 accepted
    // earlier.
    expect_refusals({
        {x25("NAME=NET9"), {Msg::TooManyDefinitions}},
        {x25("NAME=NINELONG9; DELETE"), {Msg::NameInvalid}},
        {idlc("NAME=5; IDLC_T203=66"), {Msg::OutOfRange, Msg::ValueMissing}},
        {lan("NAME=0"), {Msg::ValueMissing}},
        {lan("NAME=2; CASM_LAN_ID=A"), {Msg::NameInvalid}},
        {lan("NAME=1; COPY=0; CASM_LAN_ID=A"), {Msg::CopyNotAllowed}},
        {lan("NAME=1; DELETE"), {Msg::NothingToDelete}},
    });
}

class Servers : public GroupBench {
protected:
    static std::string base(std::string_view lines) { return group("SRPI_SVRBASE", lines); }
    static std::string server(std::string_view lines) { return group("SRPI_SERVER", lines); }
    static std::string connection(std::string_view lines) { return group("CLIENT_SERVER_CONNECTION", lines); }
};

// The star entry stores its own name as the server name and ignores a given one. A copy of it
// takes over the session name but not the server name, which must then be given. The second number
// after the name is 2 for the star and 0 for the copy, so being the default is not copied either.
TEST_F(Servers, OnlyTheStarIsTheDefaultServer) {
    EXPECT_EQ(apply(server("NAME=*; SERVER_NAME=X; LONG_SESSION_NAME=host")), Messages{Msg::ServerNameIgnored});
    expect_bytes(stored<SRPI_SERVER_RECORD>("*"), 84, "*       \2\0\2\0HOST    "sv);
    expect_refusals({{server("NAME=PRINT; COPY=*"), {Msg::ValueMissing}}});
    ASSERT_EQ(apply(server("NAME=print; COPY=*; SERVER_NAME=spool; COMMENT=Listings")), Messages{});
    expect_bytes(stored<SRPI_SERVER_RECORD>("PRINT"), 84, "SPOOL   \2\0\0\0HOST    "sv);
    EXPECT_EQ(recorded("SRPI_SERVER").at(0), (RecordedGroup{{"NAME", "*"}, {"LONG_SESSION_NAME", "HOST"}}));
    expect_replay("SRPI_SERVER");
}

// COPY is reported here, but the rest of the group still takes effect. The value stays out of
// recordings until a server exists, and Y is then recorded as 1.
TEST_F(Servers, TheBaseIsAppliedDespiteCopyAndRecordedOnlyWithAServer) {
    EXPECT_EQ(apply(base("COPY=X; NOTIFY_MODE=Y")), Messages{Msg::CopyNotAllowed});
    EXPECT_THAT(recorded("SRPI_SVRBASE"), IsEmpty());
    ASSERT_EQ(apply(server("NAME=A; SERVER_NAME=A; LONG_SESSION_NAME=A")), Messages{});
    EXPECT_THAT(recorded("SRPI_SVRBASE"), ElementsAre(RecordedGroup{{"NOTIFY_MODE", "1"}}));
}

TEST_F(Servers, ARefusedGroupChangesNothing) {
    ASSERT_EQ(apply(connection("")), Messages{});
    // A star is a valid name only when it stands alone. The connection exists at this point, so
    // the last case shows that a refused COPY also stops the DELETE beside it.
    expect_refusals({
        {base(""), {}},
        {base("DELETE"), {Msg::DeleteNotAllowed}},
        {server("NAME=A*; COPY=*B; SERVER_NAME=A"), {Msg::NameInvalid, Msg::CopySourceInvalid, Msg::ValueMissing}},
        {connection("SERVER_VALIDATION=N; ACCESS_TO_LAN=2"), {Msg::ValidationNeeded, Msg::ValueMissing}},
        {connection("COPY=X; DELETE"), {Msg::CopyNotAllowed}},
    });
    start_over(WorkstationLevel::Client);
    expect_refusals({{connection("ACCESS_TO_LAN=2; MACHINE_NAME=HUB"), {Msg::ValueMissing}},
                     {connection("DELETE"), {Msg::NothingToDelete}}});
}

// The group has no NAME; the level decides under which name the one record is stored.
TEST_F(Servers, TheConnectionIsNamedByTheLevel) {
    for (const auto level : {WorkstationLevel::Client, WorkstationLevel::Server}) {
        start_over(level);
        // The second group changes the record of the first. It leaves the user name alone, and its
        // short machine name must end in a zero byte so that nothing of the 15 letters before it
        // is read.
        ASSERT_EQ(apply(connection("MACHINE_NAME=FIFTEENLETTERS5; USER_NAME=someone") +
                        connection("ADAPTER_NUMBER=99; NETBIOS_SESSIONS=255; ACCESS_TO_LAN=2; MACHINE_NAME=hub;"
                                   "LAN_REQUESTER_VALIDATION=Y; SERVER_VALIDATION=N")),
                  Messages{});
        const auto record = stored<CLIENT_SERVER_RECORD>(level == WorkstationLevel::Client ? "CLIENT" : "SERVER");
        expect_bytes(record, 24, "\x63\0\xFF\0\2\1HUB\0"sv);
        EXPECT_EQ(recorded("CLIENT_SERVER_CONNECTION").at(0).at("USER_NAME"), "SOMEONE");
        expect_replay("CLIENT_SERVER_CONNECTION");
    }
}

}  // namespace
}  // namespace tellurin::testing
