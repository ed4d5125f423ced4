// The advisory locks of one open profile. They last until its last close, even when their owner has gone.
#pragma once

#include <array>
#include <string_view>

#include "formats/profile_header.h"
#include "host/process.h"
#include "profile/failure.h"

namespace tellurin::profile {

struct Owner {
    host::ProcessId process;
    uint16_t thread;

    bool operator==(const Owner&) const = default;
};

/// What a lock covers, or what a request touches. A lock whose name is blanks alone covers the whole type.
class LockName {
public:
    static constexpr size_t max_length = 10;

    /// How many characters count in a lock request's name and in a record's key.
    static size_t key_length(uint8_t type, PROFILE_LEVEL level);

    static LockName of_key(uint8_t type, std::string_view key, PROFILE_LEVEL level);
    static LockName of_entry(uint8_t type, const EntryName& name, PROFILE_LEVEL level);

private:
    friend class LockTable;
    LockName(uint8_t type, std::string_view name, size_t compared);

    std::string_view significant(const Text<max_length>& name) const { return name.view().substr(0, compared_); }
    bool is_whole_type() const { return is_blank_; }
    /// Such a name waits for the named locks of its type, though it is granted as one of them.
    bool starts_blank() const { return unpadded(name_.view().substr(0, EntryName::size())).empty(); }

    uint8_t type_;
    Text<max_length> name_;
    size_t compared_;
    bool is_blank_;  ///< in every character given, not only in those compared
};

enum class Intent { Read, Write, Delete, DeleteRecord, WriteHeader };

enum class Clearance { Clear, Warned, Refused };

/// Lives in shared memory, where it starts as zeros.
class LockTable {
public:
    void clear();

    /// Whether any lock other than that of the whole profile is held.
    bool has_records() const;
    bool is_wholly_locked() const { return whole_profile_owner_ != 0; }

    /// `LockTimedOut` when the caller would have to wait.
    Outcome<> GAVLOCK(const LockName& name, Owner caller, const LOCK_TRANSFER_BLOCK* transfer);
    /// Any unlock by the process that holds the whole profile releases that lock, and nothing else.
    Outcome<> GAVULOCK(const LockName& name, Owner caller);

    Clearance CHECK_LOCK_CONFLICT(const LockName& name, Owner caller, Intent intent) const;
    Clearance check_whole_profile(Owner caller) const;

private:
    static constexpr size_t capacity = 2730;

    struct LOCK_RECORD {
        Owner owner;  ///< process 0 when the record is free
        uint8_t type;
        bool whole_type;
        Text<LockName::max_length> name;

        bool is_held() const { return owner.process != 0; }
    };

    std::span<const LOCK_RECORD> used() const { return {records_.data(), used_}; }
    std::optional<size_t> FIND_LOCK_RECORD(const LockName& name) const;
    bool holds_any(uint8_t type, bool whole_type) const;
    Outcome<> GRANT_LOCK(const LockName& name, Owner caller);

    host::ProcessId whole_profile_owner_;
    uint16_t used_;  ///< records beyond this many have never been
    std::array<LOCK_RECORD, capacity> records_;
};

}  // namespace tellurin::profile
