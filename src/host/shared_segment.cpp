// A named object is a file in the root's run directory. Each holder keeps a shared lock on one of its bytes; a file
// that nobody has locked counts as absent. It stays when its last holder goes, to be cleared by the next creator.
#include "host/shared_segment.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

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

/// Makes the memory of an earlier object's file zeros again, writing only the pages that are not zeros already: those
/// that its holders changed, which are few. That costs far less than making the file anew, as a file's blocks are slow
/// to free and to claim again.
void clear(ByteSpan bytes) {
    constexpr size_t page_size = 4096;
    static constexpr std::array<uint8_t, page_size> zeros{};
    for (size_t page = 0; page < bytes.size(); page += page_size) {
        const auto piece = bytes.subspan(page, std::min(page_size, bytes.size() - page));
        if (std::memcmp(piece.data(), zeros.data(), piece.size()) != 0) std::memset(piece.data(), 0, piece.size());
    }
}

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
    const std::string file_name = concat(directory_name, '/', file_name_for(name));
    const native::Exclusively one_at_a_time(directory.number());

    const int flags = O_RDWR | O_CLOEXEC | (intent == Intent::Open ? 0 : O_CREAT);
    segment.file_ = File(::open(file_name.c_str(), flags, S_IRUSR | S_IWUSR));
    if (!segment.file_.is_open()) return errno == ENOENT ? Error::ObjectNotFound : last_error();

    const bool created = !segment.has_other_holders();
    if (created && intent == Intent::Open) return Error::ObjectNotFound;
    if (!created && intent == Intent::Create) return Error::AlreadyExists;
    const bool kept = created && TRY(segment.claim_room(size));
    TRY(segment.map(size, kept));
    if (created && initialize) initialize(segment.bytes_);
    return segment;
}

Result<bool> SharedSegment::claim_room(size_t size) const {
    const int descriptor = file_.number();
    if (TRY(file_.seek(0, Origin::End)) == size) return true;
    if (ftruncate(descriptor, 0) != 0) return last_error();
    // Room is claimed now; a full disk would otherwise show as a crash at some later store.
    const int failure = size == 0 ? 0 : posix_fallocate(descriptor, 0, static_cast<off_t>(size));
    if (failure != 0) return native::error_from(failure);
    return false;
}

Result<> SharedSegment::map(size_t least_size, bool to_clear) {
    const int descriptor = file_.number();
    const size_t length = TRY(file_.seek(0, Origin::End));
    if (length < least_size) return Error::DamagedFile;
    if (!native::try_lock_byte(descriptor, native::HolderByte, native::LockKind::Shared)) return last_error();
    if (length != 0) {
        void* memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
        if (memory == MAP_FAILED) return last_error();
        bytes_ = {static_cast<uint8_t*>(memory), length};
        // Clearing looks at every page, which is best brought in with those around it.
        if (to_clear) clear(bytes_);
        // Most of a segment is never touched, so a touch should bring in its own page and not those around it.
        madvise(memory, length, MADV_RANDOM);
    }
    return {};
}

SharedSegment::SharedSegment(SharedSegment&& other) noexcept {
    *this = std::move(other);
}

SharedSegment& SharedSegment::operator=(SharedSegment&& other) noexcept {
    if (this == &other) return *this;
    detach();
    file_ = std::move(other.file_);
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
    // The file stays for the next to create the object, who clears it.
    file_ = File();
}

}  // namespace tellurin::host
