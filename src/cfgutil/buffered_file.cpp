#include "cfgutil/buffered_file.h"

#include <algorithm>

#include "base/text.h"

namespace tellurin::cfgkit {

FileMode::FileMode(std::string_view letters)
    : appends(letters.starts_with('a')),
      writes(appends || letters.starts_with('w')),
      is_text(letters.size() > 1 && letters[1] == 't'),
      keeps_writers_out(letters.size() > 2 && letters[2] == 'l') {}

host::OpenMode FileMode::open_mode() const {
    const host::Sharing sharing = keeps_writers_out ? host::Sharing::DenyWrite : host::Sharing::DenyNone;
    if (appends) return {host::Access::ReadWrite, sharing, host::Disposition::OpenOrCreate};
    if (writes) return {host::Access::Write, sharing, host::Disposition::CreateOrTruncate};
    return {host::Access::Read, sharing, host::Disposition::OpenExisting};
}

}  // namespace tellurin::cfgkit

using namespace tellurin;
using namespace tellurin::cfgkit;

BUFFERED_FILE::BUFFERED_FILE(host::FileHandle file, FileMode mode, size_t buffer_length)
    : file_(file),
      mode_(mode),
      buffer_length_(std::max<size_t>(buffer_length, 1)),
      read_ahead_(push_back_room + buffer_length_) {}

FileResult<> BUFFERED_FILE::start() {
    if (!mode_.appends) return {};
    const auto size = file_.seek(0, host::Origin::End);
    TRY(in_step(FILE_ERROR_SEEK, size));
    if (!mode_.is_text || *size == 0) return {};

    // A handle that cannot be read is taken to be on a text of ours, which ends with the mark.
    char last = ctrl_z;
    ignore_failure(file_.read_at(*size - 1, writable_bytes_of(last)));
    if (last != ctrl_z) return {};
    return in_step(FILE_ERROR_SEEK, file_.seek(-1, host::Origin::End));
}

FileResult<> BUFFERED_FILE::read(ByteSpan buffer, size_t& count) {
    for (count = 0; count < buffer.size();) {
        if (next_ == end_ && !end_seen_) TRY(refill());
        if (next_ == end_) break;
        const size_t length = std::min(buffer.size() - count, end_ - next_);
        std::memcpy(&buffer[count], &read_ahead_[next_], length);
        next_ += length;
        count += length;
    }
    return {};
}

FileResult<> BUFFERED_FILE::refill() {
    const auto count = file_.read(ByteSpan(read_ahead_).subspan(push_back_room));
    TRY(in_step(FILE_ERROR_READ, count));
    next_ = push_back_room;
    end_ = push_back_room + *count;
    end_seen_ = *count == 0;
    return {};
}

bool BUFFERED_FILE::push_back(char character) {
    if (next_ == 0) return false;
    read_ahead_[--next_] = static_cast<uint8_t>(character);
    return true;
}

FileResult<> BUFFERED_FILE::write(ByteView data) {
    if (!mode_.writes) return FileFailure{to_number(host::Error::AccessDenied), FILE_ERROR_WRITE};
    if (waiting_.size() + data.size() > buffer_length_) TRY(flush());
    if (data.size() > buffer_length_) return write_through(data);
    append(waiting_, data);
    return {};
}

FileResult<> BUFFERED_FILE::write_through(ByteView data) {
    const auto written = file_.write(data);
    if (written.failed_with(host::Error::DiskFull)) return FileFailure{FILE_SHORT_WRITE, 0};
    return in_step(FILE_ERROR_WRITE, written);
}

FileResult<> BUFFERED_FILE::flush() {
    if (waiting_.empty()) return {};
    const FileResult<> written = write_through(waiting_);
    waiting_.clear();
    return written;
}

FileResult<> BUFFERED_FILE::seek(int64_t distance, host::Origin origin) {
    TRY(flush());
    if (origin == host::Origin::Current) distance -= static_cast<int64_t>(end_ - next_);
    TRY(in_step(FILE_ERROR_SEEK, file_.seek(distance, origin)));
    next_ = end_ = push_back_room;
    end_seen_ = false;
    return {};
}

FileResult<> BUFFERED_FILE::finish() {
    if (mode_.writes && mode_.is_text) {
        if (const auto marked = write(bytes_of(ctrl_z)); !marked)
            return FileFailure{FILE_NO_END_MARK, marked.error().step};
    }
    return flush();
}
