#include "formats/dlc_records.h"
#include "support/group_bench.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

class DataLinks : public GroupBench {
protected:
    static std::string sdlc(std::string_view lines) { return group("SDLC_DLC", lines); }
    static std::string twinax(std::string_view lines) { return group("TWINAX_DLC", lines); }
};

TEST_F(DataLinks, SdlcStoresEveryValueAndReplays) {
    ASSERT_EQ(apply(sdlc("NAME=1; COMMENT=To the host; ISDN=Y; FREE_LINK=Y; MAX_I_FIELD_SIZE=0265; SEND_COUNT=+3;"
                         "RECEIVE_COUNT=004; LINE_TYPE=1; LINK_STATION_ROLE=2; LINE_MODE=2; NRZI=N; MODEM_RATE=2;"
                         "DSR_TIMEOUT=255; LOCAL_STATION_ADDRESS=c1; XID_REPOLL_COUNT=6; NON_XID_REPOLL_COUNT=9;"
                         "ACCEPT_CALL=Y; DEDICATED_LOGICAL_ADAPTERS=2; ISDN_INCOMING_DIR=From anyone") +
                    sdlc("NAME=0") + sdlc("NAME=32") + sdlc("NAME=65") + sdlc("NAME=97")),
              Messages{});
    const auto record = stored<SDLC_DLC_RECORD>(uint8_t{1});
    EXPECT_EQ(hex_bytes(bytes_of(record).subspan(16, 31)),
              "0100000300"
              "32363520"
              "0100"
              "0100"
              "FF00"
              "0600"
              "0900"
              "0200"
              "4331"
              "0200"
              "0200"
              "0200"
              "3433");
    EXPECT_EQ(record.isdn_incoming_dir.until_nul(), "From anyone");

    const auto groups = recorded("SDLC_DLC");
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[1].size(), 19u);
    EXPECT_THAT(groups[1], IsSupersetOf(RecordedGroup{{"NAME", "1"}, {"NRZI", "0"}, {"COMMENT", "To the host"}}));
    expect_replay("SDLC_DLC");
}

TEST_F(DataLinks, SdlcIsCopiedChangedAndDeleted) {
    ASSERT_EQ(apply(sdlc("NAME=0; DSR_TIMEOUT=9") + sdlc("NAME=1; NRZI=N") + sdlc("NAME=1; COPY=0; MODEM_RATE=2") +
                    sdlc("NAME=1; SEND_COUNT=1") + sdlc("NAME=0; DELETE")),
              Messages{});
    const RecordedGroup wanted{
        {"NAME", "1"}, {"DSR_TIMEOUT", "9"}, {"NRZI", "1"}, {"MODEM_RATE", "2"}, {"SEND_COUNT", "1"}};
    EXPECT_THAT(recorded("SDLC_DLC"), ::testing::ElementsAre(IsSupersetOf(wanted)));
}

TEST_F(DataLinks, HigherSdlcAdaptersAreAlwaysIsdn) {
    ASSERT_EQ(apply(sdlc("NAME=0; LINE_TYPE=1") + sdlc("NAME=2; COPY=0")), Messages{});
    EXPECT_EQ(apply(sdlc("NAME=3; ISDN=N; LINE_TYPE=1")), Messages(2, Msg::ValueOverridden));
    EXPECT_THAT(log, HasSubstr("ISDN in SDLC_DLC 3 (line 1 of TEST.RSP) must be 1"));
    EXPECT_THAT(log, HasSubstr("LINE_TYPE in SDLC_DLC 3 (line 1 of TEST.RSP) must be 2"));
    const auto groups = recorded("SDLC_DLC");
    for (const size_t i : {1, 2})
        EXPECT_THAT(groups.at(i), IsSupersetOf(RecordedGroup{{"ISDN", "1"}, {"LINE_TYPE", "2"}}));
}

TEST_F(DataLinks, ARefusedGroupChangesNothing) {
    ASSERT_EQ(apply(sdlc("NAME=1")), Messages{});
    expect_refusals({
        {sdlc("NRZI=2"), {Msg::NameMissing, Msg::InvalidValue}},
        {sdlc("NAME=128"), {Msg::NameInvalid}},
        {sdlc("NAME=257; DELETE"), {Msg::NameInvalid}},
        {sdlc("NAME=0; DELETE"), {Msg::NothingToDelete}},
        {sdlc("NAME=0; COPY=X"), {Msg::CopySourceInvalid}},
        {sdlc("NAME=0; COPY=5"), {Msg::CopySourceMissing}},
        {sdlc("NAME=1; COPY=5"), {Msg::CopySourceMissing}},
        {sdlc("NAME=1; COPY=01"), {Msg::CopyOntoItself}},
        {sdlc("NAME=1; LOCAL_STATION_ADDRESS=ff; SEND_COUNT=x"), {Msg::InvalidCharacters, Msg::OutOfRange}},
        {sdlc("NAME=1; LINE_TYPE=1; LINK_STATION_ROLE=2; XID_REPOLL_COUNT=0"), {Msg::RepollCountNeeded}},
        {twinax("DELETE"), {Msg::NothingToDelete}},
        {twinax("COPY=X; INT_LEVEL=8"), {Msg::CopyNotAllowed, Msg::OutOfRange}},
    });
}

TEST_F(DataLinks, TwinaxStoresEveryValueAndReplays) {
    ASSERT_EQ(apply(twinax("MAX_I_FIELD_SIZE=4105; CONTROLLER_ADDRESS=6; ADAPTER_TYPE=2; IO_PORT=e4; INT_LEVEL=7;"
                           "SHARED_RAM_LOCATION=2")),
              Messages{});
    const auto record = stored<TWINAX_DLC_RECORD>(" TWINX01");
    EXPECT_EQ(hex_bytes(bytes_of(record).subspan(28)),
              "34313035"
              "0600"
              "0200"
              "4534"
              "0700"
              "CC00");
    expect_replay("TWINAX_DLC");
    ASSERT_EQ(apply(twinax("DELETE")), Messages{});
    EXPECT_THAT(this->record("TWINAX_DLC"), ::testing::EndsWith("\n\n* No TWINAX_DLC is configured.\n\n"));
}

TEST_F(DataLinks, ADoubleByteCountryRecordsWhatItsTwinaxWriterAccepts) {
    ASSERT_EQ(apply(twinax("ADAPTER_TYPE=2")), Messages{});
    use_double_byte();
    expect_refusals({{twinax("ADAPTER_TYPE=2; SHARED_RAM_LOCATION=2"), {Msg::InvalidValue, Msg::SingleByteOnly}}});
    EXPECT_EQ(recorded("TWINAX_DLC").at(0), (RecordedGroup{{"MAX_I_FIELD_SIZE", "1033"}, {"CONTROLLER_ADDRESS", "0"}}));
}

}  // namespace
}  // namespace tellurin::testing
