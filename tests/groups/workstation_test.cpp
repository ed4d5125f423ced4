/*
 * Applies WORKSTATION group text to a configuration and checks what is stored, recorded again or
 * refused. The fixture wraps the lines in the group, apply() returns the messages, and record(),
 * recorded(), stored() and open() look at the result from different sides. Within a test, groups
 * act on what earlier ones left, so their order matters.
 */
#include "formats/acdi_items.h"
#include "support/group_bench.h"

namespace tellurin::testing {
namespace {

class WorkstationGroup : public GroupBench {
protected:
    static std::string workstation(std::string_view lines) { return group("WORKSTATION", lines); }
};

TEST_F(WorkstationGroup, StoresEveryValueAndReplays) {
    const std::string comment(70, 'c');
    ASSERT_EQ(apply(workstation(concat("COMMENT=", comment, "; TRANS_TABLE=us.tbl; LOAD_SNA_APPC=Y; LOAD_SRPI=N;",
                                       "LOAD_X25_API=1; LOAD_ACDI=0; USE_ACDI_API=y; USE_VORTEL_ADAPTER_WITHOUT_X25=Y;",
                                       "USE_LAN_PROTOCOLS_USING_ISDN=N"))),
              Messages{});
    // Values come back in stored form: the 70 characters of comment are cut to 60, the table name
    // is in capitals and padded to 12, and Y, y and 1 are recorded as 1.
    EXPECT_THAT(record("WORKSTATION"), ::testing::EndsWith("WORKSTATION = (\n"
                                                           "     COMMENT = " +
                                                           comment.substr(0, 60) +
                                                           "\n"
                                                           "     TRANS_TABLE = US.TBL      \n"
                                                           "     LOAD_SNA_APPC = 1\n"
                                                           "     LOAD_SRPI = 0\n"
                                                           "     LOAD_X25_API = 1\n"
                                                           "     LOAD_ACDI = 0\n"
                                                           "     USE_ACDI_API = 1\n"
                                                           "     USE_VORTEL_ADAPTER_WITHOUT_X25 = 1\n"
                                                           "     USE_LAN_PROTOCOLS_USING_ISDN = 0\n"
                                                           ")\n\n"));
    const ByteBuffer services = open().READ_CFG_ITEM(ItemType::ServiceLoad).value();
    ASSERT_EQ(services.size(), 2 * profile_block_size);
    // Read as little-endian 16-bit words, these eight bytes are 0, 1, 0, 1.
    EXPECT_EQ(hex_bytes(ByteView(services).subspan(24, 8)), "0000010000000100");
    EXPECT_EQ(open().read_header()->workstation_features, 0x20);
    expect_replay("WORKSTATION");
}

TEST_F(WorkstationGroup, TheAcdiMarkerSurvivesLaterEntriesAndGoesAgain) {
    // The second Y finds the marker already set and must neither clear it nor give a message.
    ASSERT_EQ(apply(workstation("USE_ACDI_API=N") + workstation("USE_ACDI_API=Y") + workstation("USE_ACDI_API=Y")),
              Messages{});
    EXPECT_TRUE(open().read_header()->changed_types.contains(ItemType::AcdiPort));
    // Messages from these four groups are not checked; what counts is that COM0 is still stored
    // afterwards.
    for (const auto adapter : {"NAME=0", "NAME=1", "NAME=2", "NAME=3"}) apply(group("SDLC_DLC", adapter));
    EXPECT_EQ(stored<ACDI_PORT_ITEM>("COM0").name.view(), "COM0    ");

    ASSERT_EQ(apply(workstation("USE_ACDI_API=N")), Messages{});
    EXPECT_EQ(recorded("WORKSTATION").at(0).at("USE_ACDI_API"), "0");
}

TEST_F(WorkstationGroup, ARefusedGroupChangesNothing) {
    // THIRTEEN.CHAR has 13 characters, one more than are stored. One bad value refuses the good
    // ones of its group too, as with USE_ACDI_API=Y in the last row.
    expect_refusals({
        {workstation("DELETE; LOAD_SRPI=Y"), {Msg::DeleteNotAllowed}},
        {workstation("TRANS_TABLE=THIRTEEN.CHAR; LOAD_SRPI=X"), {Msg::WrongLength, Msg::InvalidValue}},
        {workstation("COMMENT=(; )"), {Msg::WrongLength}},
        {workstation("USE_ACDI_API=Y; USE_LAN_PROTOCOLS_USING_ISDN=2"), {Msg::InvalidValue}},
    });
}

TEST_F(WorkstationGroup, CopyIsAnErrorButTheGroupIsApplied) {
    // Unlike DELETE above, COPY only costs a message: LOAD_SRPI=Y is still stored as 1.
    EXPECT_EQ(apply(workstation("COPY=X; LOAD_SRPI=Y")), Messages{Msg::CopyNotAllowed});
    EXPECT_EQ(stored<SERVICE_LOAD_ITEM>().load_srpi, 1);
}

}  // namespace
}  // namespace tellurin::testing
