// How the inside of profile services says that something went wrong.
#pragma once

#include "base/bytes.h"
#include "host/error.h"
#include "profile/codes.h"

namespace tellurin::profile {

/// The place of a failed host call, as its error record gives it.
enum class Place : uint16_t {
    None = 0,
    Read = 400,
    Write = 656,
    RequestLock = 4496,
    LockWait = 5136,
    Allocate = 10256,
    Grow = 10768,
    Close = 15376,
    Open = 36112,
};

struct Failure {
    ProfileCode code;
    uint8_t reason = 0;
    host::Error cause{};  ///< of a failed host call
    Place place = Place::None;

    /// For the caller's block.
    uint16_t system_code() const { return code == ProfileCode::SystemFailure ? to_number(cause) : 0; }
};

template <class T = void>
using Outcome = Result<T, Failure>;

inline Failure system_failure(Place place, host::Error cause) {
    return {ProfileCode::SystemFailure, static_cast<uint8_t>(cause), cause, place};
}

inline Failure bad_field(PROFILE_FIELD field) {
    return {ProfileCode::BadField, static_cast<uint8_t>(field)};
}

template <class T>
Outcome<T> at(Place place, host::Result<T> result) {
    if (!result) return system_failure(place, result.error());
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        return std::move(result).value();
    }
}

struct RecordFailure {
    RecordCode code;
    uint8_t reason = 0;
    Failure cause{ProfileCode::Ok};  ///< when profile services or the host failed
};

template <class T = void>
using RecordOutcome = Result<T, RecordFailure>;

/// The outcome of profile services' work, as record services give it.
template <class T>
RecordOutcome<T> nested(RecordCode on_failure, Outcome<T> outcome) {
    if (!outcome) return RecordFailure{on_failure, to_number(outcome.error().code), outcome.error()};
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        return std::move(outcome).value();
    }
}

}  // namespace tellurin::profile
