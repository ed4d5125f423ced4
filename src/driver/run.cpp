/*
 * Carries one unattended run from the caller's parameter block to a configuration ready for
 * installation. The phases run in a fixed order and each returns whether to go on, so the first
 * false ends the chain. Warnings and worse gather in code_ through raise, while stop only reports
 * and leaves the code to execute. Parsed settings stay in response_, the configuration's names
 * travel in context_, and results for the caller go into block_. Steps depend on the current
 * directory, so those that leave the work directory are followed by a return to it before work
 * there resumes.
 */
#include "driver/run.h"

#include <tellurin/liftcfg.h>
#include <tellurin/tlinst.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "change/config_files.h"
#include "config/cfg_file.h"
#include "config/installed_product.h"
#include "config/parameters.h"
#include "config/run_files.h"
#include "driver/components.h"
#include "driver/pass_through.h"
#include "driver/profile_level.h"
#include "driver/run_dialogs.h"
#include "driver/run_directories.h"
#include "driver/run_setup.h"
#include "driver/stop_communications.h"
#include "host/country.h"
#include "host/drives.h"
#include "host/exit_list.h"
#include "host/files.h"
#include "migrate/migration.h"
#include "probe/probe.h"
#include "response/response_parser.h"
#include "writers/config_keywords.h"

namespace tellurin {

namespace {

constexpr std::string_view capture_file = "CAPTURE.RSP";

std::optional<std::string> window_program(const RUX_PARAMETERS& block) {
    if (has_flag(block, RUX_FLAG_NO_WINDOW)) return std::nullopt;
    return join_path(c_text(block.installer_directory), "PACEVIEW.EXE");
}

void announce(Msg message) {
    REPORT_MESSAGE(message, {"", FORMAT_DATE_TIME().time});
}

}  // namespace

// The start directory is noted here because start() moves the process to the work directory, and
// RUX_FINISH has to find the way back.
Run::Run(RUX_PARAMETERS& block)
    : block_(block),
      progress_(window_program(block)),
      start_directory_(host::current_directory()),
      work_directory_(work_directory(block)) {}

RunCode Run::execute() {
    const host::ExitRoutine RUX_EXIT_HANDLER([this] {
        progress_.abandon();
        REPORT_MESSAGE(Msg::RunInterrupted);
    });
    if (run_phases_within_storage()) {
        progress_.SEND_PROGRESS(Phase::Done);
    } else {
        // A phase that ended through stop has not touched code_, so the run gets its code here. A
        // higher one already raised is kept.
        raise(RunCode::Stopped);
    }
    return RUX_FINISH();
}

/// A run that runs out of storage ends like any other stop: it says why, closes the window and gives its code.
bool Run::run_phases_within_storage() {
    try {
        // Only a lack of storage is handled here; any other exception leaves execute and reaches
        // the guard in RUX_SHELL.
        return run_phases();
    } catch (const std::bad_alloc&) {
        return stop(Msg::OutOfStorage);
    }
}

bool Run::run_phases() {
    // The order matters: locating sets file_to_parse_, the keyword check may point it at a
    // migrated copy instead, and only then is it read.
    if (!start() || !locate_response_file() || !check_keyword_level() || !read_response_file()) return false;
    if (!choose_update_type()) return false;
    if (update_type_ == UpdateType::FilesOnly) return leave_configuration_alone();
    if (!check_installed_product()) return false;

    block_.install_type = install_type_of(update_type_);
    if (update_type_ == UpdateType::Reinstall || update_type_ == UpdateType::Remove) return RUN_USER_EXITS();
    if (!configure()) return false;
    // Adjusted only after configure, so the steps in there, _INSINSPECTTL20 among them, still see
    // the type that install_type_of gave.
    if (update_type_ == UpdateType::Install && product_drive_is_current() && !block_.upgrade_pending) {
        block_.install_type = RUX_INSTALL_NEW_OVER_CURRENT;
    }
    return true;
}

bool Run::start() {
    DBCS_INIT();
    const auto now = FORMAT_DATE_TIME();
    REPORT_MESSAGE(Msg::RunStarted, {now.date, now.time});
    REPORT_MESSAGE(Msg::LogHeading);
    announce(Msg::Initializing);
    progress_.SEND_PROGRESS(Phase::Initializing);

    // Noted before the work directory is entered, since that may change the current directory of
    // the boot drive.
    boot_drive_directory_ = host::current_directory(block_.boot_drive).value_or(start_directory_);
    return enter_work_directory(block_);
}

bool Run::locate_response_file() {
    announce(Msg::LocatingResponseFile);
    const auto name = with_response_extension(block_.response_file);
    if (!name || !wait_for_diskette(*name)) return false;

    // The name means what it meant to the caller.
    CHANGE_DIRECTORY(boot_drive_directory_);
    // Each drive has its own current directory. With boot drive C restored first and the start
    // directory last, C:SITE.RSP is looked up in C's old directory and a plain SITE.RSP in the
    // start directory.
    CHANGE_DIRECTORY(start_directory_);
    const auto path = host::full_path(*name);
    // Returns to the work directory before the path is judged, so a bad name does not leave the
    // run elsewhere.
    if (!CHANGE_DIRECTORY(work_directory_)) return false;
    // The length is checked before the path is stored in the block.
    if (!path || path->size() > max_path_length) return stop(Msg::FileNotFound, {*name});
    file_to_parse_ = DBCS_STRUPR(*path);
    store_text(block_.response_file, file_to_parse_);
    if (!host::exists(file_to_parse_)) return stop(Msg::ResponseFileNotFound, {file_to_parse_});

    extend_search_paths(block_);
    if (has_flag(block_, RUX_FLAG_KEY_IN_OPTIONS)) context_.change.key = key_in_options(c_text(block_.options));
    REPORT_MESSAGE(Msg::ResponseFileIs, {file_to_parse_});
    return true;
}

bool Run::wait_for_diskette(const std::string& name) {
    const auto drive = drive_of(name);
    // Only a removable drive that lacks the file leads to a prompt. A file missing anywhere else
    // passes here and is reported by locate_response_file.
    if (!drive || kind_of_drive(block_, *drive) != DriveKind::Removable || RESPONSE_FILE_PRESENT(name)) return true;
    // There is one terminal for the progress window and the prompt.
    progress_.SEND_PROGRESS(Phase::Close);
    if (!PROMPT_FOR_DISKETTE(name)) return stop(Msg::DisketteNotInserted);
    progress_.SEND_PROGRESS(Phase::Initializing);
    return true;
}

bool Run::check_keyword_level() {
    if (has_flag(block_, RUX_FLAG_NO_MIGRATION)) return true;
    progress_.SEND_PROGRESS(Phase::CheckingKeywords);
    const RunCode code = MIGRATE_IF_NEEDED();
    // A code below Errors is remembered and the run goes on; from Errors upwards it stops.
    return code < RunCode::Errors ? raise(code) : stop(Msg::MigrationFailed);
}

RunCode Run::MIGRATE_IF_NEEDED() {
    std::string name = block_.migrated_file;
    // With no name given, C:\IN\SITE.RSP yields SITE.MIG, which the next step places in the work
    // directory.
    if (name.empty()) name = with_extension(file_name_of(block_.response_file), ".MIG");
    // The search has to know double-byte characters, because a trail byte can have the value of a
    // backslash. A name that contains a real one is taken as a path and left alone.
    if (DBCS_STRCHR(name, '\\') == npos) name = join_path(work_directory_, name);
    store_text(block_.migrated_file, name);

    const MigrationOutcome outcome = MIGRATE_RESPONSE_FILE(context_, block_.response_file, block_.migrated_file);
    if (outcome.written) {
        file_to_parse_ = block_.migrated_file;
    } else {
        // Nothing was written, so there is no migrated file to keep, and file_to_parse_ still
        // names the original.
        block_.flags &= ~RUX_FLAG_KEEP_MIGRATED;
    }
    return to_run_code(outcome.result);
}

bool Run::read_response_file() {
    begin(Phase::Reading, Msg::ReadingResponseFile);
    return parse(file_to_parse_, response_);
}

bool Run::choose_update_type() {
    const auto type = settings().number(KeywordId::UpdateType);
    if (!type) return stop(Msg::UpdateTypeMissing);
    REPORT_MESSAGE(Msg::UpdateTypeIs, {*type});
    update_type_ = static_cast<UpdateType>(*type);
    return true;
}

/// A migration may have copied a configuration to look at it. The clean-up would file that copy, which may be a
/// model's.
void Run::discard_working_profile() const {
    ignore_failure(host::delete_file(join_path(work_directory_, concat(block_.configuration_name, ".CFG"))));
}

bool Run::leave_configuration_alone() {
    discard_working_profile();
    block_.install_type = RUX_INSTALL_NOTHING;
    REPORT_MESSAGE(Msg::GroupsNotApplied, {update_type_});
    // An empty product directory falls back to the one for the boot drive. The target is then made
    // the same, whichever way the name came about.
    if (!block_.product_directory[0]) store_text(block_.product_directory, product_directory_on(block_.boot_drive));
    store_text(block_.target_directory, block_.product_directory);
    return true;
}

bool Run::check_installed_product() {
    if (!CREATE_TARGET_DIRECTORY(update_type_, settings(), block_)) return false;
    // A type that does not install the product can only work on one that is already there.
    if (!installs_product(update_type_) && !product_is_installed(block_)) {
        return stop(Msg::ProductNotInstalled, {update_type_});
    }
    if (!settings().is_yes(KeywordId::StopCommunications)) return true;
    if (update_type_ == UpdateType::Upgrade) {
        report_ignored(KeywordId::StopCommunications);
        return true;
    }
    // Reads from left to right: with no current release on the product drive there is nothing to
    // stop, otherwise stopping must succeed, and only its failure reaches the message.
    return !product_drive_is_current() || STOP_COMMUNICATIONS() || stop(Msg::CommunicationsNotStopped);
}

bool Run::RUN_USER_EXITS() {
    discard_working_profile();
    REPORT_MESSAGE(Msg::GroupsNotApplied, {update_type_});
    // Assigned directly, because raise can never lower a code.
    code_ = RunCode::Done;  // Nothing that drew a warning is used.
    return run_user_exit(KeywordId::FirstUserExit, Phase::UserExit1, Msg::RunningFirstUserExit) &&
           run_user_exit(KeywordId::SecondUserExit, Phase::UserExit2, Msg::RunningSecondUserExit);
}

bool Run::configure() {
    if (installs_product(update_type_)) set_up_product_directory(block_);
    // What is built in the work directory from here on is filed elsewhere, and the next run clears the directory before
    // it reads anything there, so a power failure can cost nothing that flushing it would have kept.
    const host::ScratchDirectory scratch(work_directory_);
    // The upgrade uses a bare file name and so comes while the work directory is still current.
    // The first exit moves to the product directory, hence the change back before the groups are
    // applied. ConfigureOnly ends without the hand-over to the installation.
    return process_lines(response_) && prepare_configuration() && upgrade_configuration() &&
           CHECK_CONFIG_FILES_FREE(block_) &&
           run_user_exit(KeywordId::FirstUserExit, Phase::UserExit1, Msg::RunningFirstUserExit) &&
           CHANGE_DIRECTORY(work_directory_) && change_configuration() && run_second_user_exit() &&
           (update_type_ == UpdateType::ConfigureOnly || prepare_installation());
}

bool Run::prepare_configuration() {
    // The migration is given the same context, and if the names are already there the
    // configuration is not prepared a second time.
    if (!context_.names) {
        announce(Msg::PreparingConfiguration);
        if (!PREPARE_CONFIG_FILES(context_, settings().text(KeywordId::ModelConfig).value_or(""),
                                  settings().text(KeywordId::UserConfig).value_or(""), update_type_)) {
            return false;
        }
    }
    if (block_.install_type == RUX_INSTALL_NOTHING && !block_.target_directory[0]) {
        store_text(block_.target_directory, block_.product_directory);
    }
    return true;
}

bool Run::upgrade_configuration() {
    if (context_.created_from_template) return true;
    begin(Phase::Upgrading, Msg::UpgradingConfiguration);
    const std::string name = context_.names->name + ".CFG";
    // LIFTCFG takes a pointer to changeable text, so it gets a copy and the message below can
    // still quote the name.
    std::string changeable_name = name;
    UPGRADE_CONTROL_BLOCK upgrade{.configuration = changeable_name.data()};
    LIFTCFG(&upgrade);
    if (upgrade.result == UPGRADE_DONE || upgrade.result == UPGRADE_NOT_NEEDED) return true;
    return stop(upgrade_failure_message(upgrade.result), {name});
}

bool Run::change_configuration() {
    progress_.SEND_PROGRESS(Phase::Changing);
    // Comes before the groups. The check also leaves the level in the context's names, where
    // pass_on_installation_keywords reads it later.
    const auto level = READ_PROFILE_LEVEL(context_);
    if (!level || !CHECK_WORKSTATION_LEVEL(context_, update_type_, *level, settings())) return false;
    announce(Msg::ChangingConfiguration);
    return apply_groups(response_);
}

bool Run::run_second_user_exit() {
    if (!settings().has(KeywordId::SecondUserExit)) return true;
    const bool captures = settings().is_yes(KeywordId::CaptureForUserExit);
    // The capture must exist before the exit starts, so that the exit can read it.
    if (captures && !record_for_user_exit()) return false;
    if (!run_user_exit(KeywordId::SecondUserExit, Phase::UserExit2, Msg::RunningSecondUserExit)) return false;
    if (captures) {
        REPORT_MESSAGE(Msg::DeletingCapture);
        ignore_failure(host::delete_file(join_path(block_.product_directory, capture_file)));
    }
    // The user response file is searched for from the current directory, so this must happen while
    // the exit's product directory is still current.
    return apply_user_response_file() && CHANGE_DIRECTORY(work_directory_);
}

bool Run::record_for_user_exit() {
    begin(Phase::Recording, Msg::RecordingForUserExit);
    const uint16_t call_type = installs_product(update_type_) ? RECORD_FROM_INSTALLING_RUN : RECORD_FROM_RUN;
    // A result below RECORD_FAILED counts as success, even if it is not zero. The temporary
    // strings live until the call has returned.
    return RECORD(context_.names->file("").c_str(), join_path(block_.product_directory, capture_file).c_str(), nullptr,
                  nullptr, call_type) < RECORD_FAILED;
}

bool Run::apply_user_response_file() {
    const auto file =
        host::search_path(host::variable("PATH").value_or(""), "TLUSERX.RSP", host::SearchFrom::CurrentDirectory);
    // Having no such file is the normal case. Other search failures are traced, and then the run
    // also goes on without one.
    if (file.failed_with(host::Error::FileNotFound) || !probe::succeeded(file, "look for", "TLUSERX.RSP")) return true;
    announce(Msg::UserResponseFileFound);
    announce(Msg::ReadingUserResponseFile);
    if (!parse(*file, user_response_)) return false;
    // Merged into the first pool, so settings() answers for both files from here on. The outcome
    // needs no test, since code_ keeps it and the raise in process_lines returns false once
    // Stopped is reached.
    raise(MERGE_USER_SETTINGS(response_.settings, user_response_.settings));
    if (!process_lines(user_response_)) return false;
    announce(Msg::ApplyingUserResponseFile);
    return apply_groups(user_response_);
}

bool Run::prepare_installation() {
    begin(Phase::Preparing, Msg::PreparingInstallation);
    if (_INSINSPECTTL20(&block_) != 0) return false;
    auto profile =
        CfgFile::OPEN_CFG_FILE(context_.names->file(".CFG"), CfgMode::Update, context_.change.key.value_or(""));
    if (!profile) return false;

    block_.profile_handle = profile->handle();
    const bool prepared = _INSCFGHEADERINFO(&block_, INS_NEW_CONFIGURATION) == 0 && pass_on_installation_keywords();
    // On success the open handle passes to the block and outlives the profile object. On failure
    // the object keeps it, and the block must not go on naming it.
    block_.profile_handle = prepared ? profile->release() : 0;
    return prepared;
}

bool Run::pass_on_installation_keywords() {
    raise(COPY_ROPS_INI(settings(), block_, context_.names->level));
    if (settings().is_yes(KeywordId::DefaultConfig)) {
        // Only a Change run can ask for this through the block; for other types the keyword is
        // reported as ignored.
        if (update_type_ == UpdateType::Change) {
            block_.make_default = 1;
        } else {
            report_ignored(KeywordId::DefaultConfig);
        }
    }
    if (APPLY_CONFIG_KEYWORDS(settings(), block_.boot_drive) != 0) return false;

    if (const std::string lines = JOIN_CONFIGSYS_LINES({response_.lines, user_response_.lines}); !lines.empty()) {
        // The block outlives this run, so the text is allocated separately and left to the block's
        // holder. The extra zeroed byte ends the string: 40 characters take 41 bytes.
        auto* copy = static_cast<char*>(std::calloc(lines.size() + 1, 1));
        if (!copy) return stop(Msg::OutOfStorage);
        std::copy(lines.begin(), lines.end(), copy);
        block_.startup_lines = copy;
    }
    SET_WORKSTATION_CODE(context_.names->level, block_);
    return true;
}

RunCode Run::RUX_FINISH() {
    progress_.SEND_PROGRESS(Phase::Close);
    CHANGE_DIRECTORY(start_directory_);
    REPORT_MESSAGE(Msg::RunCodeIs, {code_});
    return code_;
}

/// An exit runs in the product directory, which stays current afterwards.
bool Run::run_user_exit(KeywordId keyword, Phase phase, Msg announcement) {
    const auto command = settings().text(keyword);
    if (!command) return true;
    begin(phase, announcement);
    return CHANGE_DIRECTORY(block_.product_directory) && RUN_USER_EXIT(*command, keyword);
}

bool Run::parse(const std::string& file, RecordPool& pool) {
    const ParseResult result = PARSE_RESPONSE_FILE(file, pool, {.refused_drives = unattended_removable_drives(block_)});
    if (result == ParseResult::Clean) return true;
    // Faults found in a migrated file refer to text the user never wrote, so the file is kept for
    // them to look at.
    if (file == block_.migrated_file && !has_flag(block_, RUX_FLAG_KEEP_MIGRATED)) {
        block_.flags |= RUX_FLAG_KEEP_MIGRATED;
        REPORT_MESSAGE(Msg::MigratedFileHasFaults, {file_name_of(file)});
    }
    // Unknown keywords alone are a warning; any other fault stops the run.
    return raise(result == ParseResult::UnknownKeywords ? RunCode::Warnings : RunCode::Stopped);
}

bool Run::process_lines(const RecordPool& pool) {
    return raise(PROCESS_LINE_RECORDS(pool.lines, work_directory_, start_directory_));
}

bool Run::apply_groups(const RecordPool& pool) {
    const StepResult result = APPLY_RESPONSE_GROUPS(context_.change, *context_.names, pool.sections);
    // Results are ordered by severity. Anything above Warning gives StoppedChanging, but only
    // Error itself adds this message.
    if (result == StepResult::Error) REPORT_MESSAGE(Msg::ConfigurationHasErrors);
    return raise(result <= StepResult::Warning ? to_run_code(result) : RunCode::StoppedChanging);
}

void Run::begin(Phase phase, Msg announcement) {
    progress_.SEND_PROGRESS(phase);
    announce(announcement);
}

void Run::report_ignored(KeywordId keyword) const {
    REPORT_MESSAGE(Msg::KeywordIgnored, {keyword_name(keyword), keyword_name(KeywordId::UpdateType), update_type_});
}

bool Run::raise(RunCode code) {
    // The test is on the highest code so far, so after a stop even a harmless code returns false.
    code_ = std::max(code_, code);
    return code_ < RunCode::Stopped;
}

bool Run::stop(Msg message, const Inserts& inserts) {
    REPORT_MESSAGE(message, inserts);
    // Always false, so that a caller can return it directly or put it behind a failed step with
    // ||.
    return false;
}

bool Run::product_drive_is_current() const {
    // The first character is taken as the drive letter, so the product directory must be a full
    // path by now.
    return GET_DRIVE_STATE(block_, block_.product_directory[0]).holds_current_release();
}

}  // namespace tellurin
