/*
 * Pins down how entries are stored, numbered, listed, refused and kept whole in a profile, both
 * through the Profile client and through raw PROFSVC requests. A test typically lets a
 * ProfileBuilder make the file's bytes, puts them at the fixture's one path, opens them, changes
 * entries, and then compares answers, the entries read back or the bytes of the file. Because that
 * path is shared within a test, a new put replaces what earlier handles worked on. Later tests
 * damage the bytes before an open, or make host writes and flushes fail.
 */
#include <random>

#include "fixture.h"
#include "formats/kernel_status.h"
#include "host/environment.h"
#include "host/file.h"
#include "host/shared_segment.h"
#include "host/system_trace.h"
#include "probe/service.h"

namespace tellurin::testing {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;
using enum ProfileCode;

class ProfileEntries : public Sandbox {};

// Asks for the header on each call, so two calls around a change show whether the directory area
// grew.
uint32_t area_length(const Profile& profile) {
    return profile.read_header()->directory.length;
}

/// ABC of type 5, with enough instances to spread over two directory blocks.
ProfileBuilder with_family(PROFILE_LEVEL level, size_t instances = 17) {
    ProfileBuilder builder(level);
    builder.put_entry(5, "ABC", text_bytes("base"));
    // Each instance holds its own number as four digits, so entries_of shows which one moved
    // where. A directory block takes 15 instances, so the default 17 fill one and put two into the
    // next.
    for (size_t i = 1; i <= instances; ++i) builder.add_instance(5, "ABC", text_bytes(decimal(i, 4)));
    return builder;
}

TEST_F(ProfileEntries, AreStoredByteForByteInBothLayouts) {
    // In both layouts a slot starts with name and type, and before_stamp ends with the data's
    // offset 0x1600 and length 3 in little-endian order. The offset sits at byte 16 of the
    // 100-byte slot but at 12 of the 96-byte one, so the later positions shift too. The bytes from
    // the end of before_stamp up to length_at go unchecked.
    const struct {
        PROFILE_LEVEL level;
        size_t length;
        std::string before_stamp;
        size_t length_at;
        size_t description_at;
    } layouts[] = {
        {{3, 1, 0}, 100, "NEW     \x09\0\0\0\0\0\0\0\x00\x16\0\0\x03\0"s, 36, 38},
        {short_level, 96, "NEW     \x09\0\0\0\x00\x16\0\0\x03\0"s, 28, 32},
    };
    for (const auto& layout : layouts) {
        put(path, ProfileBuilder(layout.level).bytes());
        const auto profile = Profile::open(path, ProfileMode::SharedUpdate, LevelMatch::Equal, layout.level);
        const auto description = EntryDescription::padded("Described");
        // On success the reason is no error: an ordinary change answers 0x80, and one made with
        // unmarked answers 0.
        EXPECT_EQ(answer(profile->create_entry(9, "NEW", text_bytes("abc"), {&description})), Answer(0, 0x80));

        const std::string file = contents(path);
        const size_t at = file.find("NEW     ");
        // Slots follow a 32-byte block header, so a slot at 544 gives 544 % 512 - 32 = 0, and the
        // next 100-byte one at 644 gives 100, again a whole multiple.
        EXPECT_EQ((at % 512 - 32) % layout.length, 0u);
        EXPECT_EQ(file.substr(at, layout.before_stamp.size()), layout.before_stamp);
        EXPECT_EQ(file[at + layout.length_at], layout.length);
        EXPECT_EQ(file.substr(at + layout.description_at, 60), description.view());
        // The header block and ten directory blocks come first, 11 * 512 = 0x1600. The three bytes
        // are filled up to a full 512, and as substr runs to the end, nothing may follow them.
        EXPECT_EQ(file.substr(0x1600), padded_to("abc", 512));
        // After the flag byte come the directory area's offset 0x200 and length 0x1600. Their sum,
        // 0x1800, is the end of the file, so the area takes in the new data as well as the
        // directory blocks.
        EXPECT_EQ(file.substr(11, 9), "\x80\x00\x02\0\0\x00\x16\0\0"s);
        EXPECT_EQ(file.substr(122, 10), "\0\0\0\0\0\0\0\0\x01\0"s);
    }
}

TEST_F(ProfileEntries, InstancesAreNumberedWithoutGapsAndGoWithTheirBase) {
    const Profile profile = made(with_family(current_profile_level, 2));
    // Two instances exist, so the new one gets number 3. Deleting number 2 then moves it down to
    // 2, which is why reading 3 finds nothing afterwards.
    EXPECT_EQ(*profile.add_instance(5, "", text_bytes("0003")), 3);
    EXPECT_TRUE(profile.delete_instance(5, "ABC", 2));
    EXPECT_EQ(entries_of(profile, 5), (Entries{{"ABC", {"base", "0001", "0003"}}}));
    EXPECT_EQ(profile.read_instance(5, "ABC", 3, {}).code, Missing);
    EXPECT_EQ(profile.create_entry(5, "ABC", {}).code, Exists);
    EXPECT_EQ(profile.create_entry(5, "", {}).code, Exists) << "a blank name matches any";
    // Names are compared with their case, and the type is part of the key: ABC of type 5 is
    // neither abc nor an entry of type 6.
    EXPECT_EQ(profile.add_instance(5, "abc", {}).code, BaseMissing);
    EXPECT_EQ(profile.replace_entry(6, "ABC", {}).code, Missing);

    // Taken before the delete, since the new entry has to fit into the space that the family gives
    // up, without the area growing. Only one byte is written over base, which leaves Xase.
    const uint32_t length = area_length(profile);
    EXPECT_TRUE(profile.delete_entry(5, "ABC"));
    EXPECT_EQ(profile.read_instance(5, "ABC", 1, {}).code, Missing);
    EXPECT_TRUE(profile.create_entry(9, "NEW", text_bytes("X")));
    EXPECT_EQ(entries_of(profile, 9), (Entries{{"NEW", {"Xase"}}})) << "a reused area keeps its tail";
    EXPECT_EQ(area_length(profile), length);
}

TEST_F(ProfileEntries, TheHeaderTellsOfChangesButCannotRewindTheAllocator) {
    ProfileBuilder builder;
    // Leaves a gap of 512 bytes between the end of the built profile and link_lines, enough for
    // the data of one small entry. ONE fills it, and TWO is the first to reach the offset of
    // link_lines, which shows as 0xC0 in its answer and as 0x80 in the flags there.
    builder.header().link_lines.offset = static_cast<uint32_t>(builder.bytes().size() + 512);
    put(path, builder.bytes() + std::string(4096, 'L'));
    const Profile profile = opened();
    // A copy from before ONE exists. If write_header put back its directory length as it stands,
    // TWO would be given the area of ONE; the caller's workstation_features must still get
    // through.
    auto earlier = *profile.read_header();
    earlier.workstation_features = workstation_feature::lan;

    EXPECT_EQ(answer(profile.create_entry(5, "ONE", text_bytes("1"), {.unmarked = true})), Answer(0, 0));
    EXPECT_TRUE(profile.write_header(earlier));
    EXPECT_EQ(answer(profile.create_entry(5, "TWO", text_bytes("2"))), Answer(0, 0xC0));
    EXPECT_EQ(entries_of(profile, 5), (Entries{{"ONE", {"1   "}}, {"TWO", {"2   "}}}));
    EXPECT_EQ(profile.read_header()->workstation_features, workstation_feature::lan);
    EXPECT_EQ(profile.read_header()->link_lines.flags, 0x80);
    // The file keeps its size, as TWO takes its space from the 4096 bytes already there.
    EXPECT_EQ(contents(path).size(), builder.bytes().size() + 4096);
}

TEST_F(ProfileEntries, ListsAreCollatedAndLaidOutAsAsked) {
    // The names go in out of order and in mixed case: a plain byte comparison would put a behind M
    // and Z. M and H are hidden, so a list leaves them out unless 0x8000 is set.
    const Profile profile = made(ProfileBuilder()
                                     .put_entry(5, "Z", {}, {"last"})
                                     .put_entry(5, "a", {}, {"first"})
                                     .put_entry(5, "M", {}, {.hidden = true})
                                     .put_entry(6, "H", {}, {.hidden = true}));
    const auto text = [](const char* description) { return padded_to(description, 60); };
    // Reserved rows come first as blanks and are not counted. With 0x0200 a row is 8 bytes of key,
    // 4 blanks and 60 of description, 72 in all. Adding 0x0010 makes it key, tab, description and
    // a zero byte, 70 in all, and 0x0040 turns the tab into a zero byte. With 0x0001 the rows are
    // only counted, and where there is no row to show, even reserved rows yield no list.
    const struct {
        uint8_t type;
        uint16_t reserved_rows, flags, count;
        std::string rows;
    } cases[] = {
        {5, 0, 0, 2, "a       Z       "},
        {5, 1, 0x8000, 3, "        a       M       Z       "},
        {5, 0, 0x0010, 2, "a       \0Z       \0"s},
        {5, 0, 0x0200, 2, "a           " + text("first") + "Z           " + text("last")},
        {5, 0, 0x0210, 2, "a       \t" + text("first") + "\0Z       \t"s + text("last") + '\0'},
        {5, 0, 0x0250, 2, "a       \0"s + text("first") + "\0Z       \0"s + text("last") + '\0'},
        {5, 0, 0x8001, 3, "no list"},
        {6, 2, 0, 0, "no list"},
    };
    for (const auto& [type, reserved_rows, flags, expected_count, rows] : cases) {
        // Starts at a value that no case expects, so a request that leaves the count alone is
        // noticed.
        uint16_t count = 99;
        char* list = nullptr;
        // For a list, the instance member carries the number of reserved rows.
        request(profile, {.function = PROFILE_LIST,
                          .type = type,
                          .instance = reserved_rows,
                          .flags = flags,
                          .count = &count,
                          .list = &list});
        EXPECT_EQ(count, expected_count) << flags;
        EXPECT_EQ(take_list(list, rows.size()), rows) << flags;
    }
}

TEST_F(ProfileEntries, FaultyRequestsAreRefusedWithTheirReasons) {
    const Profile profile = made(with_family(current_profile_level, 0), ProfileMode::ExclusiveUpdate);
    // Opens although profile holds the file for exclusive update: that mode leaves room for
    // readers.
    const Profile reader = opened(ProfileMode::Read);
    std::string buffer(600, 'x');
    // The name member of a request points to writable text, so the constant path has to be copied.
    std::string file(path);
    uint16_t count = 0;
    // Where several things are wrong, the answer tells the order of the checks: an unknown
    // function with handle 0 gives 4 and not 10, and a read lacking both buffer and count
    // complains of the buffer, reason 16, before the count, 18. A read with room for nothing gives
    // 12, while a write of length 0 is accepted and leaves base as it was. Type 73 passes the type
    // check of a lock but not that of a read.
    const struct {
        ProfileHandle handle;
        PROFILE_REQUEST block;
        Answer expected;
    } cases[] = {
        {profile, {.function = 11}, {10, 0}},
        {ProfileHandle(0), {.function = 11}, {4, 0}},
        {profile, {.function = PROFILE_READ, .type = 73}, {17, 2}},
        {profile, {.function = PROFILE_READ, .type = 5}, {17, 16}},
        {profile, {.function = PROFILE_READ, .type = 5, .data = buffer.data()}, {17, 18}},
        {profile, {.function = PROFILE_READ, .type = 5, .data = buffer.data(), .count = &count}, {12, 0}},
        {profile, {.function = PROFILE_WRITE, .type = 5, .data = buffer.data()}, {0, 0}},
        {profile, {.function = PROFILE_LIST, .type = 5}, {0, 0}},
        {profile, {.function = PROFILE_LOCK, .type = 74}, {17, 2}},
        {profile, {.function = PROFILE_LOCK, .type = 73}, {17, 6}},
        {reader, {.function = PROFILE_DELETE, .type = 5}, {4, 0}},
        {reader, {.function = PROFILE_WRITE_HEADER, .data = buffer.data()}, {4, 0}},
        {reader, {.function = PROFILE_OPEN, .name = buffer.data()}, {17, 29}},
        {reader, {.function = PROFILE_OPEN, .name = file.data(), .flags = 0x0428}, {3, 0}},
    };
    for (const auto& each : cases) EXPECT_EQ(request(each.handle, each.block), each.expected) << &each - cases;

    uint16_t handle = profile.number();
    PROFILE_RETURN_CODE result{};
    // Goes to PROFSVC directly, since the helper request works on a copy and would lose what comes
    // back in the block. The service cuts the length from 600 to 512 and, as no name was given,
    // points name at text of its own with the name it found.
    PROFILE_REQUEST block{.function = PROFILE_WRITE,
                          .type = 5,
                          .length = 600,
                          .flags = PROFILE_ADD_INSTANCE,
                          .handle = &handle,
                          .data = buffer.data(),
                          .return_code = &result};
    PROFSVC(&block);
    EXPECT_EQ(block.length, 512);
    EXPECT_STREQ(block.name, "ABC     ");
    EXPECT_EQ(request(profile, {.function = PROFILE_LIST, .type = 6}), Answer(0, 0));
    EXPECT_STREQ(block.name, "ABC     ") << "another block's blank name is kept apart";

    // What a caller writes into the blank name that it was lent reaches no later request.
    PROFILE_REQUEST read{.function = PROFILE_READ,
                         .type = 5,
                         .length = 4,
                         .handle = &handle,
                         .data = buffer.data(),
                         .return_code = &result,
                         .count = &count};
    PROFSVC(&read);
    ASSERT_STREQ(read.name, "        ");
    std::memcpy(read.name, "XYZ", 3);
    // Wiped, so that base can only come from the request that follows.
    buffer.assign(600, 'x');
    EXPECT_EQ(
        request(profile, {.function = PROFILE_READ, .type = 5, .length = 4, .data = buffer.data(), .count = &count}),
        Answer(0, 0));
    EXPECT_EQ(buffer.substr(0, 4), "base");
    // The block still points at the lent name, now overwritten. The service has to know that
    // pointer again and take it as blank, or it would look for XYZ and find nothing.
    std::memcpy(read.name, "XYZ", 3);
    PROFSVC(&read);
    EXPECT_EQ(result.code, 0) << "not even through the same block";
    EXPECT_STREQ(read.name, "        ");
}

TEST_F(ProfileEntries, AnOpenChecksTheFileAndItsLevel) {
    EXPECT_EQ(try_open().code, FileMissing);
    // The reason beside code 20 is the host's own error, 3 for a path that does not exist.
    EXPECT_EQ(answer(try_open(ProfileMode::Read, R"(C:\NONE\A.CFG)")), Answer(20, 3));
    put(path, ProfileBuilder(short_level).bytes());
    {
        const auto holder = host::File::open(path, {.sharing = host::Sharing::DenyWrite});
        EXPECT_EQ(try_open().code, FileInUse);
    }
    // The file is at 1.4.0. Bit 2 accepts a file below the given level, 4 one above it and 8 one
    // equal to it, so 10 with 2.0.0 opens and 12 does not. Bits 2 and 4 together are refused even
    // where one of the bits would fit, as 6 with 2.0.0 and 14 with the file's own level show.
    const struct {
        int bits;
        PROFILE_LEVEL given;
        ProfileCode expected;
    } cases[] = {
        {2, {2, 0, 0}, Ok},           {10, {2, 0, 0}, Ok},        {12, {2, 0, 0}, WrongLevel},
        {4, {1, 3, 9}, Ok},           {12, short_level, Ok},      {8, {1, 4, 1}, WrongLevel},
        {0, short_level, WrongLevel}, {6, {2, 0, 0}, WrongLevel}, {14, short_level, WrongLevel},
    };
    for (const auto& [bits, given, expected] : cases) {
        const auto profile = Profile::open(path, ProfileMode::ExclusiveUpdate, static_cast<LevelMatch>(bits), given);
        EXPECT_EQ(profile.code, expected) << bits;
        // A refusal for the level still hands over the profile, so a caller can see which level it
        // met.
        EXPECT_TRUE(profile->level() == short_level);
    }
}

TEST_F(ProfileEntries, DamageIsRefusedAtOpen) {
    const std::string sound = with_family(current_profile_level).bytes();
    // The chain of directory blocks starts at 512. Bytes 4 to 7 of a block give the offset of the
    // next one, and its first slot follows at 32.
    constexpr size_t first_block = 512, first_entry = first_block + 32, ninth_block = 9 * 512, tenth_block = 10 * 512;
    // The extent at 32 becomes offset 0xFFFFFF00 with length 0x200. In 32 bits their sum wraps to
    // 0x100, so a check that adds them in that width would let it pass. The tenth block is made to
    // point back at the first, and the ninth to end the chain one block early.
    const struct {
        const char* damage;
        size_t offset;
        std::string bytes;
    } cases[] = {
        {"signature", 7, "CFX"},
        {"area beyond the file", 19, "\x7F"},
        {"extent beyond the file", 32, "\0\xFF\xFF\xFF\0\x02\0\0"s},
        {"looped chain", tenth_block + 4, "\0\x02\0\0"s},
        {"nine blocks", ninth_block + 4, "\0\0\0\0"s},
        {"own offset", first_block + 8, "\x01"},
        {"entry count", first_block + 17, "\xFF"},
        {"entry length", first_block + 18, "\x63"},
        {"entry type", first_entry + 8, "\x49"},
        {"data in the header", first_entry + 16, "\0\0\0\0"s},
        {"data in a directory block", first_entry + 16, "\0\x04\0\0"s},
        {"data in another's area", first_entry + 16, "\x01"},
    };
    for (const auto& [damage, offset, bytes] : cases) {
        // Works on a copy, so that each refusal is owed to one change alone.
        put(path, std::string(sound).replace(offset, bytes.size(), bytes));
        EXPECT_EQ(try_open().code, NotAProfile) << damage;
    }
    put(path, sound.substr(0, 512));
    EXPECT_EQ(try_open().code, NotAProfile);
}

TEST_F(ProfileEntries, WhatOpensDespiteRandomDamageStaysSound) {
    // The fixed seed gives the same 300 files on every run, so the round number in a failure can
    // be looked at again.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string file = with_family(both_layouts[round % 2], 4).bytes();
        const size_t block = 512 * (random() % 3);
        // Hits the header block or one of the first two directory blocks. Half of the values are
        // arbitrary and half lie from 0 to 5, which are more likely to pass for a type, count or
        // flag and so get beyond the open.
        file[block + random() % 170] = static_cast<char>(random() % 2 ? random() : random() % 6);
        put(path, file);
        auto profile = try_open();
        // A refusal is a right answer here. A profile that does open may turn down the changes
        // below, but after closing it must show a new handle the same entries as before.
        if (!profile) continue;
        ignore_failure(profile->delete_instance(5, "", 1));
        ignore_failure(profile->create_entry(5, "NEW", ByteBuffer(600, 'n')));
        const Entries entries = entries_of(*profile, 5);
        EXPECT_TRUE(profile->close());
        EXPECT_EQ(entries_of(opened(), 5), entries) << round;
    }
}

TEST_F(ProfileEntries, LimitsAreMetWithAnErrorAndWithoutAWrite) {
    ProfileBuilder builder = with_family(short_level, 255);
    // Of 381 directory blocks, 255 instances take 255 / 15 = 17. The other 364 hold five 96-byte
    // slots each, 1820 in all, and ABC has one of them, so 1819 further entries leave no slot.
    const size_t free_base_slots = (381 - 255 / 15) * 5 - 1;
    for (size_t i = 0; i < free_base_slots; ++i) builder.put_entry(6 + i % 60, decimal(i, 4), {});
    const Profile profile = made(builder);
    const std::string before = contents(path);
    EXPECT_EQ(profile.add_instance(5, "ABC", {}).code, NoRoom);
    const auto status = profile.create_entry(5, "MORE", {});
    EXPECT_EQ(answer(status), Answer(20, 8));
    EXPECT_EQ(status.system_code, 8);
    EXPECT_TRUE(contents(path) == before);
}

/// Stops the change at each of its writes, and expects the entries of before or after, which then stay usable.
void expect_all_or_nothing(host::Fault fault, const ProfileBuilder& builder,
                           const std::function<ProfileStatus(const Profile&)>& change) {
    // A first run without a fault yields the two states that an interrupted one may leave. The
    // handle in witness must see what the file holds, even when another handle was cut off while
    // writing.
    Profile witness = made(builder);
    const Entries before = entries_of(witness, 5);
    ASSERT_TRUE(change(witness));
    const Entries after = entries_of(witness, 5);

    const auto check = [&] {
        Entries found = entries_of(witness, 5);
        EXPECT_THAT(found, ::testing::AnyOf(before, after));
        // A finished deletion of ABC leaves nothing to add an instance to, so ABC is created anew;
        // where it is still there, the create fails and is ignored. In either case the profile
        // must take one more instance, and a reader that opens it must find just that.
        if (!found.contains("ABC")) found["ABC"] = {"anew"};
        ignore_failure(witness.create_entry(5, "ABC", text_bytes("anew")));
        EXPECT_TRUE(witness.add_instance(5, "ABC", text_bytes("more")));
        found["ABC"].emplace_back("more");
        EXPECT_EQ(entries_of(opened(ProfileMode::Read), 5), found);
    };
    // A killed writer works through a handle of its own, while a write that fails once is met by
    // witness itself, which must go on working.
    const auto job = [&] { ignore_failure(fault == host::Fault::Kill ? change(opened()) : change(witness)); };
    sweep_faults(
        fault, [&] { witness = made(builder); }, job, check, host::FileOperation::Write);
}

void expect_all_or_nothing(host::Fault fault) {
    for (const PROFILE_LEVEL level : both_layouts) {
        const auto family = with_family(level);
        // Removing number 2 renumbers the 15 instances behind it, which lie in two directory
        // blocks.
        expect_all_or_nothing(fault, family, [](const Profile& p) { return p.delete_instance(5, "ABC", 2); });
        expect_all_or_nothing(fault, family, [](const Profile& p) { return p.delete_entry(5, "ABC"); });
        expect_all_or_nothing(fault, family,
                              [](const Profile& p) { return p.add_instance(5, "ABC", text_bytes("0018")); });

        ProfileBuilder without_free_slots = family;
        // With ABC this makes 40 base entries, which fill ten blocks of four 100-byte slots or
        // eight of five 96-byte ones, so NEW finds no free slot in a block already in use.
        for (int i = 1; i < 40; ++i) without_free_slots.put_entry(6, decimal(i, 2), {});
        expect_all_or_nothing(fault, without_free_slots,
                              [](const Profile& p) { return p.create_entry(5, "NEW", text_bytes("1")); });
    }
}

TEST_F(ProfileEntries, AKilledWriterLeavesTheEntriesOfBeforeOrAfter) {
    expect_all_or_nothing(host::Fault::Kill);
}

TEST_F(ProfileEntries, AFailedWriteLeavesTheEntriesOfBeforeOrAfter) {
    expect_all_or_nothing(host::Fault::FailOnce);
}

TEST_F(ProfileEntries, AFailedFlushIsAFailedClose) {
    Profile profile = made();
    EXPECT_TRUE(profile.create_entry(5, "ONE", {}));
    // Planned after the create, so that the fault meets the flush done by close.
    host::plan_fault({{host::Fault::FailOnce, 1, host::FileOperation::Flush}});
    EXPECT_EQ(profile.close().code, SystemFailure);
    // The exclusive open shows that the failed close has let go of the file all the same.
    EXPECT_TRUE(try_open(ProfileMode::ExclusiveUpdate));
}

TEST_F(ProfileEntries, RequestsAreTracedAndHostFailuresReportedToARunningKernel) {
    host::set_variable("TELLURIN_SYSTEM_TRACE", "7, 240");
    // The path is given in lower case and expected in upper case in the trace, so the name is
    // folded before it is traced.
    const auto fail = [] { EXPECT_EQ(try_open(ProfileMode::Read, R"(c:\none\a.cfg)").code, SystemFailure); };
    fail();
    EXPECT_THAT(contents(host::system_trace_log), HasSubstr(R"(code 20 name C:\NONE\A.CFG)"));
    EXPECT_EQ(contents(service::error_log), "");

    // Without this segment a host failure is only traced. Once it exists, the same failure also
    // reaches the error log, under the name entered for ProfileServices, so the segment has to
    // stay alive until the second call.
    const auto segment =
        host::SharedSegment::create(KERNEL_STATUS_SEGMENT::segment_name, sizeof(KERNEL_STATUS_SEGMENT));
    segment->as<KERNEL_STATUS_SEGMENT>().name_of(KernelComponent::ProfileServices).assign("PROFILES");
    fail();
    EXPECT_THAT(contents(service::error_log), HasSubstr("PROFILES"));
}

}  // namespace
}  // namespace tellurin::testing
