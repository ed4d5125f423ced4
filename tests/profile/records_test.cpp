/*
 * Checks record sets, the tables of keyed records that live inside a profile's entries, through
 * the client and through raw RRSMAIN requests. All but the last two tests build their profile with
 * with_notes; those two take shipped data files instead. A set's descriptor and first records lie
 * in the base entry of its type and later records in its instances, so some tests reach beneath
 * the record calls with entry calls, to count blocks or to damage the descriptor.
 */
#include <random>

#include "fixture.h"
#include "formats/dlc_records.h"
#include "formats/session_records.h"
#include "formats/workstation_items.h"
#include "formats/x25_records.h"
#include "host/files.h"

namespace tellurin::testing {
namespace {

using namespace std::string_literals;
using enum RecordCode;

class ProfileRecords : public Sandbox {};

/// Two fit the base block and three each further one.
struct Note {
    static constexpr uint8_t type = 41;

    // 16 bytes of header and 154 of content make 170. The base block starts with 32 bytes of
    // descriptor, so two records end at 372 and a third would end at 542, beyond the 512 of a
    // block. A further block holds three in 510.
    RecordHeader header;
    Text<8> key;
    EntryDescription description;
    Le16 number;
    Text<4> word;
    Reserved<80> rest;
};

Note note(std::string_view key, uint16_t number = 0, std::string_view word = "", uint8_t flags = 0) {
    // Only the flags are given, as a write sets length and type itself.
    return {{.flags = flags},
            Text<8>::padded(key),
            EntryDescription::padded(concat("about ", key)),
            number,
            Text<4>::padded(word)};
}

ProfileBuilder with_notes(const std::vector<Note>& notes, PROFILE_LEVEL level = current_profile_level) {
    ProfileBuilder builder(level);
    // The order of the fields is the order in which a selection gives its values: number first,
    // then word.
    builder.add_record_set(Note::type, {.record_length = sizeof(Note),
                                        .described = true,
                                        .fields = {{offsetof(Note, number), 2}, {offsetof(Note, word), 4}}});
    for (const Note& each : notes) builder.put_record(each);
    return builder;
}

std::string listed(const Profile& profile, const RecordSelection& selection = {}) {
    return keys_of(*profile.list_records(Note::type, selection));
}

int further_blocks(const Profile& profile) {
    // A set is the blank-named entry of its type, and each block after the first is one instance
    // of it.
    return profile.read_instance(Note::type, "", 0, {})->instances;
}

TEST_F(ProfileRecords, AWriteSetsTheHeaderAndKeyWhateverTheCallerPasses) {
    const Profile profile = made(with_notes({}));
    Note given = note("OTHER", 7);
    // Of these values only the flags may reach the file, and the state only when keep_state asks
    // for it.
    given.header = {.length = 1, .type = RecordHeader::free_slot, .flags = 2, .state = 9};
    EXPECT_EQ(profile.replace_record(Note::type, "KEY", bytes_of(given)).code, Missing);
    EXPECT_EQ(answer(profile.create_record(Note::type, "KEY", bytes_of(given), {.unmarked = true})), Answer(0, 0));
    EXPECT_EQ(profile.create_record(Note::type, "KEY", bytes_of(given)).code, Exists);
    EXPECT_EQ(profile.read_record<Note>(Note::type, "KEY")->header.state, 0);

    given.number = 8;
    EXPECT_EQ(answer(profile.replace_record(Note::type, "KEY", bytes_of(given), {.keep_state = true})),
              Answer(0, 0x80));
    const Note stored = *opened(ProfileMode::Read).read_record<Note>(Note::type, "KEY");
    // 0xAA is the length 170 and 0x29 the type 41, both set by the write, while the flags 2 are
    // the caller's.
    EXPECT_EQ(text_of(bytes_of(stored).first(4)), "\xAA\0\x29\x02"s);
    EXPECT_EQ(stored.header.state, 9);
    EXPECT_GE(stored.header.written.year, 2000);
    EXPECT_EQ(stored.key.trimmed(), "KEY");
    EXPECT_EQ(stored.number, 8);
}

TEST_F(ProfileRecords, BlocksComeAndGoWithTheirRecords) {
    const Profile profile = made(with_notes({note("A"), note("B", 0, "", RecordHeader::protected_record)}));
    for (const char* key : {"C", "D", "E", "F", "G", "H", "I"}) {
        const uint8_t flags = *key == 'G' ? RecordHeader::protected_record : 0;
        EXPECT_TRUE(profile.create_record(Note::type, key, bytes_of(note(key, *key, "", flags))));
    }
    EXPECT_EQ(further_blocks(profile), 3);
    for (const char* key : {"C", "D", "E"}) EXPECT_TRUE(profile.delete_record(Note::type, key));
    EXPECT_EQ(further_blocks(profile), 2);
    EXPECT_EQ(profile.read_record<Note>(Note::type, "I")->number, 'I');
    // B and G are present but protected, and a plain list leaves such records out.
    EXPECT_EQ(listed(profile), "A F H I");

    EXPECT_TRUE(profile.delete_unprotected_records(Note::type));
    EXPECT_EQ(listed(profile, {.with_protected = true}), "B G");
    EXPECT_TRUE(profile.delete_record(Note::type, "G"));
    EXPECT_EQ(further_blocks(profile), 0);
}

TEST_F(ProfileRecords, ListsAreFilteredAndCollated) {
    const std::vector notes{note("b", 1, "x"), note("a", 1, "y"), note("A", 2, "x"), note("P", 1, "x", 1)};
    Profile profile = made(with_notes(notes));
    // Flag 1 makes P protected. All given values must match unless match_any is set: 2 or y finds
    // A by its number and a by its word. In the first mode any_value is met by every record, in
    // the second by none, so alone it finds nothing there.
    const std::pair<RecordSelection, std::string> cases[] = {
        {{}, "A a b"},
        {{.with_protected = true}, "A a b P"},
        {{.fields = {Le16(1)}}, "a b"},
        {{.fields = {any_value, "x"}}, "A b"},
        {{.fields = {Le16(1), "x"}, .with_protected = true}, "b P"},
        {{.fields = {Le16(2), "y"}, .match_any = true}, "A a"},
        {{.fields = {any_value}, .match_any = true}, ""},
    };
    for (const auto& [selection, keys] : cases) {
        EXPECT_EQ(listed(profile, selection), keys);
        EXPECT_EQ(*profile.count_records(Note::type, selection), split(keys, ' ').size());
    }
    // Three values for a set with two fields: even any_value is refused beyond the last field.
    const RecordSelection too_long{.fields = {Le16(2), any_value, any_value}};
    EXPECT_EQ(profile.list_records(Note::type, too_long).code, FilterUnended);

    EXPECT_TRUE(profile.close());
    // At level 1.0.0 the same selection is no error, and every unprotected record is listed.
    profile = made(with_notes(notes, {1, 0, 0}));
    EXPECT_EQ(listed(profile, too_long), "A a b") << "the oldest levels know no filters";
}

TEST_F(ProfileRecords, RowsAreLaidOutAsAsked) {
    auto builder = with_notes({note("K")});
    // 17 bytes are the 16 of the header and a key of one byte. The set has no descriptions.
    builder.add_record_set(63, {.record_length = 17, .key_length = 1}).put_record(63, ByteBuffer(17, 'B'));
    const Profile profile = made(builder);
    const std::string about = padded_to("about K", 60);
    // 0x08 adds the description after 4 blanks, 0x01 ends the row with a zero byte, and both
    // together put a tab between key and description, which 0x10 turns into a zero byte. Type 63
    // has no descriptions, yet its row for 0x09 keeps the full width of 1 + 1 + 60 + 1 = 63, all
    // blank after the key.
    const struct {
        uint8_t type, options;
        std::string row;
    } cases[] = {
        {41, 0x00, "K       "},
        {41, 0x01, "K       \0"s},
        {41, 0x08, "K           " + about},
        {41, 0x09, "K       \t" + about + '\0'},
        {41, 0x19, "K       \0"s + about + '\0'},
        {63, 0x10, "B\0"s},
        {63, 0x09, padded_to("B", 63)},
    };
    for (const auto& [type, options, row] : cases) {
        uint16_t count = 0;
        uint8_t size = 0;
        char* list = nullptr;
        record_request(profile, {.function = RECORD_LIST,
                                 .type = type,
                                 .options = options,
                                 .reserved_rows = 1,
                                 .row_count = &count,
                                 .row_size = &size,
                                 .list = &list});
        EXPECT_EQ(count, 1);
        // The reserved row comes first, blank and uncounted, hence two rows of the reported size
        // for a count of 1.
        EXPECT_EQ(take_list(list, 2 * size), std::string(row.size(), ' ') + row) << int{options};
    }
}

TEST_F(ProfileRecords, DirectRequestsReachTheBaseRecordAndMakeNamedSets) {
    const Profile profile = made(with_notes({note("A")}).put_entry(20, "", text_bytes("\x05\0\x14xyz"s)));
    // The stored entry begins with length 5 and type 20, and both stay. Only D and E are taken
    // over, at bytes 3 and 4; F lies beyond the length, and the read leaves its sixth byte zero.
    EXPECT_TRUE(profile.replace_base_record(20, text_bytes("ABCDEF")));
    EXPECT_EQ(profile.read_base_record<Text<6>>(20)->view(),
              "\x05\0\x14"
              "DE\0"s);

    // One block serves the calls below, as the record to write and as the buffer to read into. It
    // is a copy of the note set's base block, so it carries a descriptor as well as record A.
    ProfileBlock block = *profile.read_entry<ProfileBlock>(Note::type);
    const auto in_set = [&](const char* name, uint8_t function, uint8_t options = 0) {
        return record_request(profile, {.function = function,
                                        .type = 40,
                                        .options = options,
                                        .set_name = name,
                                        .key = "A       ",
                                        .record = block.data()})
            .first;
    };
    EXPECT_EQ(in_set("FIRST   ", RECORD_WRITE, RECORD_DIRECT | RECORD_CREATE), 0);
    EXPECT_EQ(in_set("SECOND  ", RECORD_WRITE, RECORD_DIRECT | RECORD_CREATE), 0);
    // Both sets have type 40 and a record A, so only the name keeps this delete out of SECOND.
    EXPECT_EQ(in_set("FIRST   ", RECORD_DELETE), 0);
    EXPECT_EQ(in_set("SECOND  ", RECORD_READ), 0);
    EXPECT_EQ(in_set("FIRST   ", RECORD_READ), 2);
}

TEST_F(ProfileRecords, FaultyRequestsAreRefusedWithTheirReasons) {
    const Profile profile = made(with_notes({note("A")}));
    Note buffer{};
    // A reset needs no type. Types 0, 20, 32 and 73 are refused with reason 2, while 42 passes
    // that check and fails only because this profile has no such set. A read asks for its buffer
    // before its key, reasons 16 and 27.
    const std::pair<RECORD_REQUEST, Answer> cases[] = {
        {{.function = 7, .type = 41}, {9, 0}},
        {{.function = RECORD_RESET}, {0, 0}},
        {{.function = RECORD_INIT}, {17, 2}},
        {{.function = RECORD_INIT, .type = 20}, {17, 2}},
        {{.function = RECORD_INIT, .type = 32}, {17, 2}},
        {{.function = RECORD_INIT, .type = 73}, {17, 2}},
        {{.function = RECORD_INIT, .type = 42}, {4, 5}},
        {{.function = RECORD_READ, .type = 41}, {17, 16}},
        {{.function = RECORD_READ, .type = 41, .record = &buffer}, {17, 27}},
        {{.function = RECORD_LIST, .type = 41}, {17, 23}},
    };
    for (const auto& each : cases) EXPECT_EQ(record_request(profile, each.first), each.second) << &each - cases;
    EXPECT_EQ(ProfileHandle(999).reset_records().code, BadHandle);
    EXPECT_EQ(answer(opened(ProfileMode::Read).delete_record(Note::type, "A")), Answer(5, 4));

    // Profile services lend the same blank name, and a caller may write into that one.
    uint16_t handle = profile.number();
    uint16_t count = 0;
    PROFILE_RETURN_CODE result{};
    PROFILE_REQUEST read{.function = PROFILE_READ,
                         .type = Note::type,
                         .handle = &handle,
                         .data = &buffer,
                         .return_code = &result,
                         .count = &count};
    PROFSVC(&read);
    std::memcpy(read.name, "XYZ", 3);
    // No set_name is given, so a blank one stands in. If that were the text just written to, the
    // set would not be found.
    EXPECT_EQ(
        record_request(profile, {.function = RECORD_READ, .type = Note::type, .key = "A       ", .record = &buffer}),
        Answer(0, 0));
}

TEST_F(ProfileRecords, ADamagedDescriptorIsRefusedAndNoDamageIsFollowed) {
    const Profile profile = made(with_notes({note("A"), note("B"), note("C")}));
    const ProfileBlock sound = *profile.read_entry<ProfileBlock>(Note::type);
    // Starts from the sound block each time, so that damage does not add up. The change goes
    // through the same handle as the record calls, which must therefore notice that the descriptor
    // is no longer the one they knew.
    const auto damage = [&](size_t offset, uint8_t value) {
        ProfileBlock block = sound;
        block[offset] = value;
        EXPECT_TRUE(profile.replace_entry(Note::type, "", block));
    };
    // The lengths of base record, descriptor, key, a field and both slots, and the three counts.
    const std::pair<size_t, uint8_t> cases[] = {{1, 2},    {17, 2}, {21, 0}, {21, 100}, {26, 99}, {32, 20},
                                                {202, 20}, {19, 0}, {19, 3}, {20, 4},   {23, 3}};
    // At 32 and 202 stand the low bytes of the two slots' lengths, 170 apart. A 20 there no longer
    // agrees with the record length, and the whole set is refused, not just that slot.
    for (const auto& [offset, value] : cases) {
        damage(offset, value);
        EXPECT_EQ(answer(profile.list_records(Note::type)), Answer(4, 2)) << offset;
    }

    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        // Offsets 0 to 35 cover the base record, the descriptor and the first bytes of the first
        // slot.
        damage(random() % 36, static_cast<uint8_t>(random() % 2 ? random() : random() % 5));
        ignore_failure(profile.read_base_record<ProfileBlock>(Note::type));
        const auto rows = profile.list_records(Note::type, {.fields = {Le16(0)}});
        // Whatever the descriptor has become, a key that is listed must also be readable.
        for (const auto& row : *rows) EXPECT_TRUE(profile.read_record<ProfileBlock>(Note::type, row.key));
    }
}

TEST_F(ProfileRecords, AFailedWriteLeavesTheIndexTrueToTheFile) {
    Profile profile;
    bool done = false;
    // Set anew by each run of the job, and true only if the write was reported as done.
    const auto job = [&] { done = bool(profile.replace_record(Note::type, "A", bytes_of(note("A", 2)))); };
    const auto check = [&] {
        // The selection by number 2 is answered once by the handle that lived through the failure
        // and once by a new one. After a reported failure A may hold either number, but both
        // handles must agree; after a success it must be found.
        const std::string from_index = listed(profile, {.fields = {Le16(2)}});
        EXPECT_EQ(from_index, listed(opened(), {.fields = {Le16(2)}}));
        EXPECT_TRUE(!done || from_index == "A");
    };
    sweep_faults(
        host::Fault::FailOnce, [&] { profile = made(with_notes({note("A", 1)})); }, job, check);
}

TEST_F(ProfileRecords, TheShippedProfilesHoldWhatNoWriterCanAdd) {
    for (const char* name : {"OVKCFG.DAT", "OVKCFGT.DAT"}) {
        put(path, *host::read_data_file(name));
        const Profile profile = *Profile::open(path);
        const std::string file = contents(path);
        // The directory area starts at 0xC00 here, and not right behind the header block as in a
        // built file.
        EXPECT_EQ(file.substr(10, 6), "\x02\0\0\x0C\0\0"s);
        // Two further areas: one at 0xB80 with length 0x30, and one at 0x200 with length 0x980,
        // which ends where the other begins.
        EXPECT_EQ(file.substr(82, 16), "\x80\x0B\0\0\x30\0\0\0\x0A\0\0\x02\0\0\x80\x09"s);
        // 2432 is 0x980, so this is the whole of the area at 0x200.
        EXPECT_EQ(file.substr(512, 2432), std::string(2432, '\0'));
        EXPECT_EQ(profile.read_header()->find_area(AreaKind::Verbs)->length, 0u);
        EXPECT_EQ(profile.read_instance(ItemType::ServiceLoad, "", 0, {})->instances, 1);
        EXPECT_EQ(profile.read_entry<WORKSTATION_ITEM>(ItemType::Workstation)->level, WorkstationLevel::Standalone);
        EXPECT_TRUE(profile.read_entry<LAN_DLC_ITEM>(ItemType::LanDlc));
        EXPECT_EQ(profile.read_base_record<EMULATOR_COMMON_RECORD>(RecordType::EmulatorSession)->header.length, 30);
        for (int type : {37, 41, 43, 44, 45, 46, 47, 49, 50, 51, 52, 62, 63, 64, 67, 68, 71}) {
            EXPECT_TRUE(profile.count_records(type)) << type;
        }
    }
}

TEST_F(ProfileRecords, TheTemplatesSetsSelectByTheFieldsTheirCallersMean) {
    put(path, *host::read_data_file("OVKCFGT.DAT"));
    const Profile profile = opened();
    // Each row names a field by its position in a selection and by where it lies in the record:
    // position 6 of type 62 stands for 8 bytes at offset 154.
    const struct {
        int type;
        size_t position, offset, length;
    } fields[] = {
        {62, 0, 132, 2}, {62, 1, 17, 1},  {62, 2, 78, 8},   {62, 6, 154, 8}, {67, 0, 19, 1},
        {44, 0, 84, 2},  {45, 1, 198, 2}, {46, 0, 84, 2},   {46, 1, 96, 2},  {46, 2, 86, 8},
        {46, 3, 94, 2},  {46, 4, 98, 8},  {46, 5, 106, 15}, {47, 0, 84, 8},  {47, 1, 190, 2},
        {47, 2, 92, 4},  {51, 0, 84, 8},  {51, 1, 92, 2},   {52, 1, 26, 8},
    };
    for (const auto& [type, position, offset, length] : fields) {
        ProfileBlock record{};
        std::fill_n(record.begin() + offset, length, '#');
        // Default values leave the earlier fields open, so position 6 takes six of them and then
        // the one to test.
        RecordSelection selection{std::vector<FieldValue>(position)};
        selection.fields.emplace_back(std::string(length, '#'));
        EXPECT_TRUE(profile.create_record(type, "#", record));
        // The counterpart without the marked bytes. If the set's descriptor named another offset,
        // the list would not come out as # alone.
        EXPECT_TRUE(profile.create_record(type, "$", {}));
        EXPECT_EQ(keys_of(*profile.list_records(type, selection)), "#") << type << " field " << position;
        // Clears both records, as the next row may use the same set with the same keys.
        EXPECT_TRUE(profile.delete_unprotected_records(type));
    }
}

}  // namespace
}  // namespace tellurin::testing
