/*
 * Checks what a profile does when several opens, threads and processes use it at once, from open
 * modes and limits to locks and racing updates. A second lock owner is a thread run by
 * as_another_owner(). A second process is a Fork, which gives back one number, or a Peer, which
 * keeps its opens and locks between requests. The random test plays numbers as Move requests in
 * either process and compares the codes with those of Model. A child works on copies of the test's
 * variables, so its effects show through the profile or the returned number.
 */
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <list>
#include <map>
#include <random>

#include "fixture.h"
#include "host/drives.h"
#include "host/files.h"

namespace tellurin::testing {
namespace {

using namespace std::chrono_literals;
using enum ProfileCode;

class SharedProfile : public Sandbox {};

/// A second process that does what it is asked, one thing at a time.
class Peer {
public:
    // The socket pair has to exist before the process starts, because the child gets its end by
    // inheritance. What serve changes stays in the child and lasts, so a profile opened for one
    // word is still open for the next.
    explicit Peer(const std::function<int(int)>& serve) {
        socketpair(AF_UNIX, SOCK_STREAM, 0, ends_);
        process_.emplace([&] {
            for (int word = 0; read(ends_[1], &word, sizeof word) == sizeof word;) {
                word = serve(word);
                if (write(ends_[1], &word, sizeof word) != sizeof word) break;
            }
            return 1;
        });
        // The child now has the one remaining copy of its end. If it dies while ask() is waiting,
        // the read returns 0 bytes and ask() gives -1 instead of blocking for good.
        close(ends_[1]);
    }
    ~Peer() { close(ends_[0]); }

    int ask(int word = 0) const {
        const bool answered =
            write(ends_[0], &word, sizeof word) == sizeof word && read(ends_[0], &word, sizeof word) == sizeof word;
        return answered ? word : -1;
    }
    void kill() { process_->kill(); }

private:
    int ends_[2];
    std::optional<Fork> process_;
};

/// Locks belong to threads, so another thread is another owner.
template <class Action>
auto as_another_owner(Action action) {
    // The explicit policy forces a new thread; the default one may run the action in the caller's
    // thread, and so as the same owner. get() keeps the steps of a test in order.
    return std::async(std::launch::async, action).get();
}

constexpr uint8_t entry_type = 5;
constexpr uint8_t record_type = 62;

// The record is 200 bytes of B with a key of one byte, so its key is B wherever in the record the
// key lies.
ProfileBuilder with_entry_and_record(PROFILE_LEVEL level = current_profile_level) {
    ProfileBuilder builder(level);
    builder.put_entry(entry_type, "ABC", text_bytes("base"));
    builder.add_record_set(record_type, {.record_length = 200, .key_length = 1});
    builder.put_record(record_type, ByteBuffer(200, 'B'));
    return builder;
}

TEST_F(SharedProfile, ModesFollowThoseWhoHaveItOpenNow) {
    const Profile reader = made(ProfileBuilder(), ProfileMode::Read);
    EXPECT_EQ(opened(ProfileMode::Read, R"(c:\.\a.cfg)").number(), reader.number());
    EXPECT_TRUE(reader.read_header()) << "one of two opens is left";
    {
        const Profile shared = opened();
        EXPECT_EQ(Fork([] { return to_number(try_open().code); }).wait(), 0);
        EXPECT_EQ(Fork([] { return to_number(try_open(ProfileMode::ExclusiveUpdate).code); }).wait(), 3);
        // The child has a copy of the object and its number but has not opened the profile itself,
        // so it gets 4.
        EXPECT_EQ(Fork([&] { return to_number(shared.read_header().code); }).wait(), 4);
    }
    {
        const Profile exclusive = opened(ProfileMode::ExclusiveUpdate);
        EXPECT_EQ(try_open().code, ModeConflict);
    }
    EXPECT_TRUE(try_open());
}

TEST_F(SharedProfile, TwentyProfilesAndTwentyProcessesAreTheLimit) {
    std::vector<Profile> profiles;
    for (int i = 0; i <= 20; ++i) put(concat(i, ".CFG"), ProfileBuilder().bytes());
    for (int i = 0; i < 20; ++i) profiles.push_back(opened(ProfileMode::Read, concat(i, ".CFG")));
    EXPECT_EQ(try_open(ProfileMode::Read, "20.CFG").code, TableFull);

    const auto visit = [] { return Fork([] { return to_number(try_open(ProfileMode::Read, "0.CFG").code); }).wait(); };
    // This process is the first of the twenty, so nineteen visits succeed. Each child has ended
    // before the next one starts and still counts, which gives the twentieth visit 11. Closing the
    // profiles here clears the count.
    for (int process = 2; process <= 20; ++process) EXPECT_EQ(visit(), 0);
    EXPECT_EQ(visit(), 11);
    profiles.clear();
    EXPECT_EQ(visit(), 0);
}

TEST_F(SharedProfile, LocksConflictByTypeAndName) {
    Profile profile = made();
    // wanted is asked for while held is locked, by the holder's thread and then by another. In the
    // row for type 6 the holder may add B to its A, but another owner waits in vain even for B. An
    // empty name conflicts with a named lock of the same holder too.
    const struct {
        uint8_t type;
        const char *held, *wanted;
        ProfileCode for_holder, for_another;
    } cases[] = {
        {5, "A", "A", LockAlreadyHeld, LockTimedOut},
        {6, "A", "B", Ok, LockTimedOut},
        {7, "A", "", LockTimedOut, LockTimedOut},
        {8, "", "A", LockTimedOut, LockTimedOut},
        {62, "A", "AB", LockAlreadyHeld, LockTimedOut},
        {52, "ABCDEFGH01", "ABCDEFGH02", Ok, LockTimedOut},
        // Only a name that is blank in every character locks the whole type, but one that starts with eight blanks
        // waits for the named locks.
        {64, " A", "B", Ok, LockTimedOut},
        {9, "        X", "A", Ok, LockTimedOut},
        {10, "          X", "A", Ok, LockTimedOut},
        {52, "A", "        X", LockTimedOut, LockTimedOut},
    };
    // Nothing is unlocked between the rows, so the second row for type 52 finds ABCDEFGH01 and
    // ABCDEFGH02 still held besides its own A.
    for (const auto& each : cases) {
        EXPECT_TRUE(profile.lock(each.type, each.held));
        EXPECT_EQ(profile.lock(each.type, each.wanted).code, each.for_holder) << int{each.type};
        EXPECT_EQ(as_another_owner([&] { return profile.lock(each.type, each.wanted, 1ms).code; }), each.for_another);
        EXPECT_EQ(as_another_owner([&] { return profile.unlock(each.type, each.held).code; }), LockNotHeld);
    }
    std::string unpadded_name = "A";
    EXPECT_EQ(request(profile, {.function = PROFILE_UNLOCK, .type = 5, .name = unpadded_name.data()}), Answer(0, 0));
    EXPECT_EQ(profile.unlock(5, "A").code, LockNotHeld);
    // Closing with locks held still closes and drops them. Type 7, locked in the third row, can be
    // locked again after a new open.
    EXPECT_EQ(profile.close().code, ClosedWithLocks);
    EXPECT_TRUE(opened().lock(7));
}

// With ABC or B itself locked by someone else, a read or write gets 22 and a delete 23. In the row
// with XYZ the lock is on another name, so deleting ABC goes through, and 0x80 in the second
// number gives notice of the lock.
TEST_F(SharedProfile, AnothersLockWarnsOrRefuses) {
    using Action = std::function<Answer(const Profile&)>;
    const Action read = [](auto& p) { return answer(p.read_instance(entry_type, "ABC", 0, {})); };
    const Action write = [](auto& p) { return answer(p.replace_entry(entry_type, "ABC", {})); };
    const Action write_unnamed = [](auto& p) { return answer(p.replace_entry(entry_type, "", {})); };
    const Action remove = [](auto& p) { return answer(p.delete_entry(entry_type, "ABC")); };
    const Action write_header = [](auto& p) { return answer(p.write_header(*p.read_header())); };
    const Action read_record = [](auto& p) { return answer(p.read_record(record_type, "B", {})); };
    const Action write_record = [](auto& p) { return answer(p.replace_record(record_type, "B", {})); };
    const Action create_blank_record = [](auto& p) { return answer(p.create_record(record_type, " ", {})); };
    const Action remove_record = [](auto& p) { return answer(p.delete_record(record_type, "B")); };
    const Action list_records = [](auto& p) { return answer(p.list_records(record_type)); };
    const struct {
        uint8_t type;
        const char* name;
        Action action;
        Answer expected;
    } cases[] = {
        {entry_type, "ABC", read, {22, 0}},
        {entry_type, "ABC", write, {22, 0x80}},
        {entry_type, "ABC", remove, {23, 0}},
        {entry_type, "XYZ", remove, {0, 0x80}},
        {entry_type, "", write, {0, 0x80}},
        {entry_type, "", write_unnamed, {23, 0}},
        {entry_type, "        X", write_unnamed, {22, 0x80}},
        {0, "", write_header, {22, 0}},
        {0, "", read_record, {0, 0}},
        {record_type, "B", read_record, {22, 0}},
        {record_type, "B", write_record, {22, 0x80}},
        {record_type, "B", remove_record, {23, 0}},
        {record_type, "", list_records, {22, 0}},
        {record_type, "", read_record, {0, 0}},
        {record_type, "", write_record, {5, 23}},
        {record_type, " A", create_blank_record, {22, 0x80}},
    };
    for (const auto& each : cases) {
        const Profile profile = made(with_entry_and_record());
        // The thread that takes the lock has ended before the action runs, and the lock stays. A
        // new profile for each row keeps locks and deletions from reaching the next.
        EXPECT_TRUE(as_another_owner([&] { return profile.lock(each.type, each.name); }));
        EXPECT_EQ(each.action(profile), each.expected) << &each - cases;
    }

    const Profile profile = made(with_entry_and_record());
    EXPECT_TRUE(profile.lock(record_type, "B"));
    EXPECT_EQ(remove_record(profile), Answer(23, 0)) << "not even by the lock's owner";
}

TEST_F(SharedProfile, AWaiterGetsTheLockWhenItIsReleasedOrHandedOver) {
    const Profile profile = made();
    for (const uint8_t held : {entry_type, uint8_t{PROFILE_TYPE_WHOLE}}) {
        EXPECT_TRUE(profile.lock(held));
        auto waiter = std::async(std::launch::async,
                                 [&] { return profile.lock(entry_type, "", 60s) && profile.unlock(entry_type); });
        EXPECT_EQ(waiter.wait_for(30ms), std::future_status::timeout);
        EXPECT_TRUE(profile.unlock(entry_type)) << "any unlock releases the whole profile";
        EXPECT_TRUE(waiter.get());
    }

    const LOCK_TRANSFER_BLOCK to_us{.new_process = host::process_id(), .new_thread = host::thread_id()};
    // The receiver of the lock sends this request, not its holder. With nobody holding the lock it
    // answers 19; once another thread has taken it, the same request succeeds, and the unlock
    // below proves the new ownership.
    const PROFILE_REQUEST transfer{.function = PROFILE_LOCK, .type = entry_type, .transfer = &to_us};
    EXPECT_EQ(request(profile, transfer), Answer(19, 0));
    EXPECT_TRUE(as_another_owner([&] { return profile.lock(entry_type); }));
    EXPECT_EQ(request(profile, transfer), Answer(0, 0));
    EXPECT_TRUE(profile.unlock(entry_type));
}

TEST_F(SharedProfile, AKilledHolderBlocksNobodyAfterTheLastClose) {
    put(path, with_entry_and_record().bytes());
    ASSERT_EQ(link(host::native_path(path)->c_str(), host::native_path("B.CFG")->c_str()), 0);
    Profile theirs;
    // Assigning to theirs keeps the profile open in the child after the answer, while the parent's
    // theirs stays closed. ask() returns after the lock is taken, so the checks below do not race
    // with it.
    Peer holder([&](int) { return to_number((theirs = opened()).lock(PROFILE_TYPE_WHOLE).code); });
    ASSERT_EQ(holder.ask(), 0);

    Profile profile = opened(ProfileMode::SharedUpdate, "B.CFG");
    EXPECT_EQ(profile.read_header().code, Locked);
    EXPECT_EQ(answer(profile.read_record(record_type, "B", {})), Answer(4, 23));
    EXPECT_EQ(profile.lock(entry_type).code, LockTimedOut);
    EXPECT_EQ(profile.unlock(PROFILE_TYPE_WHOLE).code, LockNotHeld);

    holder.kill();
    // The holder's death releases nothing while this process has the profile open. The close that
    // follows is the last one, and after it an exclusive open and a deletion succeed.
    EXPECT_EQ(profile.read_header().code, Locked);
    EXPECT_EQ(profile.close().code, Ok);
    EXPECT_TRUE(opened(ProfileMode::ExclusiveUpdate).delete_entry(entry_type, "ABC"));
}

/// A request that a number stands for, so that it can be handed to another process.
struct Move {
    // Splits the number into 11 kinds, 12 names from A to L and 4 instances, 132 being 11 times
    // 12. For example 1000 gives kind 10, name G (90 % 12 is 6), instance 3 (7 % 4) and value
    // 1000. The value is at most 9972 and so fits four digits.
    explicit Move(int number)
        : kind(number % 11),
          name(1, static_cast<char>('A' + number / 11 % 12)),
          instance(static_cast<uint16_t>(number / 132 % 4)),
          value(decimal(number % 9973, 4)) {}

    int play(Profile& profile) const {
        const ByteView data = text_bytes(value);
        const std::string record = std::string(17, ' ') + value;
        switch (kind) {
        case 0: return to_number(profile.create_entry(entry_type, name, data).code);
        case 1:
        case 2:
        case 3: return to_number(profile.add_instance(entry_type, name, data).code);
        case 4: return to_number(profile.replace_instance(entry_type, name, instance, data).code);
        case 5: return to_number(profile.delete_instance(entry_type, name, instance).code);
        case 6:
        case 7: return to_number(profile.create_record(record_type, name, text_bytes(record)).code);
        case 8: return to_number(profile.replace_record(record_type, name, text_bytes(record)).code);
        case 9: return to_number(profile.delete_record(record_type, name).code);
        default: return to_number(profile.read_instance(entry_type, name, instance, {}).code);
        }
    }

    int kind;
    std::string name;
    uint16_t instance;
    std::string value;
};

struct Model {
    int play(const Move& move) { return move.kind >= 6 && move.kind <= 9 ? on_records(move) : on_entries(move); }

    int on_entries(const Move& move) {
        const auto found = entries.find(move.name);
        if (move.kind == 0) return entries.emplace(move.name, std::vector{move.value}).second ? 0 : 8;
        if (found == entries.end()) return move.kind <= 3 ? 9 : 5;
        auto& members = found->second;
        if (move.kind <= 3) members.push_back(move.value);
        if (move.kind > 3 && move.instance >= members.size()) return 5;
        if (move.kind == 4) members[move.instance] = move.value;
        // Deleting instance 1 of {a, b, c} leaves {a, c}, but deleting instance 0 takes the whole
        // entry away. That step comes last because members refers into the element it erases.
        if (move.kind == 5 && move.instance != 0) members.erase(members.begin() + move.instance);
        if (move.kind == 5 && move.instance == 0) entries.erase(found);
        return 0;
    }

    int on_records(const Move& move) {
        if (move.kind <= 7) return records.emplace(move.name, move.value).second ? 0 : 3;
        // The erase doubles as the test whether the record exists. A replacement then puts the
        // name back with its new value, and a deletion leaves it gone.
        if (!records.erase(move.name)) return 2;
        if (move.kind == 8) records[move.name] = move.value;
        return 0;
    }

    void expect_in(const Profile& profile) const {
        std::map<std::string, std::string> stored;
        for (const auto& row : *profile.list_records(record_type)) {
            stored[row.key] = profile.read_record<Text<21>>(record_type, row.key)->view().substr(17);
        }
        EXPECT_EQ(stored, records);
        EXPECT_EQ(entries_of(profile, entry_type), entries);
    }

    Entries entries;
    std::map<std::string, std::string> records;
};

TEST_F(SharedProfile, RandomRequestsOfTwoProcessesMatchAModel) {
    std::mt19937 random(11);
    for (const PROFILE_LEVEL level : both_layouts) {
        put(path, ProfileBuilder(level).add_record_set(record_type, {.record_length = 200, .key_length = 1}).bytes());
        Profile profile;
        // Both processes run this lambda, each on its own copy of profile. The peer is forked
        // before the first move, so each opens the profile for itself at its first turn.
        const auto play = [&](int number) {
            if (!profile.is_open()) profile = opened();
            return Move(number).play(profile);
        };
        Peer peer(play);
        Model model;
        for (int i = 1; i <= 900 && !HasFailure(); ++i) {
            const int number = static_cast<int>(random() % 1000000);
            // Turns change in runs of four: moves 1 to 3 are played here, 4 to 7 by the peer, 8 to
            // 11 here again. The loop ends at the first failure, since later ones could merely
            // follow from it.
            EXPECT_EQ(i / 4 % 2 ? peer.ask(number) : play(number), model.play(Move(number))) << i;
            if (i % 100 == 0) model.expect_in(profile);
        }
        peer.kill();
        EXPECT_TRUE(profile.close());
        model.expect_in(opened());
    }
}

TEST_F(SharedProfile, WritersThatRaceLoseNothing) {
    const Profile profile = made(with_entry_and_record());
    std::list<Fork> writers;
    for (const char* value : {"1111", "2222", "3333"}) {
        writers.emplace_back([value] {
            const Profile own = opened();
            for (int i = 0; i < 50; ++i) ignore_failure(own.add_instance(entry_type, "ABC", text_bytes(value)));
            return 0;
        });
    }
    for (Fork& writer : writers) EXPECT_EQ(writer.wait(), 0);
    const auto members = entries_of(profile, entry_type)["ABC"];
    for (const char* value : {"1111", "2222", "3333"}) EXPECT_EQ(std::count(members.begin(), members.end(), value), 50);
}

}  // namespace
}  // namespace tellurin::testing
