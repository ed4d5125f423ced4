#pragma once

#include <cstdint>
#include <string_view>

#include "base/result.h"

namespace tellurin::host {

/// Why a host call failed. The numbers reach logs and callers, which test some of them, so they never change.
enum class Error : uint16_t {
    FileNotFound = 2,
    PathNotFound = 3,  ///< a directory on the way, or the drive
    AccessDenied = 5,  ///< also: making a directory or a copy where that name exists
    InvalidHandle = 6,
    NotEnoughMemory = 8,
    NoMoreFiles = 18,  ///< a search found nothing
    NotReady = 21,
    SharingViolation = 32,
    InvalidParameter = 87,
    OpenFailed = 110,  ///< opening a file that is missing, or creating one that exists
    DiskFull = 112,
    Timeout = 121,
    AlreadyExists = 183,  ///< a named object
    QueueNotFound = 343,

    InvalidName = 601,
    DeviceFailure = 602,
    TooManyOpenFiles = 603,
    ObjectNotFound = 604,  ///< a semaphore or a shared segment
    QueueFull = 605,
    ModuleNotFound = 606,
    EntryNotFound = 607,
    NotAProgram = 608,
    MessageNotFound = 609,
    DamagedFile = 610,
};

template <class T = void>
using Result = tellurin::Result<T, Error>;

/// The host's result number: 0 for success.
template <class T>
uint16_t code_of(const Result<T>& result) {
    return result ? 0 : static_cast<uint16_t>(result.error());
}

/// Whether the file, or a directory on the way to it, does not exist. Only for errors of calls that create nothing.
constexpr bool is_missing(Error error) {
    return error == Error::FileNotFound || error == Error::PathNotFound || error == Error::OpenFailed;
}

/// A few words for a person: "the disk is full".
std::string_view describe(Error error);

}  // namespace tellurin::host
