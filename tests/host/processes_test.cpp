/*
 * Tests named objects, locks and programs across real process boundaries. Where the order of
 * events matters, a forked child first sets up what it holds, then writes its process id to READY
 * and waits; the parent looks, kills or signals only once it has seen that file. Other results
 * come back through sandbox files, shared memory, exit statuses or captured output. Parent and
 * children share the sandbox, so a test that waits for READY twice has to delete it in between.
 */
#include <algorithm>
#include <csignal>
#include <thread>

#include "base/text.h"
#include "host/drives.h"
#include "host/exit_list.h"
#include "host/files.h"
#include "host/module.h"
#include "host/queue.h"
#include "host/semaphore.h"
#include "support/sandbox.h"

namespace tellurin::host {
namespace {

using namespace std::literals;
using namespace tellurin::testing;

using NamedObjects = Sandbox;
using Programs = Sandbox;

/// For a `Fork` that holds something until it is killed.
int stay_ready() {
    // Call this last, when everything to be held is in place, because the parent acts as soon as
    // it sees the file. The predicate below is never true, which keeps the caller's locals in
    // scope meanwhile.
    put("READY", concat(process_id()));
    return eventually([] { return false; });
}

// Asks for content, not mere existence, so that a file still empty is not taken for a process id.
bool becomes_ready() {
    return eventually([] { return !contents("READY").empty(); });
}

TEST_F(NamedObjects, VanishWithAKilledHolder) {
    Fork holder([] {
        const auto segment = SharedSegment::create(R"(\SHAREMEM\S)", 4, [](ByteSpan bytes) { bytes[0] = 7; });
        const auto event = NamedEvent::create(R"(\SEM\E)");
        const auto lock = hold_lock(R"(\SEM\L)");
        const auto queue = Queue::create(R"(\QUEUES\Q)");
        return stay_ready();
    });
    ASSERT_TRUE(becomes_ready());
    const auto holder_id = static_cast<ProcessId>(parse_decimal(contents("READY")).value());
    EXPECT_TRUE(is_alive(holder_id));
    // The lower-case name finds the segment created in upper case, and the 7 from the child's
    // initializer shows that both processes see the same memory.
    EXPECT_EQ(SharedSegment::open(R"(\sharemem\s)")->bytes()[0], 7);
    EXPECT_EQ(code_of(SharedSegment::create(R"(\SHAREMEM\S)", 4)), 183);
    EXPECT_EQ(code_of(Queue::create(R"(\QUEUES\Q)")), 183);
    // Queue and lock are opened while the holder lives, so that the checks after the kill also
    // cover handles that outlast it.
    auto queue = Queue::open(R"(\QUEUES\Q)").value();
    EXPECT_TRUE(queue.send(1));
    auto lock = NamedLock::open(R"(\SEM\L)").value();
    EXPECT_TRUE(lock.acquire(20ms).failed_with(Error::Timeout));
    EXPECT_TRUE(File::open_native(root() + "/.run/processes")->info()->owner_only);

    // The child dies inside stay_ready, so none of its four objects is destroyed in the normal
    // way. Even so, the lock must be free without a wait, the names must be gone, and a new
    // segment must start with 0 where the 7 was.
    holder.kill();
    EXPECT_FALSE(is_alive(holder_id));
    EXPECT_TRUE(lock.acquire(0ms));
    EXPECT_TRUE(NamedEvent::open(R"(\SEM\E)").failed_with(Error::ObjectNotFound));
    EXPECT_TRUE(SharedSegment::open(R"(\SHAREMEM\S)").failed_with(Error::ObjectNotFound));
    EXPECT_EQ(SharedSegment::create(R"(\SHAREMEM\S)", 4)->bytes()[0], 0);
    EXPECT_EQ(code_of(queue.send(2)), 343);

    // The next owner gets neither the old messages nor the old senders.
    auto successor = Queue::create(R"(\QUEUES\Q)").value();
    // The old handle stays tied to the dead owner, even though a living queue now has the same
    // name.
    EXPECT_FALSE(queue.owner_is_alive());
    EXPECT_TRUE(successor.receive(0ms).failed_with(Error::Timeout));
}

TEST_F(NamedObjects, VanishWhenTheirLastHolderLetsGoAndComeBackCleared) {
    for (const size_t size : {size_t{4}, size_t{256} * 1024}) {
        {
            // The inner block makes this the only holder and ends it before the name is looked up
            // again. The fill leaves no byte zero, so any old content would lower the count of
            // zeros below `size`.
            const auto segment = SharedSegment::create("cleared", size).value();
            std::fill(segment.bytes().begin(), segment.bytes().end(), uint8_t{0xA5});
            EXPECT_EQ(code_of(SharedSegment::create("cleared", size)), 183);
        }
        EXPECT_TRUE(SharedSegment::open("cleared").failed_with(Error::ObjectNotFound)) << size;
        const auto again = SharedSegment::create("cleared", size).value();
        EXPECT_EQ(std::count(again.bytes().begin(), again.bytes().end(), 0), size);
    }
}

TEST_F(NamedObjects, ALockExcludesProcessesAndThreads) {
    constexpr int rounds = 300;
    const auto counter = SharedSegment::create("counter", sizeof(int)).value();
    const auto count_with = [&counter](NamedLock& lock) {
        // The lock is taken twice, and the second time without a wait, since its holder may nest
        // it. The first release must therefore leave it held: if it let go, the yield between read
        // and write would invite another counter in and lose increments.
        for (int i = 0; i < rounds && lock.acquire() && lock.acquire(0ms); ++i) {
            const int before = counter.as<volatile int>();
            lock.release();
            std::this_thread::yield();
            counter.as<volatile int>() = before + 1;
            lock.release();
        }
        return 0;
    };
    // The fork comes before the thread starts, while this test has added no second thread. The
    // child opens a lock of its own, whereas the two threads below share one object, so exclusion
    // has to work per thread as well as per process.
    Fork other([&] { return count_with(*std::make_unique<NamedLock>(NamedLock::open("lock").value())); });
    auto lock = NamedLock::open("lock").value();
    std::thread thread([&] { count_with(lock); });
    count_with(lock);
    thread.join();
    other.wait();
    // Three counters of 300 rounds give 900. A lost update or a failed acquire, which ends a loop
    // early, makes it less.
    EXPECT_EQ(counter.as<int>(), 3 * rounds);
}

TEST_F(NamedObjects, ASharedMutexTellsThatItsOwnerDied) {
    const auto initialize = [](ByteSpan bytes) { reinterpret_cast<SharedMutex*>(bytes.data())->initialize(); };
    const auto segment = SharedSegment::create("mutex", sizeof(SharedMutex), initialize).value();
    auto& mutex = segment.as<SharedMutex>();
    // If the lock fails, the child returns without writing READY, and the parent stops at the
    // assertion.
    Fork owner([&] { return mutex.lock() ? stay_ready() : 1; });
    ASSERT_TRUE(becomes_ready());
    owner.kill();
    // False here means that the previous owner died, not that the mutex was refused: the caller
    // holds it and must unlock it. The next lock then reports true again.
    EXPECT_FALSE(mutex.lock());
    mutex.unlock();
    EXPECT_TRUE(mutex.lock());
    mutex.unlock();
}

TEST_F(NamedObjects, AnEventAndAQueueReachAnotherProcess) {
    constexpr uint16_t messages = 50;
    const ByteBuffer data(50'000, 'd');  // enough to go round the queue's storage
    auto event = NamedEvent::create("event").value();
    auto queue = Queue::create("queue").value();
    // A new event is not clear, so the later wait can succeed only through the child's clear().
    EXPECT_TRUE(event.wait_until_clear(5ms).failed_with(Error::Timeout));

    Fork sender([&] {
        NamedEvent::open("event")->clear();
        auto to_parent = Queue::open("queue").value();
        // A failed send is repeated with the same number, so the receiver can expect 0 to 49 in
        // order.
        for (uint16_t i = 0; i < messages; ++i) eventually([&] { return static_cast<bool>(to_parent.send(i, data)); });
        return 0;
    });
    EXPECT_TRUE(event.wait_until_clear(30s));
    for (uint16_t i = 0; i < messages; ++i) {
        const auto message = queue.receive(30s).value();
        EXPECT_TRUE(message.request == i && message.data == data && message.sender != process_id()) << i;
    }
}

TEST_F(Programs, AreFoundAlongPathAndNeverSeeAShell) {
    put_script(R"(C:\EXITS\greet)", R"sh(printf '%s|' "$@" "$WHO" "$(basename "$PWD")"; exit 3)sh");
    put(R"(C:\EXITS\TEXT.EXE)", "not a program");
    put(R"(C:\HERE\X)", "");
    ASSERT_TRUE(change_directory("HERE"));
    // The script exists already, but PATH does not yet name its directory.
    EXPECT_TRUE(find_program("GREET.EXE").failed_with(Error::FileNotFound));

    set_variable("PATH", R"(Q:\NOWHERE;C:\EXITS)");
    set_variable("WHO", "me");
    // The script ends each argument, WHO and the name of its directory with a bar. The second
    // argument holds characters that a shell would expand, and must come back unchanged.
    const Outcome greeting = run("GREET.EXE", {"a b", "$(id);*"});
    EXPECT_EQ(greeting.status, 3);
    EXPECT_EQ(greeting.output, "a b|$(id);*|me|HERE|");
    EXPECT_TRUE(run_program("TEXT").failed_with(Error::NotAProgram));
    EXPECT_TRUE(Module::load("../lib/tellurinhost").failed_with(Error::ModuleNotFound));
}

TEST_F(Programs, GetTheSavedPathAndTheIdTheirParentKnows) {
    ASSERT_TRUE(save_setting("PATH", R"(C:\TLLIB)"));
    // A value with a line break is refused, and the path saved before it stands, as the child's
    // answer shows.
    EXPECT_FALSE(save_setting("PATH", "A\nCOUNTRY=81"));
    EXPECT_EQ(run(test_program("host_child"), {"path"}).output, R"(C:\TLLIB)");

    const StartOptions options{.native = true, .output = native_path("ID").value()};
    auto child = Process::start(test_program("host_child"), {"id"}, options).value();
    // Comes before wait() on purpose: a child that has ended but has not been waited for must
    // already count as not alive.
    EXPECT_TRUE(eventually([&] { return !is_alive(child.id()); }));
    EXPECT_TRUE(child.wait()->succeeded());
    EXPECT_EQ(contents("ID"), concat(child.id()));
}

TEST_F(Programs, RunTheirExitRoutinesOnExitAndOnSignals) {
    EXPECT_EQ(run(test_program("host_child"), {"exit"}).output, "second first");

    Fork process([] {
        const ExitRoutine kept([] { put("RAN", ""); });
        {
            // Its scope ends before READY is written, so the signal must find only `kept`
            // registered.
            const ExitRoutine removed([] { put("WRONG", ""); });
        }
        return stay_ready();
    });
    ASSERT_TRUE(becomes_ready());
    process.send_signal(SIGTERM);
    EXPECT_EQ(process.wait(), 128 + SIGTERM);
    EXPECT_TRUE(exists("RAN") && !exists("WRONG"));

    // A request that comes during a hold ends the process when the hold ends, and neither before nor never; what the
    // held work was waiting for goes on undisturbed.
    ignore_failure(delete_file("READY"));
    Fork holding([] {
        // Copies HELD into RAN, which shows whether the held work had finished when the routine
        // ran.
        const ExitRoutine routine([] { put("RAN", contents("HELD")); });
        // Declared after `routine` and so destroyed before it: the pending signal takes effect
        // while the routine is still registered.
        const SignalHold hold;
        put("READY", concat(process_id()));
        const bool released = eventually([] { return exists("RELEASE"); });
        put("HELD", released ? "through" : "cut short");
        return 0;
    });
    ASSERT_TRUE(becomes_ready());
    holding.send_signal(SIGTERM);
    // Gives the signal time to do harm; HELD would appear here if it had cut the wait short.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(exists("HELD"));
    put("RELEASE", "");
    EXPECT_EQ(holding.wait(), 128 + SIGTERM);
    EXPECT_EQ(contents("RAN"), "through");
}

}  // namespace
}  // namespace tellurin::host
