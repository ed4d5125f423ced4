/*
 * Gives each host error a short phrase for messages, by one switch with a fallback after it.
 */
#include "host/error.h"

namespace tellurin::host {

// The phrases are literals, so the view needs no owner. They have no capital or full stop, which
// lets a caller set them into a longer sentence.
std::string_view describe(Error error) {
    // Without a `default`, a compiler that warns of unhandled enumerators can point at a new
    // `Error` that has no phrase yet.
    switch (error) {
    case Error::FileNotFound: return "there is no such file";
    case Error::PathNotFound: return "there is no such drive or directory";
    case Error::AccessDenied: return "access is denied";
    case Error::InvalidHandle: return "the file is not open for that";
    case Error::NotEnoughMemory: return "there is not enough memory";
    case Error::NoMoreFiles: return "no file matches";
    case Error::NotReady: return "the drive is not ready";
    case Error::SharingViolation: return "another program is using the file";
    case Error::InvalidParameter: return "a value is not valid";
    case Error::OpenFailed: return "the file is missing, or was to be new and exists";
    case Error::DiskFull: return "the disk is full";
    case Error::Timeout: return "the wait timed out";
    case Error::AlreadyExists: return "the name is in use";
    case Error::QueueNotFound: return "there is no such queue";
    case Error::InvalidName: return "the name is not valid or too long";
    case Error::DeviceFailure: return "the device failed";
    case Error::TooManyOpenFiles: return "too many files are open";
    case Error::ObjectNotFound: return "there is no such semaphore or shared segment";
    case Error::QueueFull: return "the queue is full";
    case Error::ModuleNotFound: return "the module is not installed";
    case Error::EntryNotFound: return "the module has no such entry";
    case Error::NotAProgram: return "the file is not a program";
    case Error::MessageNotFound: return "the message file has no such message";
    case Error::DamagedFile: return "the file is damaged";
    }
    // Reached by numbers that are no enumerator, which the enum's fixed underlying type can hold:
    // `static_cast<Error>(1)` ends here.
    return "the reason is unknown";
}

}  // namespace tellurin::host
