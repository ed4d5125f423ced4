// CFGKIT's entries for buffered files.
#include <tellurin/cfgkit.h>

#include <memory>

#include "cfgutil/buffered_file.h"
#include "cfgutil/c_arguments.h"

using namespace tellurin;
using namespace tellurin::cfgkit;

namespace {

template <class Body>
uint16_t file_entry(FILE_ERROR_CODE* error, Body&& body) {
    // Out of memory is the failure to report until the body returns one of its own, so it stands
    // when guarded_entry falls back to false without a result from the body.
    FileFailure failure{out_of_memory, FILE_ERROR_ALLOCATE};
    const bool succeeded = guarded_entry(false, [&] {
        const FileResult<> result = body();
        if (!result) failure = result.error();
        return static_cast<bool>(result);
    });
    if (succeeded) return 0;
    // The step is stored on failure only; after a success the caller's error variable keeps
    // whatever it held.
    put_if_wanted(error, failure.step);
    return failure.code;
}

/// The same for a call that needs a file.
template <class Body>
uint16_t file_entry(BUFFERED_FILE* file, FILE_ERROR_CODE* error, Body&& body) {
    // A null file is turned away before the body runs, and error is left as it was.
    return file ? file_entry(error, body) : to_number(host::Error::InvalidHandle);
}

// The handle is passed over only once start has succeeded: until then the unique_ptr frees the new
// object on every way out, and wrapped keeps the null that the entries put there.
FileResult<> wrap(host::FileHandle handle, FileMode mode, uint16_t buffer_length, BUFFERED_FILE*& wrapped) {
    auto file = std::make_unique<BUFFERED_FILE>(handle, mode, buffer_length);
    TRY(file->start());
    wrapped = file.release();
    return {};
}

}  // namespace

// The null stored first is what the caller finds in file after any later failure.
uint16_t OPEN_FILE(const char* name, BUFFERED_FILE** file, const char* mode, uint16_t buffer_length,
                   FILE_ERROR_CODE* error) {
    if (!file) return to_number(host::Error::InvalidParameter);
    *file = nullptr;
    return file_entry(error, [&]() -> FileResult<> {
        const FileMode file_mode(c_text(mode));
        auto opened = host::File::open(c_text(name), file_mode.open_mode());
        TRY(in_step(FILE_ERROR_OPEN, opened));
        TRY(wrap(*opened, file_mode, buffer_length, *file));
        // opened owns the handle until wrap has succeeded. Releasing it sooner would leave nobody
        // to close the handle when wrap fails.
        opened->release();
        return {};
    });
}

uint16_t INHERIT_FILE(uint16_t handle, BUFFERED_FILE** file, const char* mode, uint16_t buffer_length,
                      FILE_ERROR_CODE* error) {
    if (!file) return to_number(host::Error::InvalidParameter);
    *file = nullptr;
    return file_entry(error,
                      [&] { return wrap(host::FileHandle(handle), FileMode(c_text(mode)), buffer_length, *file); });
}

// bytes_read is filled in after a failure too: it is 0 for a null file, otherwise whatever count
// the read had reached.
uint16_t READ_FILE(BUFFERED_FILE* file, void* buffer, uint16_t length, uint16_t* bytes_read, FILE_ERROR_CODE* error) {
    size_t count = 0;
    const uint16_t result = file_entry(file, error, [&] { return file->read(c_field(buffer, length), count); });
    put_if_wanted(bytes_read, count);
    return result;
}

// Ctrl+Z is stored before the read, so a read that delivers no byte leaves the caller with an
// end-of-file character instead of an old one.
uint16_t GET_CHAR(BUFFERED_FILE* file, char* character, FILE_ERROR_CODE* error) {
    if (!character) return to_number(host::Error::InvalidParameter);
    *character = ctrl_z;
    return READ_FILE(file, character, 1, nullptr, error);
}

uint16_t PUT_CHAR(BUFFERED_FILE* file, char character) {
    if (!file) return to_number(host::Error::InvalidHandle);
    return file->push_back(character) ? 0 : FILE_PUSH_BACK_FULL;
}

uint16_t WRITE_FILE(BUFFERED_FILE* file, const void* data, uint16_t length, FILE_ERROR_CODE* error) {
    return file_entry(file, error, [&] { return file->write(text_bytes(c_field_text(data, length))); });
}

uint16_t FLUSH_FILE(BUFFERED_FILE* file, FILE_ERROR_CODE* error) {
    return file_entry(file, error, [&] { return file->flush(); });
}

// The method is an index into origins, so it is checked first; method 1 with distance -10 moves
// back ten bytes from the current position.
uint16_t SEEK_FILE(BUFFERED_FILE* file, uint16_t method, int32_t distance, FILE_ERROR_CODE* error) {
    static constexpr host::Origin origins[] = {host::Origin::Start, host::Origin::Current, host::Origin::End};
    return file_entry(file, error, [&]() -> FileResult<> {
        if (method > FILE_SEEK_END) return FileFailure{to_number(host::Error::InvalidParameter), FILE_ERROR_SEEK};
        return file->seek(distance, origins[method]);
    });
}

// The owner deletes the object whatever finish returns, so the caller must not use the pointer
// again, not even after an error. The handle itself is not closed here, unlike in CLOSE_FILE.
uint16_t RELEASE_FILE(BUFFERED_FILE* file, FILE_ERROR_CODE* error) {
    const std::unique_ptr<BUFFERED_FILE> owner(file);
    return file_entry(file, error, [&] { return file->finish(); });
}

uint16_t CLOSE_FILE(BUFFERED_FILE* file, FILE_ERROR_CODE* error) {
    const std::unique_ptr<BUFFERED_FILE> owner(file);
    return file_entry(file, error, [&]() -> FileResult<> {
        // The handle gets an owner before finish runs, so it is closed even when a step below
        // returns early. The order matters: finish comes before the host's flush, and the explicit
        // close comes last so that its failure can be reported.
        host::File handle(file->file().number());
        TRY(file->finish());
        if (file->writes()) TRY(in_step(FILE_ERROR_WRITE, handle.flush()));
        return in_step(FILE_ERROR_CLOSE, handle.close());
    });
}
