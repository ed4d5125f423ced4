/*
 * Replaces a profile's configuration files as a set, and holds small file helpers that report
 * their own failures. COPY_CONFIG_FILES picks the extensions, stages each file and commits only
 * when all of them are staged. Staging also keeps the old target in memory, which lets
 * commit_together undo the commits already made when a later one fails.
 */
#include "driver/run_files.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/drive_path.h"
#include "companions/probe/probe.h"
#include "driver/reporter.h"
#include "host/drives.h"
#include "host/exit_list.h"
#include "host/files.h"

namespace tellurin {

namespace {

/// A verify judges the node's files by their times, so these count as much as the bytes.
struct OldFile {
    std::string bytes;
    host::Timestamp modified;
};

// A file that is staged but not yet in place. When old is empty the target did not exist, so
// undoing the copy means deleting it.
struct StagedCopy {
    std::string source;
    std::string target;
    std::optional<OldFile> old;
    host::Replacement replacement;
};

host::Result<StagedCopy> stage(const std::string& source, const std::string& target) {
    std::optional<OldFile> old;
    // The old bytes and time must be read before the commit, which replaces them on disk.
    if (TRY(host::is_present(target))) {
        old.emplace().bytes = TRY(host::read_file(target));
        old->modified = TRY(host::file_info(target)).modified;
    }
    auto replacement = TRY(host::stage_copy(source, target));
    return StagedCopy{source, target, std::move(old), std::move(replacement)};
}

host::Result<> take_back(const StagedCopy& copy) {
    if (!copy.old) return host::delete_file(copy.target);
    auto replacement = TRY(host::Replacement::begin(copy.target));
    TRY(replacement.file().write(copy.old->bytes));
    // The time is set after the write, which would change it, and before the commit, so that the
    // file comes back with its old time already in place.
    TRY(replacement.file().set_modified(copy.old->modified));
    return replacement.commit();
}

// With .CFG, .NDF and .SEC staged, a failure at .SEC comes with done = 2, so the first two are
// taken back. The failing one is left out, since its commit did not succeed.
bool commit_together(std::span<StagedCopy> copies) {
    // Lives to the end of the function, so it covers the taking back as well as the commits.
    const host::SignalHold uninterrupted;
    for (size_t done = 0; done < copies.size(); ++done) {
        const auto committed = copies[done].replacement.commit();
        if (committed) continue;
        report_copy_failure(copies[done].source, copies[done].target, committed.error());
        for (const StagedCopy& copy : copies.first(done)) {
            // A file that cannot be restored is reported, and the loop still goes on to the
            // others.
            if (!take_back(copy)) REPORT_MESSAGE(Msg::ConfigFileNotWritten, {copy.target});
        }
        return false;
    }
    return true;
}

/// A security file means nothing without node definitions in one form or the other.
host::Result<std::vector<std::string_view>> extensions_to_copy(std::string_view profile) {
    // .CFG is listed without looking for it. If it is missing, staging fails and COPY_CONFIG_FILES
    // reports that.
    std::vector<std::string_view> extensions = {".CFG"};
    for (const std::string_view extension : {".NDF", ".CF2"}) {
        if (TRY(host::is_present(with_extension(profile, extension)))) extensions.push_back(extension);
    }
    // More than one entry means that .NDF or .CF2 was found.
    if (extensions.size() > 1 && TRY(host::is_present(with_extension(profile, ".SEC")))) extensions.push_back(".SEC");
    return extensions;
}

}  // namespace

bool CHANGE_DIRECTORY(std::string_view path) {
    const auto entered = host::enter_directory(path);
    if (probe::succeeded(entered, "enter the directory", path)) return true;
    report_directory_failure(path, entered.error());
    return false;
}

void report_directory_failure(std::string_view directory, host::Error error) {
    REPORT_MESSAGE(Msg::DirectoryFailure, {error, directory, host::describe(error)});
}

void report_copy_failure(std::string_view source, std::string_view target, host::Error error) {
    REPORT_MESSAGE(Msg::CopyFailed, {source, target, error, host::describe(error)});
}

bool copy_or_report(std::string_view source, std::string_view target) {
    const auto copied = host::copy_file(source, target);
    if (!copied) report_copy_failure(source, target, copied.error());
    return static_cast<bool>(copied);
}

bool delete_or_report(std::string_view path) {
    const auto deleted = host::delete_file(path);
    if (!deleted) REPORT_MESSAGE(Msg::FileNotDeleted, {path, deleted.error()});
    return static_cast<bool>(deleted);
}

bool COPY_CONFIG_FILES(std::string_view source, std::string_view directory, std::string_view name) {
    const std::string target = join_path(directory, name);
    const auto extensions = extensions_to_copy(source);
    if (!extensions) {
        report_copy_failure(source, target + ".CFG", extensions.error());
        return false;
    }

    std::vector<StagedCopy> copies;
    for (const std::string_view extension : *extensions) {
        const std::string from = with_extension(source, extension);
        const std::string to = concat(target, extension);
        auto staged = stage(from, to);
        // Nothing has been committed at this point, so giving up leaves the old targets as they
        // were.
        if (!staged) {
            report_copy_failure(from, to, staged.error());
            return false;
        }
        copies.push_back(std::move(*staged));
    }
    return commit_together(copies);
}

}  // namespace tellurin
