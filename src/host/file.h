// Open files. Sharing modes hold across processes and end with their holder, however it ends. Nothing is buffered, so
// all handles to a file see each other's writes.
#pragma once

#include <sys/types.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "host/clock.h"
#include "host/error.h"

namespace tellurin::host {

enum class Access { Read, Write, ReadWrite };

/// What others may not do while the file is open.
enum class Sharing { DenyNone, DenyWrite, DenyRead, DenyAll };

enum class Disposition {
    OpenExisting,  ///< OpenFailed when it is missing
    OpenOrCreate,
    CreateNew,  ///< OpenFailed when it exists
    CreateOrTruncate,
};

/// `OwnerOnly` is for files that hold secrets; opened for writing, an existing file loses its other permissions too.
enum class Privacy { Normal, OwnerOnly };

/// A scratch file need not survive a power failure, so it is not flushed.
enum class Durability { Flushed, Scratch };

struct OpenMode {
    Access access = Access::Read;
    Sharing sharing = Sharing::DenyNone;
    Disposition disposition = Disposition::OpenExisting;
    Privacy privacy = Privacy::Normal;
};

/// The same for every spelling of a file's path.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;

    auto operator<=>(const FileIdentity&) const = default;
};

struct FileInfo {
    uint64_t size = 0;
    Timestamp modified;
    FileIdentity identity;
    bool is_directory = false;
    bool read_only = false;
    bool owner_only = false;
};

enum class Origin { Start, Current, End };

/// An open file that something else owns, as when a caller passes a handle number.
class FileHandle {
public:
    explicit FileHandle(int number) : number_(number) {}

    /// Small enough for a 16-bit field.
    int number() const { return number_; }

    /// The count of bytes read, which falls short only at the end of the file.
    Result<size_t> read(ByteSpan buffer) const;
    Result<size_t> read_at(uint64_t offset, ByteSpan buffer) const;
    /// The whole file. Like the other calls with an offset, it leaves the position alone.
    Result<std::string> read_all() const;

    /// Writes everything or fails.
    Result<> write(ByteView bytes) const;
    Result<> write(std::string_view text) const { return write(text_bytes(text)); }
    Result<> write_at(uint64_t offset, ByteView bytes) const;

    /// The new position.
    Result<uint64_t> seek(int64_t distance, Origin origin = Origin::Start) const;
    Result<> resize(uint64_t size) const;
    Result<> flush() const;
    /// Starts writing what has been written out, without waiting. Flushing several files after this for each waits for
    /// them all at once, where flushing each in turn would wait for each disk write in turn.
    void begin_flush() const;

    Result<FileInfo> info() const;
    Result<> set_modified(Timestamp time) const;

protected:
    int number_;
    bool scratch_ = false;  ///< opened in a scratch directory, so a flush has nothing to protect
};

class File : public FileHandle {
public:
    static Result<File> open(std::string_view path, OpenMode mode = {});
    /// For what lies outside the drives: shipped data, a device, a file named on a command line.
    static Result<File> open_native(const std::string& native, OpenMode mode = {});

    /// Takes over a handle number that `release` gave away.
    explicit File(int number = -1) : FileHandle(number) {}
    File(File&& other) noexcept : FileHandle(other.release()) { scratch_ = other.scratch_; }
    File& operator=(File&& other) noexcept;
    ~File();

    bool is_open() const { return number_ >= 0; }
    int release();

    /// Whoever has written calls this and checks it: a failed close is a failed write. The handle is gone either way.
    Result<> close();

private:
    enum class Missing { Created, Reported };
    /// With `Missing::Reported`, a file that is not there gives `Error::FileNotFound` whatever the disposition.
    static Result<File> open_at(const std::string& native, OpenMode mode, Missing missing);
};

/// Whether a commit flushes the directory that gains the new name at once. Replacements into one directory may leave
/// it to one `flush_directory` after the last of them: each file is still wholly old or wholly new after a crash.
enum class NameFlush { Now, Later };

/// New contents for a file, written beside it and put in its place in one step. Without `commit` the old file stays as
/// it was. To replace several files together, `finish` them all and then `commit` each. In a scratch directory (see
/// `ScratchDirectory`) nothing is flushed, whatever durability is asked for.
class Replacement {
public:
    /// Fails when the target is read-only or open in a way that denies writing. The target keeps its permissions.
    static Result<Replacement> begin(std::string_view target, Privacy privacy = Privacy::Normal,
                                     Durability durability = Durability::Flushed);
    static Result<Replacement> begin_native(const std::string& native, Privacy privacy = Privacy::Normal,
                                            Durability durability = Durability::Flushed);
    /// With the file `source` as the new contents, moved beside the target with all that it has. Nothing when the
    /// source lies on another file system or is open to others, and has to be copied.
    static Result<std::optional<Replacement>> take_native(const std::string& source, const std::string& target,
                                                          Durability durability = Durability::Flushed);

    Replacement(Replacement&&) noexcept = default;
    Replacement& operator=(Replacement&&) = delete;
    ~Replacement();

    FileHandle file() const { return staged_; }

    /// Flushes and closes the new contents, so that only the change of names is left to fail.
    Result<> finish();
    /// See `FileHandle::begin_flush`; for a replacement that is to be flushed.
    void begin_flush() const;
    Result<> commit(NameFlush name_flush = NameFlush::Now);

private:
    Replacement(const std::string& native, Durability durability);
    /// Keeps other writers away from the file being replaced, if there is one; gives the permissions for the new one.
    Result<mode_t> hold_old_file();

    std::string target_;
    Durability durability_;
    File old_;     ///< keeps other writers away from the target
    File staged_;  ///< open until `finish`
    File claim_;   ///< keeps other replacements away from the staged file; open until that is renamed or removed
    Result<> finished_;
};

}  // namespace tellurin::host
