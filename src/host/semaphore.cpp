/*
 * Locks and events that processes share by name, and the sleeping word and mutex for use inside a
 * segment. NamedLock passes two gates in a fixed order: a mutex among the threads using the
 * object, then a byte lock on the segment's file. NamedEvent keeps its state in the parity of a
 * SharedWord; a change bumps the word before waking those who sleep on it by futex.
 */
#include "host/semaphore.h"

#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "host/native.h"

namespace tellurin::host {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// `forever` passes through unchanged, as subtracting from it would make it a finite wait. An
// overrun gives zero: 100 ms with 130 ms gone is 0, not -30.
Duration time_left(Duration timeout, Clock::time_point start) {
    if (timeout == forever) return forever;
    return std::max(0ms, timeout - std::chrono::duration_cast<Duration>(Clock::now() - start));
}

/// An event's word counts its changes, so a waiter notices a clearing even when it is set again at once.
/// It is set while the count is even, as a new segment's zero is.
constexpr bool means_set(uint32_t count) {
    return count % 2 == 0;
}

void wake_all(const std::atomic<uint32_t>& word) {
    syscall(SYS_futex, &word, FUTEX_WAKE, INT_MAX);
}

// Adds one only when the parity is wrong: clearing turns 4 into 5, setting again gives 6, and
// setting once more leaves 6. A failed exchange reloads `count`, so the parity is judged afresh.
void change_event(SharedWord& word, bool set) {
    uint32_t count = word.value;
    while (means_set(count) != set && !word.value.compare_exchange_weak(count, count + 1)) continue;
    wake_all(word.value);
}

pthread_mutex_t* mutex_in(unsigned char* storage) {
    return reinterpret_cast<pthread_mutex_t*>(storage);
}

}  // namespace

Result<NamedLock> NamedLock::open(std::string_view name) {
    return NamedLock(TRY(SharedSegment::open_or_create(name, sizeof(SharedWord))));
}

Result<> NamedLock::acquire(Duration timeout) {
    const auto start = Clock::now();
    std::unique_lock among_threads(threads_->mutex, std::defer_lock);
    if (timeout == forever) {
        among_threads.lock();
    } else if (!among_threads.try_lock_for(timeout)) {
        return Error::Timeout;
    }
    if (threads_->depth == 0) {
        // Only the outermost acquire takes the byte, with what the mutex left of the timeout. On
        // failure the unique_lock gives the mutex back and the depth stays 0.
        TRY(native::lock_byte(segment_.file_.number(), native::TurnByte, time_left(timeout, start)));
    }
    ++threads_->depth;
    // Leaves the mutex locked past the return, once for each level of depth.
    among_threads.release();
    return {};
}

void NamedLock::release() {
    // Trying the lock tells whether this thread is the owner, since the mutex is recursive; a
    // rival thread's call does nothing. This extra level goes with the guard, the one from
    // `acquire` with the explicit unlock below.
    const std::unique_lock among_threads(threads_->mutex, std::try_to_lock);
    if (!among_threads || threads_->depth == 0) return;
    // The byte goes before the mutex, or another thread could enter and lose the byte it had just
    // taken.
    if (--threads_->depth == 0) native::unlock_byte(segment_.file_.number(), native::TurnByte);
    threads_->mutex.unlock();
}

Result<NamedLock> hold_lock(std::string_view name, Duration timeout) {
    auto lock = TRY(NamedLock::open(name));
    TRY(lock.acquire(timeout));
    return lock;
}

Result<NamedEvent> NamedEvent::create(std::string_view name) {
    return NamedEvent(TRY(SharedSegment::create(name, sizeof(SharedWord))));
}

Result<NamedEvent> NamedEvent::open(std::string_view name) {
    return NamedEvent(TRY(SharedSegment::open(name, sizeof(SharedWord))));
}

Result<NamedEvent> NamedEvent::open_or_create(std::string_view name) {
    return NamedEvent(TRY(SharedSegment::open_or_create(name, sizeof(SharedWord))));
}

void NamedEvent::set() {
    change_event(segment_.as<SharedWord>(), true);
}

void NamedEvent::clear() {
    change_event(segment_.as<SharedWord>(), false);
}

bool NamedEvent::is_set() const {
    return means_set(segment_.as<SharedWord>().value);
}

Result<> NamedEvent::wait_until_clear(Duration timeout) const {
    const auto& word = segment_.as<SharedWord>();
    const uint32_t count = word.value;
    // Any change from an even count means a clearing, so this succeeds even if the event is set
    // again by the time the waiter wakes.
    return means_set(count) ? word.wait_for_change(count, timeout) : Result<>();
}

void SharedWord::publish(uint32_t new_value) {
    value = new_value;
    wake_all(value);
}

Result<> SharedWord::wait_for_change(uint32_t old_value, Duration timeout) const {
    const auto start = Clock::now();
    while (value == old_value) {
        // Short naps, because a publisher can be killed between storing and waking.
        const std::chrono::nanoseconds nap = std::min(time_left(timeout, start), 500ms);
        if (nap == 0ns) return Error::Timeout;
        const timespec limit{0, nap.count()};
        // The kernel sleeps only if the word still holds `old_value`, so a change after the loop's
        // test is not missed.
        syscall(SYS_futex, &value, FUTEX_WAIT, old_value, &limit);
    }
    return {};
}

void SharedMutex::initialize() {
    static_assert(sizeof(pthread_mutex_t) <= sizeof storage_);
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(mutex_in(storage_), &attributes);
    pthread_mutexattr_destroy(&attributes);
}

bool SharedMutex::lock() {
    if (pthread_mutex_lock(mutex_in(storage_)) != EOWNERDEAD) return true;
    // Without this, the next unlock would make the mutex unusable for good. The caller holds the
    // lock whichever value is returned.
    pthread_mutex_consistent(mutex_in(storage_));
    return false;
}

void SharedMutex::unlock() {
    pthread_mutex_unlock(mutex_in(storage_));
}

}  // namespace tellurin::host
