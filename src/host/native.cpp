/*
 * Puts Linux system calls into the host's own terms: error numbers become `Error`, a `stat`
 * becomes `FileInfo`, and a lock attempt becomes a plain yes or no. A failed call leaves its
 * reason in `errno`, so `last_error` has to run before another call can change it. The scratch
 * directory is state of the process, kept under a mutex.
 */
#include "host/native.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "base/text.h"
#include "host/drives.h"

namespace tellurin::host::native {
namespace {

using namespace std::chrono_literals;

/// What one query of a directory may bring; a directory that a run looks into fits in one.
constexpr size_t listing_piece_size = 8 * 1024;

// A count of 0 would mean everything from the offset on. The rest is zeroed because the F_OFD
// commands refuse a lock whose `l_pid` is not 0.
struct flock byte_lock(short type, uint64_t offset, uint64_t count = 1) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = static_cast<off_t>(count);
    return lock;
}

/// Only one thread runs a job that declares scratch, but any thread may ask.
struct Scratch {
    std::mutex mutex;
    std::string directory;
};

}  // namespace

// Several numbers share one answer: a name that exists and a missing permission are both
// AccessDenied. Numbers not listed, EAGAIN among them, become DeviceFailure.
Error error_from(int error_number) {
    switch (error_number) {
    case ENOENT: return Error::FileNotFound;
    case ENOTDIR:
    case ELOOP: return Error::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY: return Error::AccessDenied;
    case EBADF: return Error::InvalidHandle;
    case ENOMEM: return Error::NotEnoughMemory;
    case ENOMEDIUM:
    case ENXIO: return Error::NotReady;
    case EBUSY:
    case ETXTBSY: return Error::SharingViolation;
    case EINVAL:
    case E2BIG:
    case ESPIPE: return Error::InvalidParameter;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Error::DiskFull;
    case ENAMETOOLONG: return Error::InvalidName;
    case EMFILE:
    case ENFILE: return Error::TooManyOpenFiles;
    case ENOEXEC: return Error::NotAProgram;
    default: return Error::DeviceFailure;
    }
}

Error last_error() {
    return error_from(errno);
}

// Device and inode together identify a file, so two hard links compare equal. `read_only` looks at
// the owner's write bit alone: 0444 is read-only, while 0640 is neither that nor `owner_only`.
FileInfo info_from(const struct stat& status) {
    return {
        .size = static_cast<uint64_t>(status.st_size),
        .modified = Timestamp(std::chrono::seconds(status.st_mtim.tv_sec) + 1ns * status.st_mtim.tv_nsec),
        .identity = {status.st_dev, status.st_ino},
        .is_directory = S_ISDIR(status.st_mode),
        .read_only = (status.st_mode & S_IWUSR) == 0,
        .owner_only = (status.st_mode & (S_IRWXG | S_IRWXO)) == 0,
    };
}

// Includes the change time because a program can set the modification time back, but not this one.
std::optional<Stamp> stamp_of(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    const auto nanoseconds = [](const timespec& time) { return time.tv_sec * int64_t{1'000'000'000} + time.tv_nsec; };
    return Stamp{info_from(status).identity, status.st_size, nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

bool is_directory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool names_file(const std::string& path, int descriptor) {
    struct stat opened {};
    return fstat(descriptor, &opened) == 0 && names_file(path, opened);
}

// Compares identities, not names, so it turns false once another file has been renamed over the
// path.
bool names_file(const std::string& path, const struct stat& opened) {
    struct stat named {};
    return stat(path.c_str(), &named) == 0 && info_from(named).identity == info_from(opened).identity;
}

Result<std::string> canonical(const std::string& path) {
    std::array<char, PATH_MAX> resolved{};
    // The kernel names what it opened in one step, where a search would read each name on the way as a link.
    const File opened(open(path.c_str(), O_PATH | O_CLOEXEC));
    // What cannot be opened so cannot be searched either, unless the process has run out of descriptors.
    if (!opened.is_open() && errno != EMFILE && errno != ENFILE) return last_error();
    if (opened.is_open()) {
        const std::string link = concat("/proc/self/fd/", opened.number());
        const ssize_t length = readlink(link.c_str(), resolved.data(), resolved.size());
        // `readlink` adds no NUL and cuts a long path without an error, so a full buffer is not
        // used and the search below decides.
        if (length > 0 && static_cast<size_t>(length) < resolved.size() && resolved[0] == '/') {
            return std::string(resolved.data(), length);
        }
    }
    if (!realpath(path.c_str(), resolved.data())) return last_error();
    return resolved.data();
}

// "/a/b" gives "/a". For "/a" the slash is at 0, and the minimum of 1 keeps it as "/". A bare name
// lies in ".".
std::string parent_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, std::max<size_t>(slash, 1));
}

Result<std::vector<std::string>> names_in(const std::string& directory) {
    // Read straight from the kernel: a directory stream would also ask for the directory's status and take a buffer
    // from the heap, for each of the many listings that a search regardless of case makes.
    const File opened(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.is_open()) return errno == ENOENT ? Error::PathNotFound : last_error();
    std::vector<std::string> names;
    // The entries are read where they lie in the buffer, which therefore needs their alignment.
    alignas(dirent64) std::array<char, listing_piece_size> piece;
    while (true) {
        const ssize_t count = getdents64(opened.number(), piece.data(), piece.size());
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return last_error();
        }
        for (ssize_t offset = 0; offset < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(piece.data() + offset);
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") names.emplace_back(name);
            offset += entry->d_reclen;
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

Result<std::string> read_plain(const std::string& path) {
    const File file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.is_open()) return last_error();
    std::string contents;
    std::array<char, 4096> piece{};
    // Reads to the end without asking for the size, which is 0 for many files under /proc. An
    // interrupted read adds nothing and is tried again.
    while (const ssize_t count = read(file.number(), piece.data(), piece.size())) {
        if (count < 0 && errno != EINTR) return last_error();
        if (count > 0) contents.append(piece.data(), count);
    }
    return contents;
}

Result<> flush(int descriptor) {
    // Tests make thousands of files that nobody will miss after a power failure.
    if (number_setting("SKIP_FLUSH", 0) != 0) return {};
    // EINVAL: a device that has nothing to flush.
    return fsync(descriptor) == 0 || errno == EINVAL ? Result<>() : last_error();
}

bool is_scratch(const std::string& directory) {
    auto& scratch = process_state<Scratch>();
    const std::lock_guard lock(scratch.mutex);
    // Compared as text, so the directory has to be spelled as it was in `set_scratch`. An empty
    // name never matches.
    return !scratch.directory.empty() && directory == scratch.directory;
}

void set_scratch(std::string directory) {
    auto& scratch = process_state<Scratch>();
    const std::lock_guard lock(scratch.mutex);
    scratch.directory = std::move(directory);
}

bool try_lock_byte(int descriptor, uint64_t offset, LockKind kind) {
    return try_lock_bytes(descriptor, offset, 1, kind);
}

// These locks belong to the open file description, not to the process: two opens of one file
// exclude each other even within one process. False stands for any failure, not only for a lock in
// the way.
bool try_lock_bytes(int descriptor, uint64_t offset, uint64_t count, LockKind kind) {
    auto lock = byte_lock(kind == LockKind::Shared ? F_RDLCK : F_WRLCK, offset, count);
    return fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

// The kernel's wait has no time limit, so only `forever` uses it; any other timeout tries
// repeatedly.
Result<> lock_byte(int descriptor, uint64_t offset, Duration timeout) {
    if (timeout != forever) {
        const auto taken = [&] { return try_lock_byte(descriptor, offset, LockKind::Exclusive); };
        return poll_until(timeout, taken) ? Result<>() : Error::Timeout;
    }
    auto lock = byte_lock(F_WRLCK, offset);
    while (fcntl(descriptor, F_OFD_SETLKW, &lock) != 0) {
        if (errno != EINTR) return last_error();
    }
    return {};
}

void unlock_byte(int descriptor, uint64_t offset) {
    unlock_bytes(descriptor, offset, 1);
}

void unlock_bytes(int descriptor, uint64_t offset, uint64_t count) {
    auto lock = byte_lock(F_UNLCK, offset, count);
    fcntl(descriptor, F_OFD_SETLK, &lock);
}

// Asks whether an exclusive lock would fit, which a shared one also prevents. The kernel describes
// the lock in the way in `lock`, or sets F_UNLCK when there is none. Locks held through this same
// open file description do not count.
bool is_locked_by_another(int descriptor, uint64_t offset, uint64_t count) {
    auto lock = byte_lock(F_WRLCK, offset, count);
    return fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Waits without limit for the whole file. The descriptor is not owned and has to stay open while
// the object lives.
Exclusively::Exclusively(int descriptor) : descriptor_(descriptor) {
    while (flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) continue;
}

Exclusively::~Exclusively() {
    flock(descriptor_, LOCK_UN);
}

// Tries first and looks at the time afterwards, so the condition runs at least once, even with a
// timeout of 0. The pauses double from 100 us to 6400 and then stay at 10000. A pause is not
// shortened to the time left, so the end can come about one pause late.
bool poll_until(Duration timeout, const std::function<bool()>& condition) {
    const auto start = std::chrono::steady_clock::now();
    for (auto interval = 100us; !condition(); interval = std::min(2 * interval, 10'000us)) {
        if (std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start) >= timeout) return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

Result<std::string> run_directory() {
    const std::string directory = root() + "/.run";
    struct stat status {};
    if (mkdir(directory.c_str(), S_IRWXU) != 0 && errno != EEXIST) return last_error();
    // `lstat` does not follow a link, so a link of that name is refused as no directory. One that
    // already existed also has to belong to this user, and its permissions are narrowed to the
    // owner's.
    if (lstat(directory.c_str(), &status) != 0) return last_error();
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid()) return Error::AccessDenied;
    if (!info_from(status).owner_only && chmod(directory.c_str(), S_IRWXU) != 0) return last_error();
    return directory;
}

}  // namespace tellurin::host::native
