#include <tellurin/nodedef.h>

#include "cfgutil/sub_records.h"
#include "fixture.h"
#include "formats/connection_records.h"
#include "formats/verbs.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;

constexpr uint16_t lus = 4;
constexpr uint16_t modes = 12;

class VerbListTest : public CfgutilTest {
protected:
    /// One local LU for each letter.
    void add_lus(std::string_view letters) {
        for (const char letter : letters) control.add<LOCAL_LU_VERB>()->lu_name.assign({&letter, 1});
    }

    std::string lu_names() const {
        std::string letters;
        for (const LOCAL_LU_VERB& lu : control.verbs<LOCAL_LU_VERB>()) letters += lu.lu_name.trimmed();
        return letters;
    }

    VERB_HEADER* lu_at(uint16_t position) { return VERB_TO_VERB_HEADER(GET_APPN_VERB(&control, lus, position)); }

    static std::string description(void* verb) {
        char text[VERB_DESCRIPTION_LIMIT + 1];
        EXPECT_EQ(QUERY_VERB_DESCRIPTION(verb, text), QUERY_VERB_DESCRIPTION_SIZE(verb));
        return text;
    }
};

TEST_F(VerbListTest, DeletedVerbsKeepTheirPositionsUntilRemoved) {
    add_lus("ABCDE");
    for (const uint16_t position : {1, 3, 5}) DELETE_APPN_VERB(GET_APPN_VERB(&control, lus, position));
    EXPECT_EQ(GET_FIRST_VERB(lus, &control), lu_at(2));
    EXPECT_EQ(GET_NEXT_VERB(lu_at(2)), lu_at(4));
    EXPECT_EQ(GET_NEXT_VERB(lu_at(4)), nullptr);
    EXPECT_TRUE(VERB_DELETED(NEXT_APPN_VERB(GET_APPN_VERB(&control, lus, 2))));
    uint16_t count = 0;
    EXPECT_EQ(QUERY_VERB_INDEX(&control, lus, LAST_APPN_VERB(&control, lus, &count)), 5);
    EXPECT_EQ(count, 5);
    EXPECT_FALSE(lu_at(0) || lu_at(6) || GET_FIRST_VERB(50, &control));

    REMOVE_DELETED_VERBS(&control, lus);
    add_lus("F");
    EXPECT_EQ(lu_names(), "BDF");
    EXPECT_EQ(control.size(VerbList::LocalLus), 3u);
}

TEST_F(VerbListTest, VerbsLeaveAndJoinListsAnywhere) {
    add_lus("ABC");
    VERB_HEADER* first = lu_at(1);
    DEQUEUE_VERB(first, modes, &control);
    EXPECT_EQ(lu_names(), "ABC");
    DEQUEUE_VERB(first, lus, &control);
    void* loose = COPY_APPN_VERB(&control, lus, 1);
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(QUERY_VERB_INDEX(&control, lus, loose), 0);
    FREE_VERB_STORAGE(lu_at(2), 64, &control);
    ENQUEUE_VERB(first, lus, &control);
    EXPECT_EQ(lu_names(), "BA");

    EXPECT_EQ(FREE_ALL_VERB_STORAGE(&control), 10);
    EXPECT_EQ(FIRST_APPN_VERB(&control, lus), nullptr);
    add_lus("D");
    EXPECT_EQ(lu_names(), "D");
}

TEST_F(VerbListTest, StorageIsLimitedAndReused) {
    CONTROL_INFO* small = nullptr;
    ASSERT_EQ(INITIALIZE_CONTROL_INFO(&small, 0, 1), 0);
    while (ENQUEUE_VERB(GET_VERB_STORAGE(64, small, false), lus, small)) continue;
    EXPECT_EQ(small->size(VerbList::LocalLus), 65536u / 68);
    EXPECT_EQ(logged(), Ids{"APN0402E"});
    EXPECT_FALSE(small->parse.stopped);

    EXPECT_EQ(GET_VERB_STORAGE(64, small, true), nullptr);
    EXPECT_EQ(logged(), (Ids{"APN0403E", "APN0402E"}));
    EXPECT_TRUE(small->parse.stopped && !small->parse.clean);

    void* first = FIRST_APPN_VERB(small, lus);
    EXPECT_EQ(CHANGE_VERB_SIZE(small, lus, 1, 200, nullptr), nullptr);
    EXPECT_EQ(FIRST_APPN_VERB(small, lus), first);
    FREE_VERB_LIST(lus, small);
    EXPECT_NE(GET_VERB_STORAGE(65000, small, false), nullptr);
    FREE_CONTROL_INFO(small);
}

TEST_F(VerbListTest, SizesAndCountsDoNotWrap) {
    EXPECT_EQ(control.add<LOCAL_LU_VERB>(65536 + 44), nullptr);
    EXPECT_EQ(control.add<LOCAL_LU_VERB>(65500, std::string(60, 'x')), nullptr);
    PartnerLu partner;
    partner.additional_aliases.resize(256);
    EXPECT_EQ(control.add_value(partner), nullptr);
    EXPECT_EQ(logged(), Ids(3, "APN0402E"));

    partner.additional_aliases.resize(1);
    VERB_HEADER* verb = control.add_value(partner, "kept");
    partner.additional_aliases.resize(255, SnaName::padded("LAST"));
    verb = control.store_value(*verb, partner);
    EXPECT_EQ(value_of<PartnerLu>(*verb)->additional_aliases, partner.additional_aliases);
    EXPECT_EQ(description_of(*verb), "kept");
}

TEST_F(VerbListTest, DescriptionsChangeWithoutHarmToTheRest) {
    add_lus("A");
    VERB_HEADER& header = *control.allocate(44 + 8);
    label_verb(header, Opcode::LocalLu, 44, 44 + 8);
    std::memcpy(sub_record_area(header).data(), "\5\1old\3\7z", 8);
    control.append(body_of<LOCAL_LU_VERB>(header)).lu_name.assign("B");
    add_lus("C");

    const auto sub_records = [](void* verb) { return text_of(body_bytes(*VERB_TO_VERB_HEADER(verb))).substr(44); };
    EXPECT_EQ(sub_records(COPY_APPN_VERB(&control, lus, 2)), "\5\1old\3\7z");
    char same_length[] = "new", blank_first[] = " gone";
    EXPECT_EQ(SET_VERB_DESCRIPTION(&control, lus, 2, same_length), VERB_HEADER_TO_VERB(&header));
    EXPECT_EQ(sub_records(VERB_HEADER_TO_VERB(&header)), "\5\1new\3\7z");
    CHANGE_VERB_SIZE(&control, lus, 2, 48, nullptr);
    EXPECT_EQ(text_of(body_bytes(*lu_at(2)).subspan(44)), std::string_view("\0\0\0\0\3\7z\5\1new", 12));

    std::string too_long(300, 'x');
    EXPECT_EQ(description(SET_VERB_DESCRIPTION(&control, lus, 2, too_long.data())), too_long.substr(0, 64));
    EXPECT_EQ(description(SET_VERB_DESCRIPTION(&control, lus, 2, blank_first)), "");
    EXPECT_STREQ(blank_first, "");
    EXPECT_EQ(lu_at(2)->total_length, 48 + 3);
    EXPECT_EQ(lu_names(), "ABC");
}

TEST_F(VerbListTest, ModesKnowWhetherTheyAreTheLibrarys) {
    char text[] = "first";
    uint16_t position = 0;
    void* added = ADD_APPN_VERB(&control, modes, &position, 57, LINK_KIND_NONE, 48, text);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(static_cast<MODE_VERB*>(added)->cos_name.view(), "#CONNECT");
    VERB_TO_VERB_HEADER(added)->change_state = VERB_STATE_DEFAULT;

    void* copy = ADD_APPN_VERB(&control, modes, &position, 0, LINK_KIND_NONE, 0, nullptr);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(description(copy), "first");
    EXPECT_EQ(VERB_TO_VERB_HEADER(SET_VERB_DESCRIPTION(&control, modes, 2, nullptr))->change_state, VERB_STATE_NEW);
    EXPECT_EQ(VERB_TO_VERB_HEADER(SET_VERB_DESCRIPTION(&control, modes, 1, text))->change_state, VERB_STATE_CHANGED);

    position = 3;
    EXPECT_EQ(ADD_APPN_VERB(&control, modes, &position, 57, LINK_KIND_NONE, 48, nullptr), nullptr);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(CREATE_APPN_VERB(&control, modes, 0, 57, LINK_KIND_NONE, 0, nullptr), nullptr);
    EXPECT_EQ(QUERY_VERB_INDEX(&control, modes, ADD_APPN_VERB(&control, modes, nullptr, 57, 0, 48, nullptr)), 3);
}

TEST_F(VerbListTest, NewLinksFollowTheirKind) {
    const auto settings = [&](uint16_t kind) {
        const auto* body = static_cast<uint8_t*>(CREATE_APPN_VERB(&control, 3, 0, 54, kind, 144, nullptr));
        return std::vector<int>{body[43], body[103], body[104], body[105]};
    };
    const std::pair<uint16_t, std::vector<int>> cases[] = {{0, {2, 1, 1, 0}},   {1, {0, 0, 0, 255}},
                                                           {2, {1, 0, 0, 255}}, {3, {1, 0, 1, 255}},
                                                           {4, {0, 1, 0, 0}},   {9999, {0, 0, 0, 255}}};
    for (const auto& [kind, bytes] : cases) EXPECT_EQ(settings(kind), bytes) << kind;
    control.add<LOCAL_CP_VERB>()->node_type = NodeType::NetworkNode;
    EXPECT_EQ(settings(4), (std::vector{0, 1, 1, 0}));
}

TEST_F(VerbListTest, ReportersSayWhere) {
    control.parse = {.line = 7, .verb_line = 5, .keyword = [](uint16_t) { return "MODE"; }};
    ASCII_FILE_VERB_WARNING("doubtful", 900, 163, 0, nullptr, &control);
    EXPECT_THAT(contents(probe::default_log), HasSubstr("MODE statement at line 5"));
    EXPECT_TRUE(control.warning_seen && control.parse.clean);
    ASCII_FILE_VERB_ERROR("wrong", 901, 163, 0, nullptr, &control);
    EXPECT_FALSE(control.parse.clean);
    ASCII_FILE_PARSING_CRIT("bad", 902, 0, nullptr, &control);
    EXPECT_THAT(contents(probe::default_log), HasSubstr("Line 7"));

    control.parse = {};
    ASCII_FILE_PARSING_ERROR("bad", 903, 0, nullptr, &control);
    EXPECT_FALSE(control.parse.clean);
    EXPECT_EQ(logged(),
              (Ids{"APN0405W", "APN0900W", "APN0404E", "APN0901E", "APN0403E", "APN0902E", "APN0403E", "APN0903E"}));
}

TEST_F(VerbListTest, MasksWholeWords) {
    Bytes<5> field{0x01, 0x80, 0, 0, 9};
    EXPECT_EQ(MASK(field.data(), 256), 0);
    EXPECT_EQ(MASK(field.data(), 5), 2);
    EXPECT_EQ(field, (Bytes<5>{0xFC, 0xFF, 0xFF, 0xFF, 9}));
    UNMASK(field.data(), 5);
    MASK2(field.data(), 5);
    EXPECT_EQ(field, (Bytes<5>{0xFD, 0xFF, 0, 0, 9}));
}

TEST_F(VerbListTest, TheFirstProfileOfADlcDecidesWhetherItIsALan) {
    for (const auto& [name, module] : {std::pair{"LAN", "OVKLDLAN.DLL"}, {"TWO", "OTHER"}, {"TWO", "OVKLDLAN.DLL"}}) {
        control.add_value(
            DLC_PROFILE_RECORD{.dlc_name = SnaName::padded(name), .module_name = Text<12>::padded(module)});
    }
    EXPECT_TRUE(IS_LAN_ADAPTER("LAN     ", &control));
    EXPECT_FALSE(IS_LAN_ADAPTER("lan     ", &control));
    EXPECT_FALSE(IS_LAN_ADAPTER("TWO     ", &control));
}

TEST_F(VerbListTest, X25DestinationsBecomeDirectoryEntries) {
    const auto name = [](std::string_view text) { return SnaName::padded(text); };
    control.add_value(X25_NAME_ENTRY{.name = name("PVC"), .logical_channel_number = 0x102, .carries_sna = 1});
    control.add_value(X25_DIRECTORY_ENTRY{.name = name("FIXED"), .pvc_name = name("pvc")});
    control.add_value(X25_DIRECTORY_ENTRY{.name = name("DIALLED"),
                                          .address_kind = X25AddressKind::Numeric,
                                          .address_length = 4,
                                          .address = Text<15>::padded("1234")});
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"1234", "DIALLED "}, {"123", "        "}, {"\xFF\1\2", "FIXED   "}, {"\xFF\2\1", "        "}};
    LOGICAL_LINK_VERB link{};
    for (const auto& [address, entry] : cases) {
        COMPUTE_SNA_DEST_ADDR(&link, "X25DLC  ", 1, static_cast<uint8_t>(address.size()), address.data(), &control);
        EXPECT_EQ(link.x25_dir_entry_name.view(), entry);
    }
    COMPUTE_SNA_DEST_ADDR(&link, "QOXTRNET", 1, 20, "an overlong address!", &control);
    EXPECT_EQ(text_of(link.destination_address), "an overlong addr");
    EXPECT_TRUE(link.destination_address_length == 16 && link.outgoing_dir_entry_name.is_zero());
}

}  // namespace
}  // namespace tellurin::testing
