// All that the processes using profile services share: who has which profile open, and who holds which lock.
// It lives in shared memory, starts as zeros, and stores nothing that could be derived, so that a process killed in the
// middle of a request leaves it usable.
#pragma once

#include <array>

#include "host/file.h"
#include "host/semaphore.h"
#include "profile/locks.h"

namespace tellurin::profile {

constexpr size_t max_open_profiles = 20;
constexpr size_t max_openers = 20;
constexpr size_t history_length = 8;

enum class OpenMode : uint8_t { Read, SharedUpdate, ExclusiveUpdate };

/// A process that has, or has had, the profile open. It keeps its position until the profile's last close.
struct Opener {
    host::ProcessId process;
    OpenMode update_mode;
    uint32_t reads;
    uint32_t updates;

    uint32_t& opens(bool for_update) { return for_update ? updates : reads; }
};

struct ProfileSlot {
    bool in_use() const;
    /// `Read` when nobody has it open for update.
    OpenMode mode() const;
    /// The process's position, which it is given when it has none; null when all are taken.
    Opener* position_for(host::ProcessId process);

    host::FileIdentity identity;
    uint64_t generation;
    PROFILE_LEVEL level;  ///< at the first open; it decides the layout and the lock names until the last close
    std::array<Opener, max_openers> openers;
    LockTable locks;
};

/// A request, for whoever has to examine the table after a failure.
struct PastRequest {
    Owner caller;
    char service;  ///< 'P' for entries, 'R' for records
    uint8_t function;
};

struct OPEN_PROFILE_TABLE {
    /// The slot in which the file is open, else a free one made ready for it; null when there is none.
    ProfileSlot* slot_for(host::FileIdentity identity);

    /// Closes what processes that have ended left open.
    void forget_the_dead();
    void forget(host::ProcessId process);

    void remember(PastRequest request);

    /// Wakes those who wait for a lock of that type in any profile; for the whole profile's, all who wait.
    void announce_release(uint8_t type);

    host::SharedMutex request_lock;
    std::array<host::SharedWord, PROFILE_TYPE_WHOLE + 1> releases;
    std::array<PastRequest, history_length> history;  ///< newest first
    std::array<ProfileSlot, max_open_profiles> slots;
};

}  // namespace tellurin::profile
