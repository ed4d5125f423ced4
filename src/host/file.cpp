#include "host/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bitset>
#include <cerrno>
#include <utility>

#include "host/drives.h"
#include "host/native.h"

namespace tellurin::host {
namespace {

using namespace std::chrono_literals;
using native::begin_operation;
using native::last_error;

/// An opener announces what it does and what it denies by shared locks on bytes that no file will ever reach. Each
/// mode's own bytes lie together, and so do its rivals' for most modes, so that few requests test and claim them.
enum SharingByte : uint8_t { Reading, Writing, DenyingWrite, DenyingRead, sharing_bytes };
constexpr uint64_t first_sharing_byte = uint64_t{1} << 62;

using SharingBytes = std::bitset<sharing_bytes>;

/// Calls `act(offset, count)` for each run of bytes in the set, until one call is false.
template <class Act>
bool each_run(SharingBytes bytes, Act act) {
    for (size_t start = 0; start < bytes.size(); ++start) {
        if (!bytes[start]) continue;
        size_t end = start;
        while (end + 1 < bytes.size() && bytes[end + 1]) ++end;
        if (!act(first_sharing_byte + start, end - start + 1)) return false;
        start = end;
    }
    return true;
}

/// Claims the bytes, then looks for rivals on the others; takes the claims back when there are some. Every opener
/// claims before it looks, so of two openers that rule each other out, the one that looks last sees the other: they
/// never both open. Both may see each other, though, and fail together.
bool claim_unless_rivalled(int descriptor, SharingBytes own, SharingBytes rivals) {
    each_run(own, [&](uint64_t offset, uint64_t count) {
        native::try_lock_bytes(descriptor, offset, count, native::LockKind::Shared);
        return true;
    });
    const auto free_of_rivals = [&](uint64_t offset, uint64_t count) {
        return !native::is_locked_by_another(descriptor, offset, count);
    };
    if (each_run(rivals, free_of_rivals)) return true;
    each_run(own, [&](uint64_t offset, uint64_t count) {
        native::unlock_bytes(descriptor, offset, count);
        return true;
    });
    return false;
}

/// How long an opener that met a rival keeps looking: the rival may be only another opener's claim, taken back as soon
/// as that one has met a holder, unless the system lets it wait for a while in between.
constexpr Duration claims_settle = 10ms;

/// Most openers meet nobody and claim at once. One that meets a rival tries again under a lock that every second try
/// takes, so that of openers that failed together one after the other tries alone, and one of them opens unless a
/// holder rules them out.
Result<> claim(int descriptor, SharingBytes own, SharingBytes rivals) {
    // An exit routine that opens the file must not meet claims half made.
    const SignalHold hold;
    if (claim_unless_rivalled(descriptor, own, rivals)) return {};
    const native::Exclusively second_tries(descriptor);
    const bool claimed =
        native::poll_until(claims_settle, [&] { return claim_unless_rivalled(descriptor, own, rivals); });
    return claimed ? Result<>() : Error::SharingViolation;
}

Result<> claim_sharing(int descriptor, OpenMode mode) {
    const struct {
        bool made;
        SharingByte own;
        SharingByte rival;
    } claims[] = {
        {mode.access != Access::Write, Reading, DenyingRead},
        {mode.access != Access::Read, Writing, DenyingWrite},
        {mode.sharing == Sharing::DenyRead || mode.sharing == Sharing::DenyAll, DenyingRead, Reading},
        {mode.sharing == Sharing::DenyWrite || mode.sharing == Sharing::DenyAll, DenyingWrite, Writing},
    };
    SharingBytes own;
    SharingBytes rivals;
    for (const auto& claim : claims) {
        if (!claim.made) continue;
        own.set(claim.own);
        rivals.set(claim.rival);
    }
    return claim(descriptor, own, rivals);
}

SharingBytes all_sharing_bytes() {
    return SharingBytes().set();
}

Result<File> open_descriptor(const std::string& native, OpenMode mode, bool may_create) {
    // Even a writer reads: a shared lock takes that.
    int flags = O_CLOEXEC | O_NOCTTY | (mode.access == Access::Read ? O_RDONLY : O_RDWR);
    if (may_create && mode.disposition != Disposition::OpenExisting) flags |= O_CREAT;
    if (may_create && mode.disposition == Disposition::CreateNew) flags |= O_EXCL;

    File file(open(native.c_str(), flags, mode.privacy == Privacy::OwnerOnly ? S_IRUSR | S_IWUSR : DEFFILEMODE));
    if (file.is_open()) return file;
    if (!may_create && (errno == ENOENT || errno == ENOTDIR)) return Error::FileNotFound;
    if (errno == ENOENT && mode.disposition != Disposition::OpenExisting) return Error::PathNotFound;
    return errno == ENOENT || errno == EEXIST ? Error::OpenFailed : last_error();
}

Result<struct stat> status_of(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return last_error();
    return status;
}

Result<> prepare_for_writing(int descriptor, const struct stat& status, OpenMode mode) {
    const bool to_hide = mode.privacy == Privacy::OwnerOnly && !native::info_from(status).owner_only;
    if (to_hide && fchmod(descriptor, status.st_mode & S_IRWXU) != 0) return last_error();
    if (mode.disposition == Disposition::CreateOrTruncate && ftruncate(descriptor, 0) != 0) return last_error();
    return {};
}

/// Repeats a read or a write, given the count done so far, until all is done or it gets no further.
template <class Step>
Result<size_t> transfer(FileOperation operation, size_t size, Step step) {
    TRY(begin_operation(operation));
    size_t done = 0;
    while (done < size) {
        const ssize_t count = step(done);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return last_error();
        if (count > 0) done += count;
    }
    return done;
}

template <class Step>
Result<> write_whole(size_t size, Step step) {
    return TRY(transfer(FileOperation::Write, size, step)) == size ? Result<>() : Error::DiskFull;
}

}  // namespace

void native::give_up_sharing(int descriptor) {
    each_run(all_sharing_bytes(), [&](uint64_t offset, uint64_t count) {
        unlock_bytes(descriptor, offset, count);
        return true;
    });
}

Result<> native::while_alone(int descriptor, const std::function<Result<>()>& act) {
    TRY(claim(descriptor, all_sharing_bytes(), all_sharing_bytes()));
    const auto result = act();
    give_up_sharing(descriptor);
    return result;
}

Result<size_t> FileHandle::read(ByteSpan buffer) const {
    return transfer(FileOperation::Read, buffer.size(),
                    [&](size_t done) { return ::read(number_, buffer.data() + done, buffer.size() - done); });
}

Result<size_t> FileHandle::read_at(uint64_t offset, ByteSpan buffer) const {
    return transfer(FileOperation::Read, buffer.size(), [&](size_t done) {
        return pread(number_, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
    });
}

Result<std::string> FileHandle::read_all() const {
    std::string contents(TRY(status_of(number_)).st_size, '\0');
    contents.resize(TRY(read_at(0, {reinterpret_cast<uint8_t*>(contents.data()), contents.size()})));
    return contents;
}

Result<> FileHandle::write(ByteView bytes) const {
    return write_whole(bytes.size(),
                       [&](size_t done) { return ::write(number_, bytes.data() + done, bytes.size() - done); });
}

Result<> FileHandle::write_at(uint64_t offset, ByteView bytes) const {
    return write_whole(bytes.size(), [&](size_t done) {
        return pwrite(number_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    });
}

Result<uint64_t> FileHandle::seek(int64_t distance, Origin origin) const {
    const int whence = origin == Origin::Start ? SEEK_SET : origin == Origin::Current ? SEEK_CUR : SEEK_END;
    const off_t position = lseek(number_, distance, whence);
    if (position < 0) return last_error();
    return static_cast<uint64_t>(position);
}

Result<> FileHandle::resize(uint64_t size) const {
    TRY(begin_operation(FileOperation::Write));
    return ftruncate(number_, static_cast<off_t>(size)) == 0 ? Result<>() : last_error();
}

Result<> FileHandle::flush() const {
    if (scratch_) return {};
    TRY(begin_operation(FileOperation::Flush));
    return native::flush(number_);
}

void FileHandle::begin_flush() const {
    if (!scratch_) sync_file_range(number_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

Result<FileInfo> FileHandle::info() const {
    TRY(begin_operation(FileOperation::Query));
    return native::info_from(TRY(status_of(number_)));
}

Result<> FileHandle::set_modified(Timestamp time) const {
    TRY(begin_operation(FileOperation::Write));
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const timespec times[] = {{0, UTIME_OMIT}, {seconds.time_since_epoch().count(), (time - seconds).count()}};
    return futimens(number_, times) == 0 ? Result<>() : last_error();
}

Result<File> File::open(std::string_view path, OpenMode mode) {
    TRY(begin_operation(FileOperation::Open));
    // Most files are there as spelt, and are opened at once; the others are sought regardless of case. A new file is
    // made only after that search, so that it cannot stand beside another spelling of its name.
    if (mode.disposition != Disposition::CreateNew) {
        if (const auto spelt = native::path_as_given(path)) {
            auto file = open_at(*spelt, mode, Missing::Reported);
            if (!file.failed_with(Error::FileNotFound)) return file;
            return open_at(TRY(native::native_path_not_as_given(path)), mode, Missing::Created);
        }
    }
    return open_at(TRY(native_path(path)), mode, Missing::Created);
}

Result<File> File::open_native(const std::string& native, OpenMode mode) {
    TRY(begin_operation(FileOperation::Open));
    return open_at(native, mode, Missing::Created);
}

Result<File> File::open_at(const std::string& native, OpenMode mode, Missing missing) {
    const bool writes = mode.access != Access::Read;
    while (true) {
        File file = TRY(open_descriptor(native, mode, missing == Missing::Created));
        const struct stat status = TRY(status_of(file.number()));
        // The kernel would let root write a read-only file.
        if (S_ISDIR(status.st_mode) || (writes && native::info_from(status).read_only)) return Error::AccessDenied;
        if (!S_ISREG(status.st_mode)) return file;

        TRY(claim_sharing(file.number(), mode));
        // It may have been replaced or deleted before our claim, which would then hold nothing by the name. A reader
        // that rules nobody out holds nothing by it either: it reads what it opened, as though it had opened it just
        // before.
        const bool holds_name = writes || mode.sharing != Sharing::DenyNone;
        if (holds_name && !native::names_file(native, status)) continue;
        if (writes) TRY(prepare_for_writing(file.number(), status, mode));
        file.scratch_ = native::is_scratch(native::parent_of(native));
        return file;
    }
}

File& File::operator=(File&& other) noexcept {
    const File old(std::exchange(number_, other.release()));
    scratch_ = other.scratch_;
    return *this;
}

File::~File() {
    if (is_open()) ::close(number_);
}

int File::release() {
    return std::exchange(number_, -1);
}

Result<> File::close() {
    if (!is_open()) return Error::InvalidHandle;
    const auto planned = begin_operation(FileOperation::Close);
    return ::close(release()) == 0 || errno == EINTR ? planned : last_error();
}

}  // namespace tellurin::host
