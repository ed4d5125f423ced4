#include "config/run_files.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/drive_path.h"
#include "companions/probe/probe.h"
#include "host/drives.h"
#include "host/exit_list.h"
#include "host/files.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

/// A verify judges the node's files by their times, so these count as much as the bytes.
struct OldFile {
    std::string bytes;
    host::Timestamp modified;
};

/// One file of a configuration, ready to be replaced or, without a replacement, to be deleted.
struct StagedChange {
    std::string source;
    std::string target;
    std::optional<OldFile> old;
    std::optional<host::Replacement> replacement;
};

host::Result<StagedChange> stage(const std::string& source, const std::string& target, bool source_exists) {
    StagedChange change{source, target, std::nullopt, std::nullopt};
    if (TRY(host::is_present(target))) {
        change.old.emplace().bytes = TRY(host::read_file(target));
        change.old->modified = TRY(host::file_info(target)).modified;
    }
    if (source_exists) change.replacement.emplace(TRY(host::stage_copy(source, target)));
    return change;
}

bool commit(StagedChange& change) {
    if (!change.replacement) return delete_or_report(change.target);
    const auto committed = change.replacement->commit(host::NameFlush::Later);
    if (!committed) report_copy_failure(change.source, change.target, committed.error());
    return static_cast<bool>(committed);
}

host::Result<> take_back(const StagedChange& change) {
    if (!change.old) return host::delete_file(change.target);
    auto replacement = TRY(host::Replacement::begin(change.target));
    TRY(replacement.file().write(change.old->bytes));
    TRY(replacement.file().set_modified(change.old->modified));
    return replacement.commit();
}

/// Each new file is flushed before any is renamed, so one flush of the directory after the last rename keeps every file
/// wholly old or wholly new whenever the power fails.
bool commit_together(std::span<StagedChange> changes, std::string_view directory) {
    const host::SignalHold uninterrupted;
    for (size_t done = 0; done < changes.size(); ++done) {
        if (commit(changes[done])) continue;
        for (const StagedChange& change : changes.first(done)) {
            if (!take_back(change)) REPORT_MESSAGE(Msg::ConfigFileLeftNew, {change.target});
        }
        host::flush_directory(directory);
        return false;
    }
    host::flush_directory(directory);
    return true;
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

bool COPY_CONFIG_FILES(std::string_view source, std::string_view directory, std::string_view name) {
    const std::string target = join_path(directory, name);
    const auto members = members_of(source);
    const auto old_members = members ? members_replaced(target + ".CFG") : members.error();
    if (!old_members) {
        report_copy_failure(source, target + ".CFG", old_members.error());
        return false;
    }

    std::vector<StagedChange> changes;
    for (const std::string_view extension : config_extensions) {
        if (!members->contains(extension) && !old_members->contains(extension)) continue;
        const std::string from = with_extension(source, extension);
        const std::string to = concat(target, extension);
        auto staged = stage(from, to, members->contains(extension));
        if (!staged) {
            report_copy_failure(from, to, staged.error());
            return false;
        }
        changes.push_back(std::move(*staged));
    }
    return commit_together(changes, directory);
}

}  // namespace tellurin
