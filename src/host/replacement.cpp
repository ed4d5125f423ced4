#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/drives.h"
#include "host/file.h"
#include "host/native.h"

namespace tellurin::host {
namespace {

using native::begin_operation;
using native::last_error;

/// Beyond any file's end, and apart from the bytes that hold sharing modes.
constexpr uint64_t claim_byte = uint64_t{1} << 61;

/// Always the same name, so that the next replacement clears away what a killed one left.
std::string staged_name(const std::string& target) {
    return target + ".~new";
}

bool claim(const File& file, const std::string& name) {
    return native::try_lock_byte(file.number(), claim_byte, native::LockKind::Exclusive) &&
           native::names_file(name, file.number());
}

/// Removes what a killed replacement left under the staged name, unless a live one has it.
Result<> clear_staged(const std::string& name) {
    if (const File left_over(open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC)); left_over.is_open()) {
        if (!claim(left_over, name)) return Error::SharingViolation;
        unlink(name.c_str());
    } else if (errno != ENOENT) {
        unlink(name.c_str());
    }
    return {};
}

Result<File> create_staged(const std::string& name, mode_t permissions) {
    TRY(begin_operation(FileOperation::Open));
    TRY(clear_staged(name));
    File file(open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions));
    if (!file.is_open()) return errno == EEXIST ? Error::SharingViolation : last_error();
    if (!claim(file, name)) return Error::SharingViolation;
    return file;
}

/// The file that replacing `native` replaces: where a link leads, so that the link stays.
std::string replaced_file(const std::string& native) {
    struct stat status {};
    if (lstat(native.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return native;
    return native::canonical(native).value_or(native);
}

/// Puts the staged file in the place of `old`, which is open. Renaming over a file whose new contents are still only in
/// memory makes some file systems write those out at once, which a scratch file need not wait for; exchanging the two
/// names does not, and leaves the old file under the staged name, claimed so that no other replacement takes that name
/// for its own before it goes. Where names cannot be exchanged, the staged file is renamed over the old one.
Result<> exchange_names(const std::string& staged, const std::string& target, const File& old) {
    if (native::try_lock_byte(old.number(), claim_byte, native::LockKind::Exclusive)) {
        if (renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
            unlink(staged.c_str());
            return {};
        }
        if (errno != EINVAL && errno != ENOSYS && errno != ENOENT) return last_error();
    }
    return rename(staged.c_str(), target.c_str()) == 0 ? Result<>() : last_error();
}

}  // namespace

void native::flush_names_in(const std::string& directory) {
    if (is_scratch(directory)) return;
    const File opened(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.is_open()) ignore_failure(flush(opened.number()));
}

Result<Replacement> Replacement::begin(std::string_view target, Privacy privacy, Durability durability) {
    return begin_native(TRY(native_path(target)), privacy, durability);
}

Replacement::Replacement(const std::string& native, Durability durability)
    : target_(replaced_file(native)),
      durability_(native::is_scratch(native::parent_of(target_)) ? Durability::Scratch : durability) {}

Result<mode_t> Replacement::hold_old_file() {
    struct stat status {};
    if (stat(target_.c_str(), &status) != 0) return DEFFILEMODE;
    if (!S_ISREG(status.st_mode)) return Error::AccessDenied;
    old_ = TRY(File::open_native(target_, {Access::Write, Sharing::DenyWrite}));
    return status.st_mode & ACCESSPERMS;
}

Result<Replacement> Replacement::begin_native(const std::string& native, Privacy privacy, Durability durability) {
    Replacement replacement(native, durability);
    mode_t permissions = TRY(replacement.hold_old_file());
    if (privacy == Privacy::OwnerOnly) permissions &= S_IRWXU;

    replacement.claim_ = TRY(create_staged(staged_name(replacement.target_), permissions));
    replacement.staged_ = File(fcntl(replacement.claim_.number(), F_DUPFD_CLOEXEC, 0));
    if (!replacement.staged_.is_open()) return last_error();
    // Creating applied the umask, which is meant for new files only.
    if (replacement.old_.is_open() && fchmod(replacement.staged_.number(), permissions) != 0) return last_error();
    return replacement;
}

Result<std::optional<Replacement>> Replacement::take_native(const std::string& source, const std::string& target,
                                                            Durability durability) {
    Replacement replacement(target, durability);
    TRY(replacement.hold_old_file());
    auto taken = File::open_native(source, {Access::ReadWrite, Sharing::DenyAll});
    if (taken.failed_with(Error::SharingViolation)) return std::nullopt;
    replacement.claim_ = TRY(std::move(taken));

    const std::string staged = staged_name(replacement.target_);
    TRY(clear_staged(staged));
    TRY(begin_operation(FileOperation::Name));
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, staged.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EXDEV) return std::nullopt;
        return errno == EEXIST ? Error::SharingViolation : last_error();
    }
    if (!claim(replacement.claim_, staged)) return Error::SharingViolation;
    replacement.staged_ = File(fcntl(replacement.claim_.number(), F_DUPFD_CLOEXEC, 0));
    if (!replacement.staged_.is_open()) return last_error();
    return std::optional<Replacement>(std::move(replacement));
}

Replacement::~Replacement() {
    if (claim_.is_open()) unlink(staged_name(target_).c_str());
}

Result<> Replacement::finish() {
    if (!staged_.is_open()) return finished_;
    if (durability_ == Durability::Flushed) finished_ = staged_.flush();
    const auto closed = staged_.close();
    if (finished_) finished_ = closed;
    return finished_;
}

void Replacement::begin_flush() const {
    if (durability_ == Durability::Flushed && staged_.is_open()) staged_.begin_flush();
}

Result<> Replacement::commit(NameFlush name_flush) {
    if (!claim_.is_open()) return Error::InvalidHandle;
    TRY(finish());
    TRY(begin_operation(FileOperation::Name));
    const std::string staged = staged_name(target_);
    if (durability_ == Durability::Scratch && old_.is_open()) {
        TRY(exchange_names(staged, target_, old_));
    } else if (rename(staged.c_str(), target_.c_str()) != 0) {
        return last_error();
    }
    claim_ = File();
    old_ = File();
    if (durability_ == Durability::Flushed && name_flush == NameFlush::Now)
        native::flush_names_in(native::parent_of(target_));
    return {};
}

}  // namespace tellurin::host
