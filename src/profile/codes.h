// The return codes of profile and record services; <tellurin/profsvc.h> says what they mean.
#pragma once

#include <tellurin/profsvc.h>

#include <type_traits>

namespace tellurin {

// The values are the service's own, because client.cpp casts the returned code to this type
// unchecked. A number without an enumerator survives the cast and counts as a failure.
enum class ProfileCode : uint8_t {
    Ok = PROFILE_OK,
    FileMissing = PROFILE_FILE_MISSING,
    NotAProfile = PROFILE_NOT_A_PROFILE,
    ModeConflict = PROFILE_MODE_CONFLICT,
    BadHandle = PROFILE_BAD_HANDLE,
    Missing = PROFILE_ENTRY_MISSING,
    Exists = PROFILE_ENTRY_EXISTS,
    BaseMissing = PROFILE_BASE_MISSING,
    UnknownFunction = PROFILE_UNKNOWN_FUNCTION,
    TableFull = PROFILE_TABLE_FULL,
    EndOfFile = PROFILE_END_OF_FILE,
    NoRoom = PROFILE_NO_ROOM,
    WrongLevel = PROFILE_WRONG_LEVEL,
    FileInUse = PROFILE_FILE_IN_USE,
    LockTimedOut = PROFILE_LOCK_TIMED_OUT,
    BadField = PROFILE_BAD_FIELD,
    LockAlreadyHeld = PROFILE_LOCK_ALREADY_HELD,
    LockNotHeld = PROFILE_LOCK_NOT_HELD,
    SystemFailure = PROFILE_SYSTEM_FAILURE,
    ClosedWithLocks = PROFILE_CLOSED_WITH_LOCKS,
    DoneUnderLock = PROFILE_DONE_UNDER_LOCK,
    Locked = PROFILE_LOCKED,
};

// Kept apart from `ProfileCode` so that the compiler rejects comparing a record status with a
// profile code.
enum class RecordCode : uint8_t {
    Ok = RECORD_OK,
    Missing = RECORD_MISSING,
    Exists = RECORD_EXISTS,
    ReadFailed = RECORD_READ_FAILED,
    WriteFailed = RECORD_WRITE_FAILED,
    DeleteFailed = RECORD_DELETE_FAILED,
    SystemFailure = RECORD_SYSTEM_FAILURE,
    UnknownFunction = RECORD_UNKNOWN_FUNCTION,
    BadHandle = RECORD_BAD_HANDLE,
    FilterUnended = RECORD_FILTER_UNENDED,
    BadField = RECORD_BAD_FIELD,
    DoneUnderLock = RECORD_DONE_UNDER_LOCK,
    Locked = RECORD_LOCKED,
};

// Decides when a `ServiceStatus` is true. A warning left out here would count as a failure and
// stop the loops over an entry's blocks.
constexpr bool was_carried_out(ProfileCode code) {
    return code == ProfileCode::Ok || code == ProfileCode::ClosedWithLocks || code == ProfileCode::DoneUnderLock;
}
// Records have no close of their own, hence one warning fewer.
constexpr bool was_carried_out(RecordCode code) {
    return code == RecordCode::Ok || code == RecordCode::DoneUnderLock;
}

/// An entry or record type, given as its enumerator or its number.
struct TypeCode {
    // Not explicit, so callers can pass an enumerator or a number directly. The cast keeps the low
    // 8 bits: 0x101 becomes 1.
    template <class T>
    constexpr TypeCode(T type) requires(std::is_enum_v<T> || std::is_integral_v<T>)
        : number(static_cast<uint8_t>(type)) {}

    uint8_t number;
};

}  // namespace tellurin
