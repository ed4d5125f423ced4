#include "config/run_files.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/drive_path.h"
#include "host/drives.h"
#include "host/exit_list.h"
#include "host/files.h"
#include "probe/probe.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

/// Always the same, so that the next filing clears what a killed one left.
std::string kept_name(std::string_view target) {
    return concat(target, ".~old");
}

/// The file that is being replaced, under a second name for as long as it may have to come back. Putting it back is a
/// rename, which writes nothing, so it works on a disk that takes no more writes and keeps the file's bytes and time.
/// The name goes with this object, unless the file has been put back or could not be.
class KeptFile {
public:
    /// Nothing where no link can be made.
    static std::optional<KeptFile> keep(std::string_view target) {
        std::string name = kept_name(target);
        // A name that a killed filing left leads to this file or to an older one.
        if (!host::link_file(target, name) && (!host::delete_file(name) || !host::link_file(target, name))) {
            return std::nullopt;
        }
        return KeptFile(std::move(name));
    }

    KeptFile(KeptFile&& other) noexcept : name_(std::exchange(other.name_, {})) {}
    KeptFile& operator=(KeptFile&& other) noexcept {
        std::swap(name_, other.name_);
        return *this;
    }
    ~KeptFile() {
        if (!name_.empty()) ignore_failure(host::delete_file(name_));
    }

    /// Should it fail, the old file stays under its second name.
    host::Result<> put_back(std::string_view target) {
        return host::move_file(std::exchange(name_, {}), target, host::IfExists::Replace);
    }

private:
    explicit KeptFile(std::string name) : name_(std::move(name)) {}

    std::string name_;
};

/// Where no link can be made, the old file is kept in memory. A verify judges the node's files by their times, so these
/// count as much as the bytes.
struct OldCopy {
    std::string bytes;
    host::Timestamp modified;
};

/// One file of a configuration, ready to be replaced or, without a replacement, to be deleted.
struct StagedChange {
    std::string source;
    std::string target;
    std::optional<KeptFile> kept = {};  ///< goes after the replacement, which holds the old file open
    std::optional<OldCopy> copy = {};
    std::optional<host::Replacement> replacement = {};
};

host::Result<StagedChange> stage(const std::string& source, const std::string& target, bool source_exists,
                                 SourceFiles sources) {
    StagedChange change{source, target};
    if (TRY(host::is_present(target))) {
        change.kept = KeptFile::keep(target);
        if (!change.kept) change.copy = OldCopy{TRY(host::read_file(target)), TRY(host::file_info(target)).modified};
    }
    if (source_exists) {
        change.replacement.emplace(
            TRY(sources == SourceFiles::Spent ? host::stage_move(source, target) : host::stage_copy(source, target)));
    }
    return change;
}

bool commit(StagedChange& change) {
    if (!change.replacement) return delete_or_report(change.target);
    const auto committed = change.replacement->commit(host::NameFlush::Later);
    if (!committed) report_copy_failure(change.source, change.target, committed.error());
    return static_cast<bool>(committed);
}

host::Result<> take_back(StagedChange& change) {
    if (change.kept) return change.kept->put_back(change.target);
    if (!change.copy) return host::delete_file(change.target);
    auto replacement = TRY(host::Replacement::begin(change.target));
    TRY(replacement.file().write(change.copy->bytes));
    TRY(replacement.file().set_modified(change.copy->modified));
    return replacement.commit();
}

/// Each new file is flushed before any is renamed, so one flush of the directory after the last rename keeps every file
/// wholly old or wholly new whenever the power fails. The second names of the old files go before that flush too.
bool commit_together(std::span<StagedChange> changes, std::string_view directory) {
    // The writes of all have begun, so the flushes wait for the disk about once rather than once for each.
    for (StagedChange& change : changes) {
        const auto finished = change.replacement ? change.replacement->finish() : host::Result<>();
        if (!finished) {
            report_copy_failure(change.source, change.target, finished.error());
            return false;
        }
    }
    const host::SignalHold uninterrupted;
    size_t done = 0;
    while (done < changes.size() && commit(changes[done])) ++done;
    const bool filed = done == changes.size();
    if (!filed) {
        for (StagedChange& change : changes.first(done)) {
            if (!take_back(change)) REPORT_MESSAGE(Msg::ConfigFileLeftNew, {change.target});
        }
    }
    // A replacement that was not committed holds the old file open, which would keep its second name from going.
    for (StagedChange& change : changes) {
        change.replacement.reset();
        change.kept.reset();
    }
    host::flush_directory(directory);
    return filed;
}

using Extensions = std::set<std::string_view>;

/// The files that make up a configuration. A security file means nothing without node definitions in one form or the
/// other.
host::Result<Extensions> members_of(std::string_view profile) {
    Extensions members = {".CFG"};
    for (const std::string_view extension : {".NDF", ".CF2"}) {
        if (TRY(host::is_present(with_extension(profile, extension)))) members.insert(extension);
    }
    if (members.size() > 1 && TRY(host::is_present(with_extension(profile, ".SEC")))) members.insert(".SEC");
    return members;
}

/// Node files that lie there without a profile are not ours to delete.
host::Result<Extensions> members_replaced(std::string_view profile) {
    if (!TRY(host::is_present(profile))) return Extensions();
    return members_of(profile);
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

bool copy_or_report(std::string_view source, std::string_view target, host::Durability durability) {
    const auto copied = host::copy_file(source, target, host::IfExists::Replace, durability);
    if (!copied) report_copy_failure(source, target, copied.error());
    return static_cast<bool>(copied);
}

bool delete_or_report(std::string_view path) {
    const auto deleted = host::delete_file(path);
    if (!deleted) REPORT_MESSAGE(Msg::FileNotDeleted, {path, deleted.error()});
    return static_cast<bool>(deleted);
}

bool COPY_CONFIG_FILES(std::string_view source, std::string_view directory, std::string_view name,
                       SourceFiles sources) {
    const std::string target = join_path(directory, name);
    const auto members = members_of(source);
    const auto old_members = members ? members_replaced(target + ".CFG") : members.error();
    if (!old_members) {
        report_copy_failure(source, target + ".CFG", old_members.error());
        return false;
    }

    std::vector<StagedChange> changes;
    for (const std::string_view extension : config_extensions) {
        const std::string to = concat(target, extension);
        if (!members->contains(extension) && !old_members->contains(extension)) {
            // Left by a filing that was killed after deleting the file.
            ignore_failure(host::delete_file(kept_name(to)));
            continue;
        }
        const std::string from = with_extension(source, extension);
        auto staged = stage(from, to, members->contains(extension), sources);
        if (!staged) {
            report_copy_failure(from, to, staged.error());
            return false;
        }
        changes.push_back(std::move(*staged));
    }
    return commit_together(changes, directory);
}

}  // namespace tellurin
