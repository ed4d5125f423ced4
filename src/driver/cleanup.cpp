/*
 * Ends a run: takes back what a failed run wrote for the product, files the configuration and the
 * logs, and removes the work directory. The order of the steps in Cleanup::run matters. The target
 * directory is chosen before anything is kept there, the configuration and the migrated file are
 * dealt with before the work directory is emptied, and the outcome is logged before the log is
 * copied. The steps share the parameter block, and filing may still change its final code, so the
 * outcome is worked out afterwards.
 */
#include "driver/cleanup.h"

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "config/installed_product.h"
#include "config/parameters.h"
#include "config/run_code.h"
#include "config/run_files.h"
#include "driver/run_dialogs.h"
#include "driver/run_setup.h"
#include "formats/keyword_table.h"
#include "formats/luprof.h"
#include "formats/profile_files.h"
#include "formats/tl_ini.h"
#include "host/drives.h"
#include "host/files.h"
#include "probe/probe.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

// The separator is part of the comparison, so that C:\TLOLD\A does not count as lying below C:\TL.
// Case is ignored, and the directory itself is not below itself.
bool lies_below(std::string_view path, std::string_view directory) {
    const std::string start = concat(without_last_separator(directory), '\\');
    return DBCS_STRNICMP(path, start, start.size()) == 0;
}

// A file that is already missing is as good as deleted. Other failures are only traced and do not
// change the outcome of the run.
void delete_if_present(std::string_view path) {
    const auto deleted = host::delete_file(path);
    if (!deleted && !host::is_missing(deleted.error())) probe::trace_failure("delete", deleted.error(), path);
}

// Codes without a case of their own, RUX_STOPPED_CHANGING among them, read as a stopped run.
Msg outcome_message(uint16_t final_code) {
    switch (final_code) {
    case RUX_DONE:
    case RUX_RESTART: return Msg::OutcomeDone;
    case RUX_WARNINGS:
    case RUX_RESTART_WITH_WARNINGS: return Msg::OutcomeWarnings;
    case RUX_ERRORS: return Msg::OutcomeErrors;
    case RUX_INSTALLATION_FAILED: return Msg::OutcomeInstallationFailed;
    default: return Msg::OutcomeStopped;
    }
}

class Cleanup {
public:
    explicit Cleanup(RUX_PARAMETERS& block) : block_(block) {}

    uint16_t run();

private:
    bool failed() const { return counts_as_failed(block_.final_code); }
    std::string in_product_directory(std::string_view name) const { return join_path(block_.product_directory, name); }

    void restore_installer_files();
    void choose_target_directory();
    void file_configuration();
    void keep_half_changed(std::string_view profile) const;
    void settle_migrated_file() const;
    void remove_work_directory() const;
    void log_outcome() const;
    void file_logs() const;

    // The caller's own block, so a changed final code reaches the caller. It is declared first
    // because work_directory_ is initialised from it, and members are initialised in the order of
    // their declaration.
    RUX_PARAMETERS& block_;
    // Taken at construction, before run() makes the work directory current, so that
    // remove_work_directory() can go back there.
    const std::string start_directory_ = host::current_directory();
    const std::string work_directory_ = work_directory(block_);
    std::string target_directory_;  ///< takes the run log, and what a failed run leaves for inspection
};

// Returns RUX_STOPPED, with nothing cleaned up, when the work directory cannot be made current.
// Otherwise it returns 0 even after a failed run, whose result stays in the block's final code.
uint16_t Cleanup::run() {
    REPORT_MESSAGE(Msg::CleaningUp, {"", FORMAT_DATE_TIME().time});
    // Must come before the other steps, since they build their paths from the product directory.
    if (!block_.product_directory[0]) {
        store_text(block_.product_directory, product_directory_on(GET_TLLIB_DRIVE().value_or(block_.boot_drive)));
    }
    if (!CHANGE_DIRECTORY(work_directory_)) return RUX_STOPPED;

    if (block_.files_written == 1 && failed()) restore_installer_files();
    choose_target_directory();
    file_configuration();
    settle_migrated_file();
    remove_work_directory();
    log_outcome();
    file_logs();

    const Msg outcome = outcome_message(block_.final_code);
    if (block_.show_failure_box && outcome != Msg::OutcomeDone && outcome != Msg::OutcomeWarnings) {
        SHOW_FAILURE_BOX(block_.final_code, target_directory_);
    }
    return 0;
}

void Cleanup::restore_installer_files() {
    const std::string backup = join_path(work_directory_, luprof_backup_name);
    // When the query itself fails, the backup is assumed to exist. The copy then reports its
    // failure, whereas assuming the opposite would delete a file that may be older than the run.
    if (host::is_present(backup).value_or(true)) {
        copy_or_report(backup, in_product_directory(luprof_file_name));
    } else {
        delete_if_present(in_product_directory(luprof_file_name));
    }
    for (const std::string_view name : {tl_ini::file_name, profile_files::default_records,
                                        profile_files::configuration_template, keyword_file_name}) {
        delete_if_present(in_product_directory(name));
    }
    if (block_.final_code != RUX_INSTALLATION_FAILED) block_.files_written = 0;
}

void Cleanup::choose_target_directory() {
    const auto info = host::file_info(block_.product_directory);
    if (!info.failed_with(host::Error::FileNotFound)) probe::succeeded(info, "query", block_.product_directory);
    // A new installation that failed leaves its files in the installation directory, even when the
    // product directory exists.
    const bool usable = info && info->is_directory && !(block_.install_type == RUX_INSTALL_NEW && failed());
    target_directory_ = usable ? block_.product_directory : install_directory(block_);
}

void Cleanup::file_configuration() {
    const std::string profile = join_path(work_directory_, concat(block_.configuration_name, ".CFG"));
    // Only a definite "not found" ends the step quietly. After another error the copy is still
    // tried.
    if (host::file_info(profile).failed_with(host::Error::FileNotFound)) return;
    // Asked before failed(), so that a half-changed profile is kept whatever that says of this
    // code.
    if (block_.final_code == RUX_STOPPED_CHANGING) return keep_half_changed(profile);
    if (failed()) return;

    const char* home = block_.install_type == RUX_INSTALL_NOTHING ? block_.target_directory : block_.product_directory;
    // The work directory goes next, so its files are moved rather than copied.
    const bool filed = COPY_CONFIG_FILES(profile, home, block_.configuration_name, SourceFiles::Spent);
    if (!filed) block_.final_code = RUX_STOPPED;
}

void Cleanup::keep_half_changed(std::string_view profile) const {
    constexpr size_t digits = 5;
    // Takes the first number whose .CFG is free: with TLR00000.CFG and TLR00001.CFG in place, the
    // profile is kept as TLR00002.
    for (unsigned number = 0;; ++number) {
        const std::string name = "TLR" + decimal(number, digits);
        if (host::exists(join_path(target_directory_, name + ".CFG"))) continue;
        REPORT_MESSAGE(Msg::HalfChangedKept, {block_.configuration_name, target_directory_, name});
        COPY_CONFIG_FILES(profile, target_directory_, name, SourceFiles::Spent);
        return;
    }
}

void Cleanup::settle_migrated_file() const {
    const std::string_view file = block_.migrated_file;
    if (file.empty()) return;
    // A file to be kept stays where it is unless it lies in the work directory, which is about to
    // go; from there it is copied out first. Without the flag it is deleted wherever it lies.
    if (has_flag(block_, RUX_FLAG_KEEP_MIGRATED)) {
        if (!lies_below(file, work_directory_)) return;
        REPORT_MESSAGE(Msg::MigratedFileKept, {file_name_of(file), target_directory_});
        probe::succeeded(host::copy_file(file, target_directory_), "copy", file);
    }
    delete_if_present(file);
}

void Cleanup::remove_work_directory() const {
    for (const host::FoundFile& file : host::find_files(join_path(work_directory_, "*.*")).value_or({})) {
        const std::string path = join_path(work_directory_, file.name);
        // The copy of a read-only data file is read-only too.
        if (file.info.read_only) ignore_failure(host::set_read_only(path, false));
        // Subdirectories are not emptied. One that is there makes the removal below fail, and that
        // is reported.
        if (!file.info.is_directory) delete_or_report(path);
    }
    // This path names no drive, so it moves the work directory's own drive to its root. Going
    // straight to a start directory on another drive would leave the work directory current on its
    // drive, where it could not be removed.
    CHANGE_DIRECTORY("\\");
    CHANGE_DIRECTORY(start_directory_);
    if (const auto removed = host::remove_directory(work_directory_); !removed) {
        report_directory_failure(work_directory_, removed.error());
    }
}

void Cleanup::log_outcome() const {
    const auto now = FORMAT_DATE_TIME();
    REPORT_MESSAGE(Msg::RunEnded, {now.date, now.time});
    const Msg outcome = outcome_message(block_.final_code);
    REPORT_MESSAGE(outcome);
    if (outcome != Msg::OutcomeDone) REPORT_MESSAGE(Msg::SeeEarlierMessages);
}

/// A log that a power failure takes away costs no configuration, so its copies are not flushed.
void Cleanup::file_logs() const {
    constexpr auto unflushed = host::Durability::Scratch;
    if (const std::string_view copy = c_text(block_.installer_log_copy); !copy.empty()) {
        copy_or_report(join_path(c_text(block_.installer_directory), "TL.LOG"), copy, unflushed);
    }
    const std::string log = run_log_name();
    if (log.empty()) return;
    if (const std::string_view copy = c_text(block_.run_log_copy); !copy.empty()) copy_or_report(log, copy, unflushed);
    // A log below the product directory stays there. Any other is deleted further down, but only
    // once this copy has succeeded.
    if (lies_below(log, block_.product_directory) || !copy_or_report(log, target_directory_, unflushed)) return;

    // Either copy may have been onto the log itself, which is then the one to keep.
    const auto is_the_log = [&](std::string_view path) {
        // Compares identities rather than names, since two different paths can lead to one file.
        const auto first = host::file_info(log);
        const auto second = host::file_info(path);
        return first && second && first->identity == second->identity;
    };
    if (is_the_log(join_path(target_directory_, file_name_of(log))) || is_the_log(c_text(block_.run_log_copy))) return;
    delete_if_present(log);
}

}  // namespace

uint16_t clean_up_after_run(RUX_PARAMETERS& block) {
    return Cleanup(block).run();
}

}  // namespace tellurin
