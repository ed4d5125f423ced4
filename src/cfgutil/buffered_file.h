// A buffer in front of an open file, for CFGKIT's callers. It does not own the file.
#pragma once

#include <tellurin/cfgkit.h>

#include <string_view>

#include "base/result.h"
#include "host/file.h"

namespace tellurin::cfgkit {

struct FileFailure {
    uint16_t code;
    FILE_ERROR_CODE step;
};

template <class T = void>
using FileResult = Result<T, FileFailure>;

/// Names the step in which a host call failed.
template <class T>
FileResult<> in_step(FILE_ERROR_CODE step, const host::Result<T>& result) {
    if (result) return {};
    return FileFailure{host::code_of(result), step};
}

/// "rts", "wbl": see OPEN_FILE.
struct FileMode {
    explicit FileMode(std::string_view letters);

    host::OpenMode open_mode() const;

    bool appends;
    bool writes;
    bool is_text;
    bool keeps_writers_out;
};

}  // namespace tellurin::cfgkit

struct BUFFERED_FILE {
    template <class T = void>
    using FileResult = tellurin::cfgkit::FileResult<T>;

    BUFFERED_FILE(tellurin::host::FileHandle file, tellurin::cfgkit::FileMode mode, size_t buffer_length);

    tellurin::host::FileHandle file() const { return file_; }
    bool writes() const { return mode_.writes; }

    /// When appending, goes to the end of the file; in a text, to its closing Ctrl-Z.
    FileResult<> start();

    /// `count` tells how far it got, also after a failure.
    FileResult<> read(tellurin::ByteSpan buffer, size_t& count);
    bool push_back(char character);

    FileResult<> write(tellurin::ByteView data);
    FileResult<> flush();
    FileResult<> seek(int64_t distance, tellurin::host::Origin origin);

    /// Writes what is waiting, and a text's closing Ctrl-Z.
    FileResult<> finish();

private:
    static constexpr size_t push_back_room = FILE_PUSH_BACK_LIMIT;

    FileResult<> refill();
    FileResult<> write_through(tellurin::ByteView data);

    tellurin::host::FileHandle file_;
    tellurin::cfgkit::FileMode mode_;
    size_t buffer_length_;

    tellurin::ByteBuffer read_ahead_;  ///< the room for pushing back, and the buffer
    size_t next_ = push_back_room;
    size_t end_ = push_back_room;
    bool end_seen_ = false;

    tellurin::ByteBuffer waiting_;
};
