#include "driver/run_files.h"

#include <optional>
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

struct StagedCopy {
    std::string source;
    std::string target;
    host::Replacement replacement;
};

/// A security file means nothing without node definitions in one form or the other.
host::Result<std::vector<std::string_view>> extensions_to_copy(std::string_view profile) {
    std::vector<std::string_view> extensions = {".CFG"};
    for (const std::string_view extension : {".NDF", ".CF2"}) {
        if (TRY(host::is_present(with_extension(profile, extension)))) extensions.push_back(extension);
    }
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
        auto staged = host::stage_copy(from, to);
        if (!staged) {
            report_copy_failure(from, to, staged.error());
            return false;
        }
        copies.push_back({from, to, std::move(*staged)});
    }
    const host::SignalHold uninterrupted;
    for (StagedCopy& copy : copies) {
        if (const auto committed = copy.replacement.commit(); !committed) {
            report_copy_failure(copy.source, copy.target, committed.error());
            return false;
        }
    }
    return true;
}

}  // namespace tellurin
