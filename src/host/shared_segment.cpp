// A named object is a file in the root's run directory. Each holder keeps a shared lock on one of its bytes; a file
// that nobody has locked counts as absent, whether killed holders left it or it is a small one kept for reuse.
#include "host/shared_segment.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "base/text.h"
#include "host/native.h"

namespace tellurin::host {
namespace {

using native::last_error;

std::string file_name_for(std::string_view name) {
    std::string file = "object-";
    for (const char c : to_upper(name)) {
        const bool plain = is_letter(c) || is_digit(c) || c == '.' || c == '_';
        file += plain ? std::string{c} : c == '\\' ? "-" : '%' + hex(static_cast<uint8_t>(c), 2);
    }
    return file;
}

/// A small object's file stays when its last holder goes, to be cleared and used again by the next one to create it:
/// making and removing a file costs far more than writing a few pages of zeros.
constexpr size_t most_kept_size = 16 * 1024;

File open_directory(const std::string& path) {
    return File(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace

Result<SharedSegment> SharedSegment::create(std::string_view name, size_t size, const Initializer& initialize) {
    return attach(name, Intent::Create, size, initialize);
}

Result<SharedSegment> SharedSegment::open(std::string_view name, size_t least_size) {
    return attach(name, Intent::Open, least_size, {});
}

Result<SharedSegment> SharedSegment::open_or_create(std::string_view name, size_t size, const Initializer& initialize) {
    return attach(name, Intent::Either, size, initialize);
}

Result<SharedSegment> SharedSegment::attach(std::string_view name, Intent intent, size_t size,
                                            const Initializer& initialize) {
    const std::string directory_name = TRY(native::run_directory());
    const File directory = open_directory(directory_name);
    if (!directory.is_open()) return last_error();

    SharedSegment segment;
    segment.native_ = concat(directory_name, '/', file_name_for(name));
    const native::Exclusively one_at_a_time(directory.number());

    const int flags = O_RDWR | O_CLOEXEC | (intent == Intent::Open ? 0 : O_CREAT);
    segment.file_ = File(::open(segment.native_.c_str(), flags, S_IRUSR | S_IWUSR));
    if (!segment.file_.is_open()) return errno == ENOENT ? Error::ObjectNotFound : last_error();

    const bool created = !segment.has_other_holders();
    if (created && intent == Intent::Open) return Error::ObjectNotFound;
    if (!created && intent == Intent::Create) return Error::AlreadyExists;
    if (created) TRY(segment.claim_room(size));
    TRY(segment.map(size));
    if (created && initialize) initialize(segment.bytes_);
    segment.attached_in_ = getpid();
    return segment;
}

Result<> SharedSegment::claim_room(size_t size) const {
    const int descriptor = file_.number();
    if (size <= most_kept_size && TRY(file_.seek(0, Origin::End)) == size) {
        const std::vector<uint8_t> zeros(size);
        const auto written = pwrite(descriptor, zeros.data(), size, 0);
        return written == static_cast<ssize_t>(size) ? Result<>() : written < 0 ? last_error() : Error::DiskFull;
    }
    if (ftruncate(descriptor, 0) != 0) return last_error();
    // Room is claimed now; a full disk would otherwise show as a crash at some later store.
    const int failure = size == 0 ? 0 : posix_fallocate(descriptor, 0, static_cast<off_t>(size));
    if (failure != 0) return native::error_from(failure);
    return {};
}

Result<> SharedSegment::map(size_t least_size) {
    const int descriptor = file_.number();
    const size_t length = TRY(file_.seek(0, Origin::End));
    if (length < least_size) return Error::DamagedFile;
    if (!native::try_lock_byte(descriptor, native::HolderByte, native::LockKind::Shared)) return last_error();
    if (length != 0) {
        void* memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
        if (memory == MAP_FAILED) return last_error();
        // Most of a segment is never touched, so a touch should bring in its own page and not those around it.
        madvise(memory, length, MADV_RANDOM);
        bytes_ = {static_cast<uint8_t*>(memory), length};
    }
    return {};
}

SharedSegment::SharedSegment(SharedSegment&& other) noexcept {
    *this = std::move(other);
}

SharedSegment& SharedSegment::operator=(SharedSegment&& other) noexcept {
    if (this == &other) return *this;
    detach();
    native_ = std::move(other.native_);
    file_ = std::move(other.file_);
    attached_in_ = other.attached_in_;
    bytes_ = std::exchange(other.bytes_, {});
    return *this;
}

SharedSegment::~SharedSegment() {
    detach();
}

bool SharedSegment::has_other_holders() const {
    return native::is_locked_by_another(file_.number(), native::HolderByte);
}

void SharedSegment::detach() {
    if (!bytes_.empty()) munmap(bytes_.data(), bytes_.size());
    if (!file_.is_open() || attached_in_ != getpid()) return;
    if (bytes_.size() > most_kept_size) {
        const File directory = open_directory(native::parent_of(native_));
        const native::Exclusively one_at_a_time(directory.number());
        if (!has_other_holders()) unlink(native_.c_str());
    }
    file_ = File();
}

}  // namespace tellurin::host
