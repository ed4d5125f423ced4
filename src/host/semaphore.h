// Named semaphores, in their two uses: a lock and an event. For their lifetime see host/shared_segment.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "host/clock.h"
#include "host/shared_segment.h"

namespace tellurin::host {

/// Excludes other processes and other threads, and is freed when its owner dies. The owning thread may acquire the same
/// object again; a second object of the same name is a rival even within one process.
class NamedLock {
public:
    /// Creates it when it has no holder.
    static Result<NamedLock> open(std::string_view name);

    /// Timeout when it is still taken then. Destroying the object releases it too.
    Result<> acquire(Duration timeout = forever);
    void release();

private:
    explicit NamedLock(SharedSegment segment) : segment_(std::move(segment)) {}

    struct ThreadState {
        ~ThreadState() {
            for (; depth > 0; --depth) mutex.unlock();
        }

        std::recursive_timed_mutex mutex;
        int depth = 0;
    };

    SharedSegment segment_;
    std::unique_ptr<ThreadState> threads_ = std::make_unique<ThreadState>();
};

/// Opens and acquires a lock, which is held as long as the result lives.
Result<NamedLock> hold_lock(std::string_view name, Duration timeout = forever);

/// One process sets it and waits; another clears it.
class NamedEvent {
public:
    /// Creates it in the set state; AlreadyExists when it has a holder.
    static Result<NamedEvent> create(std::string_view name);
    /// ObjectNotFound when it has no holder.
    static Result<NamedEvent> open(std::string_view name);
    static Result<NamedEvent> open_or_create(std::string_view name);

    void set();
    void clear();
    bool is_set() const;
    Result<> wait_until_clear(Duration timeout = forever) const;

private:
    explicit NamedEvent(SharedSegment segment) : segment_(std::move(segment)) {}

    SharedSegment segment_;
};

/// A word inside a shared segment that processes can sleep on. Zeros are a valid one.
struct SharedWord {
    std::atomic<uint32_t> value;

    /// Stores the value and wakes all who wait.
    void publish(uint32_t new_value);
    /// Returns once the value is another than `old_value`.
    Result<> wait_for_change(uint32_t old_value, Duration timeout = forever) const;
};

/// A lock inside a shared segment that costs no system call while nobody waits, and is freed when its owner dies.
/// The segment's initializer calls `initialize`. Works with std::lock_guard; the owning thread may lock it again.
class SharedMutex {
public:
    void initialize();
    /// False when its last owner died holding it, and may have left the data it guards half changed.
    bool lock();
    void unlock();

private:
    alignas(8) unsigned char storage_[64];
};

}  // namespace tellurin::host
