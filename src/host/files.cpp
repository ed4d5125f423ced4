#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/text.h"
#include "host/drives.h"
#include "host/native.h"

namespace tellurin::host {
namespace {

using namespace std::chrono_literals;
using native::begin_operation;
using native::last_error;

Result<> from_native(int result) {
    return result == 0 ? Result<>() : last_error();
}

/// For the calls that answer a missing file with FileNotFound.
Result<File> open_found(std::string_view path, OpenMode mode) {
    auto file = File::open(path, mode);
    if (file.failed_with(Error::OpenFailed)) return Error::FileNotFound;
    return file;
}

/// Where a path lies that was not found as spelt, `spelt` being what was asked for; sought regardless of case.
/// `missing` says that the query as spelt found no such name, which is then not asked for again when the search
/// finds no other spelling: FileNotFound.
Result<std::string> sought(std::string_view path, const std::optional<std::string>& spelt, bool missing) {
    if (!spelt) return native_path(path);
    std::string native = TRY(native::native_path_not_as_given(path));
    if (missing && native == *spelt) return Error::FileNotFound;
    return native;
}

bool is_file(std::string_view path) {
    struct stat status {};
    const auto spelt = native::path_as_given(path);
    bool found = spelt && stat(spelt->c_str(), &status) == 0;
    if (!found) {
        const auto native = sought(path, spelt, errno == ENOENT);
        found = native && stat(native->c_str(), &status) == 0;
    }
    return found && !S_ISDIR(status.st_mode);
}

/// Where a copy of `source` to `target` lies: in `target`, where that is a directory.
Result<std::string> copy_target(std::string_view source, std::string_view target) {
    std::string native = TRY(native_path(target));
    if (!native::is_directory(native)) return native;
    return native_path(join_path(target, file_name_of(source)));
}

Result<> copy_by_pieces(FileHandle from, FileHandle to) {
    constexpr size_t piece_size = 64 * 1024;
    ByteBuffer piece(piece_size);
    for (size_t count = piece_size; count == piece_size;) {
        count = TRY(from.read(piece));
        TRY(to.write(ByteView(piece).first(count)));
    }
    return {};
}

/// The kernel moves the bytes, so that none passes through the process; where it cannot, they go piece by piece.
Result<> copy_bytes(FileHandle from, FileHandle to) {
    constexpr size_t most_at_once = size_t{1} << 30;
    for (bool first = true;; first = false) {
        TRY(begin_operation(FileOperation::Read));
        TRY(begin_operation(FileOperation::Write));
        const ssize_t count = copy_file_range(from.number(), nullptr, to.number(), nullptr, most_at_once, 0);
        if (count == 0) return {};
        if (count > 0 || errno == EINTR) continue;
        const bool unsupported = errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
        if (first && unsupported) return copy_by_pieces(from, to);
        return last_error();
    }
}

Result<> copy_contents(FileHandle from, FileHandle to) {
    TRY(copy_bytes(from, to));
    struct stat status {};
    TRY(from_native(fstat(from.number(), &status)));
    TRY(from_native(fchmod(to.number(), status.st_mode & ACCESSPERMS)));
    return to.set_modified(native::info_from(status).modified);
}

/// A copy of `source` at the native path `to`, staged and being written out.
Result<Replacement> stage_copy_at(std::string_view source, const std::string& to, Durability durability) {
    // One hold for the whole copy, rather than one for each file that it opens.
    const SignalHold hold;
    const File from = TRY(open_found(source, {}));
    // Private until it has the source's permissions.
    auto replacement = TRY(Replacement::begin_native(to, Privacy::OwnerOnly, durability));
    TRY(copy_contents(from, replacement.file()));
    replacement.begin_flush();
    return replacement;
}

/// Logs are kept open between lines, claiming nothing, so that a line costs few system calls and anyone may open a log
/// meanwhile. A line is added as though the log had been opened for it alone, denying all others.
class KeptLogs {
public:
    Result<> append(std::string_view path, std::string_view line) {
        const std::lock_guard lock(mutex_);
        // A child of a fork shares the open files with its parent, and their locks with them.
        if (owner_ != native::own_native_id()) {
            logs_.clear();
            owner_ = native::own_native_id();
        }
        const std::string full = TRY(full_path(path));
        auto kept = logs_.find(full);
        for (bool reopened = false;; reopened = true) {
            if (kept == logs_.end()) kept = TRY(open(full));
            const Log& log = kept->second;
            const auto appended = native::while_alone(log.file.number(), [&] { return append_at_end(log, line); });
            if (reopened || !appended.failed_with(Error::FileNotFound)) return appended;
            // Deleted or replaced since the last line.
            logs_.erase(kept);
            kept = logs_.end();
        }
    }

private:
    struct Log {
        File file;
        std::string native;
        FileIdentity identity;
    };

    /// More than a process writes to; all are closed together when there would be more.
    static constexpr size_t most_kept = 8;

    Result<std::map<std::string, Log>::iterator> open(const std::string& full) {
        File file = TRY(File::open(full, {Access::ReadWrite, Sharing::DenyAll, Disposition::OpenOrCreate}));
        native::give_up_sharing(file.number());
        const FileIdentity identity = TRY(file.info()).identity;
        std::string native = TRY(native_path(full));
        if (logs_.size() >= most_kept) logs_.clear();
        return logs_.insert_or_assign(full, Log{std::move(file), std::move(native), identity}).first;
    }

    /// `Error::FileNotFound` when the path leads to another file now, or to none.
    static Result<> append_at_end(const Log& log, std::string_view line) {
        TRY(begin_operation(FileOperation::Open));
        struct stat named {};
        if (stat(log.native.c_str(), &named) != 0 || native::info_from(named).identity != log.identity) {
            return Error::FileNotFound;
        }
        auto end = static_cast<uint64_t>(named.st_size);
        if (end != 0) {
            uint8_t last = 0;
            TRY(log.file.read_at(end - 1, {&last, 1}));
            if (last == ctrl_z) --end;
        }
        return log.file.write_at(end, text_bytes(line));
    }

    std::mutex mutex_;
    int owner_ = 0;
    std::map<std::string, Log> logs_;  ///< by full drive path
};

/// Files and directories whose every name is gone are closed on a thread of their own, since freeing their blocks can
/// take the disk's time (a file system that discards freed blocks waits for each), and nothing needs them freed at
/// once. A process ends only once the thread's last close has.
class LateCloses {
public:
    void add(File file) {
        // A child of a fork has no such thread, and may have been made while the thread held the lock.
        if (owner_ != native::own_native_id()) return;
        const std::lock_guard lock(mutex_);
        // Without the thread, the file is closed here and now.
        if (!started_ && !start()) return;
        files_.push_back(std::move(file));
        more_.notify_one();
    }

private:
    /// The thread takes no signals, so that a request to end the process meets a thread whose holds defer it.
    bool start() {
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before);
        try {
            std::thread([this] { close_all(); }).detach();
            started_ = true;
        } catch (const std::system_error&) {
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return started_;
    }

    [[noreturn]] void close_all() {
        std::unique_lock lock(mutex_);
        while (true) {
            more_.wait(lock, [this] { return !files_.empty(); });
            File file = std::move(files_.front());
            files_.pop_front();
            lock.unlock();
            ::close(file.release());
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable more_;
    std::deque<File> files_;
    bool started_ = false;
    int owner_ = native::own_native_id();
};

}  // namespace

Result<FileInfo> file_info(std::string_view path) {
    struct stat status {};
    // Most names are there as spelt; only the others are sought regardless of case.
    const auto spelt = native::path_as_given(path);
    if (spelt && stat(spelt->c_str(), &status) == 0) {
        TRY(begin_operation(FileOperation::Query));
        return native::info_from(status);
    }
    const bool missing = errno == ENOENT;
    TRY(begin_operation(FileOperation::Query));
    const std::string native = TRY(sought(path, spelt, missing));
    TRY(from_native(stat(native.c_str(), &status)));
    return native::info_from(status);
}

// It has no way to report a failure, so none is planned for it.
bool exists(std::string_view path) {
    const auto spelt = native::path_as_given(path);
    if (spelt && access(spelt->c_str(), F_OK) == 0) return true;
    const auto native = sought(path, spelt, errno == ENOENT);
    return native && access(native->c_str(), F_OK) == 0;
}

Result<std::string> read_file(std::string_view path) {
    return TRY(File::open(path)).read_all();
}

Result<std::string> read_native_file(const std::string& native) {
    return TRY(File::open_native(native)).read_all();
}

Result<> write_file(std::string_view path, std::string_view contents, Privacy privacy, Durability durability) {
    auto replacement = TRY(Replacement::begin(path, privacy, durability));
    TRY(replacement.file().write(contents));
    return replacement.commit();
}

Result<> append_to_log(std::string_view path, std::string_view line) {
    Result<> appended = Error::SharingViolation;
    native::poll_until(long_wait(1s), [&] {
        appended = native::process_state<KeptLogs>().append(path, line);
        return !appended.failed_with(Error::SharingViolation);
    });
    return appended;
}

Result<Replacement> stage_copy(std::string_view source, std::string_view target, Durability durability) {
    return stage_copy_at(source, TRY(copy_target(source, target)), durability);
}

Result<Replacement> stage_move(std::string_view source, std::string_view target, Durability durability) {
    const std::string from = TRY(native_path(source));
    const std::string to = TRY(copy_target(source, target));
    if (auto taken = TRY(Replacement::take_native(from, to, durability))) {
        taken->begin_flush();
        return std::move(*taken);
    }
    return stage_copy_at(source, to, durability);
}

Result<> copy_file(std::string_view source, std::string_view target, IfExists if_exists, Durability durability) {
    const FileInfo from = TRY(file_info(source));
    const std::string to = TRY(copy_target(source, target));
    TRY(begin_operation(FileOperation::Query));
    struct stat status {};
    if (stat(to.c_str(), &status) == 0) {
        if (if_exists == IfExists::Fail) return Error::AccessDenied;
        if (native::info_from(status).identity == from.identity) return {};
    } else if (errno != ENOENT) {
        return last_error();
    }
    return TRY(stage_copy_at(source, to, durability)).commit();
}

void flush_directory(std::string_view path) {
    if (const auto native = native_path(path)) native::flush_names_in(native::canonical(*native).value_or(*native));
}

ScratchDirectory::ScratchDirectory(std::string_view path) {
    const auto native = native_path(path);
    // A directory that cannot be found is flushed like any other.
    native::set_scratch(native ? native::canonical(*native).value_or("") : "");
}

ScratchDirectory::~ScratchDirectory() {
    native::set_scratch("");
}

Result<> move_file(std::string_view source, std::string_view target, IfExists if_exists) {
    const std::string from = TRY(native_path(source));
    const std::string to = TRY(native_path(target));
    {
        const File moved = TRY(open_found(source, {Access::Read, Sharing::DenyAll}));
        if (from == to) return {};
        File replaced;
        if (exists(target)) {
            if (if_exists == IfExists::Fail) return Error::AccessDenied;
            replaced = TRY(File::open(target, {Access::Write, Sharing::DenyAll}));
        }
        TRY(begin_operation(FileOperation::Name));
        if (rename(from.c_str(), to.c_str()) == 0) return {};
        if (errno != EXDEV) return last_error();
    }
    TRY(copy_file(source, target));
    return delete_file(source);
}

Result<> link_file(std::string_view path, std::string_view second_name) {
    const std::string native = TRY(native_path(path));
    const std::string link_name = TRY(native_path(second_name));
    TRY(begin_operation(FileOperation::Link));
    if (link(native.c_str(), link_name.c_str()) == 0) return {};
    // Another file system, one without links, or a file that has as many as it can.
    return errno == EXDEV || errno == EOPNOTSUPP || errno == EMLINK ? Error::AccessDenied : last_error();
}

Result<> delete_file(std::string_view path) {
    const std::string native = TRY(native_path(path));
    struct stat status {};
    TRY(from_native(lstat(native.c_str(), &status)));
    // Deleting a link leaves the file behind it alone, whoever has that open.
    File unshared = S_ISLNK(status.st_mode) ? File() : TRY(open_found(path, {Access::Write, Sharing::DenyAll}));
    TRY(begin_operation(FileOperation::Name));
    TRY(from_native(unlink(native.c_str())));
    struct stat left {};
    if (unshared.is_open() && fstat(unshared.number(), &left) == 0 && left.st_nlink == 0) {
        native::process_state<LateCloses>().add(std::move(unshared));
    }
    return {};
}

Result<> set_read_only(std::string_view path, bool read_only) {
    const std::string native = TRY(native_path(path));
    TRY(begin_operation(FileOperation::Name));
    struct stat status {};
    TRY(from_native(stat(native.c_str(), &status)));
    const mode_t mode = read_only ? status.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : status.st_mode | S_IWUSR;
    return from_native(chmod(native.c_str(), mode & ALLPERMS));
}

Result<> make_directory(std::string_view path) {
    const std::string native = TRY(native_path(path));
    TRY(begin_operation(FileOperation::Name));
    return from_native(mkdir(native.c_str(), ACCESSPERMS));
}

Result<> make_directories(std::string_view path) {
    const std::string full = TRY(full_path(path));
    const auto is_there = [&] { return native::is_directory(native_path(full).value_or("")); };
    if (is_there()) return {};
    TRY(make_directories(directory_of(full)));
    const auto made = make_directory(full);
    // Another process may have been quicker.
    return is_there() ? Result<>() : made;
}

Result<> remove_directory(std::string_view path) {
    if (file_name_of(TRY(full_path(path))).empty()) return Error::AccessDenied;
    const std::string native = TRY(native_path(path));
    TRY(begin_operation(FileOperation::Name));
    // Held open, the directory's block is freed when the thread of late closes lets it go.
    File held(open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (rmdir(native.c_str()) != 0) return errno == ENOENT ? Error::PathNotFound : last_error();
    if (held.is_open()) native::process_state<LateCloses>().add(std::move(held));
    return {};
}

Result<std::vector<FoundFile>> find_files(std::string_view pattern) {
    const std::string full = TRY(full_path(pattern));
    const std::string directory = TRY(native_path(directory_of(full)));
    TRY(begin_operation(FileOperation::Query));

    std::vector<FoundFile> found;
    for (auto& name : TRY(native::names_in(directory))) {
        if (!is_valid_file_name(name) || !matches_pattern(name, file_name_of(full))) continue;
        const std::string native = concat(directory, '/', name);
        struct stat status {};
        if (stat(native.c_str(), &status) != 0 && lstat(native.c_str(), &status) != 0) continue;
        found.push_back({std::move(name), native::info_from(status)});
    }
    if (found.empty()) return Error::NoMoreFiles;
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundFile& a, const FoundFile& b) { return DBCS_STRICMP(a.name, b.name) < 0; });
    return found;
}

Result<std::string> search_path(std::string_view list, std::string_view name, SearchFrom from) {
    TRY(begin_operation(FileOperation::Query));
    if (from == SearchFrom::CurrentDirectory && is_file(name)) return full_path(name);
    while (const auto directory = DBCS_STRTOK(list, ";")) {
        const std::string candidate = join_path(*directory, name);
        if (is_file(candidate)) return full_path(candidate);
    }
    return Error::FileNotFound;
}

Result<std::string> search_program_and_data_paths(std::string_view name) {
    for (const std::string_view list : {"PATH", "DPATH"}) {
        if (auto found = search_path(variable(list).value_or(""), name)) return found;
    }
    return Error::FileNotFound;
}

Result<std::string> read_data_file(std::string_view name) {
    if (!directory_of(name).empty()) return read_file(name);
    const auto found = search_path(variable("DPATH").value_or(""), name);
    if (found) return read_file(*found);
    if (!found.failed_with(Error::FileNotFound)) return found.error();

    for (const auto& shipped : native::names_in(data_directory()).value_or({})) {
        if (equals_ignoring_case(shipped, name)) return read_native_file(concat(data_directory(), '/', shipped));
    }
    return Error::FileNotFound;
}

Result<bool> is_present(std::string_view path) {
    const auto info = file_info(path);
    if (!info && !is_missing(info.error())) return info.error();
    return static_cast<bool>(info);
}

Result<std::vector<FoundFile>> shipped_files() {
    std::vector<FoundFile> files;
    for (auto& name : TRY(native::names_in(data_directory()))) {
        struct stat status {};
        if (stat(concat(data_directory(), '/', name).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        files.push_back({std::move(name), native::info_from(status)});
    }
    return files;
}

}  // namespace tellurin::host
