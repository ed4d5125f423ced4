#include "callers/installer/installation.h"

#include <cstdlib>

#include "base/drive_path.h"
#include "callers/installer/root_layout.h"
#include "config/installed_product.h"
#include "config/parameters.h"
#include "config/run_code.h"
#include "host/drives.h"
#include "host/files.h"
#include "host/task_list.h"
#include "profile/client.h"
#include "response/reporter.h"
#include "response/response_parser.h"
#include "tlinst/product_files.h"

namespace tellurin::installer {

namespace {

// The clean-up moves the run log to one of two places, so we have it leave a copy where we can find it.
constexpr const char* run_log_path = R"(C:\VNT\TLSETUP\TLRINST.LOG)";
constexpr const char* run_log_copy_path = R"(C:\VNT\TLSETUP\LASTRUN.LOG)";
constexpr const char* history_path = R"(C:\VNT\TLSETUP\TL.LOG)";

constexpr std::string_view search_paths[] = {"PATH", "DPATH"};
constexpr std::string_view key_variable = "TELLURIN_KEY";

/// A product that was not put there by us is not along the search paths yet.
void make_reachable(std::string_view directory) {
    for (const std::string_view name : search_paths) {
        const std::string list = host::variable(name).value_or("");
        if (!list_holds(list, directory)) host::set_variable(name, put_first(list, directory));
    }
}

/// Faults of the file are left for the run to report.
std::optional<uint16_t> workstation_type_in(std::string_view response_file) {
    const std::string name = concat(response_file, extension_of(response_file).empty() ? ".RSP" : "");
    const std::string file = host::full_path(name).value_or(name);
    const std::string data_path = host::variable("DPATH").value_or("");
    host::set_variable("DPATH", put_first(data_path, directory_of(file)));
    RecordPool pool;
    PARSE_RESPONSE_FILE(file, pool, {.settings_only = true});
    host::set_variable("DPATH", data_path);
    return pool.settings.number(KeywordId::WorkstationType);
}

bool done(const host::Result<>& result, std::string_view action) {
    if (!result) REPORT_MESSAGE(Msg::InstallerFailed, {action, host::describe(result.error())});
    return static_cast<bool>(result);
}

}  // namespace

Installation::Installation(std::string_view response_file, bool window) {
    store_text(response_file_, response_file);
    store_text(source_path_, installer_directory);
    block_.response_file = response_file_;
    block_.installer_directory = installer_directory;
    block_.source_path = source_path_;
    block_.product_directory = product_directory_;
    block_.configuration_name = configuration_name_;
    block_.target_directory = target_directory_;
    block_.run_log_copy = run_log_copy_path;
    block_.migrated_file = migrated_file_;
    block_.boot_drive = host::boot_drive;
    block_.flags = window ? 0 : RUX_FLAG_NO_WINDOW;
    block_.install_folders = 1;
}

Installation::~Installation() {
    std::free(block_.startup_lines);
}

host::Result<> Installation::prepare(std::optional<uint16_t> workstation) {
    TRY(lay_out_root());
    TRY(clear_leftovers(block_));
    host::set_variable(message_file_variable, join_path(installer_directory, "WIB.MSG"));
    host::set_variable(log_file_variable, run_log_path);

    TRY(drives_.look_at_drives());
    drives_.describe_in(block_);
    if (const auto drive = drives_.product_drive()) {
        store_text(product_directory_, product_directory_on(*drive));
        make_reachable(product_directory_);
    }
    block_.workstation_code = workstation ? *workstation : choose_workstation();
    take_key();

    TRY(discard_file(run_log_copy_path));
    return discard_file(run_log_path);
}

uint16_t Installation::choose_workstation() const {
    if (const auto given = workstation_type_in(response_file_)) return *given;
    const uint16_t installed = GET_DRIVE_STATE(block_, product_directory_[0]).kind;
    return installed != 0 ? installed : uint16_t{RUX_WORKSTATION_STANDALONE};
}

/// The user exits have no business with the key.
void Installation::take_key() {
    const auto key = host::variable(key_variable);
    if (!key) return;
    host::unset_variable(key_variable);
    options_ = "/KL:" + *key;
    block_.options = options_.c_str();
    block_.flags |= RUX_FLAG_KEY_IN_OPTIONS;
}

uint16_t Installation::run() {
    block_.final_code = RUX_SHELL(&block_);
    close_profile();
    has_result_ = host::exists(join_path(work_directory(block_), concat(configuration_name_, ".CFG")));

    const bool installs = leaves_product_configured();
    const bool settings_are_new = block_.files_written == 1;
    const auto old_settings = host::read_file(settings_path(block_));
    if (installs) finish_installing();
    RUX_CLEANUP(&block_);

    // The settings must not name a configuration that could not be filed.
    if (installs && counts_as_failed(block_.final_code)) {
        if (settings_are_new) {
            ignore_failure(discard_file(settings_path(block_)));
        } else if (old_settings) {
            ignore_failure(host::write_file(settings_path(block_), *old_settings));
        }
    }
    const auto now = FORMAT_DATE_TIME();
    ignore_failure(host::append_to_log(
        history_path, concat(now.date, ' ', now.time, ' ', response_file_, ": run code ", block_.final_code, crlf)));
    return block_.final_code;
}

void Installation::close_profile() {
    if (block_.profile_handle == 0 || Profile(std::exchange(block_.profile_handle, 0)).close()) return;
    REPORT_MESSAGE(Msg::ConfigFileNotWritten, {concat(configuration_name_, ".CFG")});
    block_.final_code = RUX_STOPPED;
}

/// Update types 1 to 3.
bool Installation::leaves_product_configured() const {
    return filed_in() && block_.install_type != RUX_INSTALL_NOTHING;
}

void Installation::finish_installing() {
    const bool adds_folder = block_.install_folders && block_.install_type != RUX_INSTALL_CHANGE;
    const bool finished =
        done(install_components(block_), "install the components") &&
        done(save_startup_lines(block_), "save the CONFIGSYSLINE texts") &&
        (!adds_folder || done(host::add_program_entry(join_path(product_directory_, "TLSETUP.EXE"), "Tellurin Setup"),
                              "add the product to the program list")) &&
        done(save_in_search_path("PATH", product_directory_), "save PATH") &&
        done(save_in_search_path("DPATH", product_directory_), "save DPATH") &&
        done(update_settings(block_), "update TL.INI");
    if (!finished) block_.final_code = RUX_INSTALLATION_FAILED;
}

std::string Installation::run_log() const {
    const auto log = host::read_file(run_log_path);
    return log ? *log : host::read_file(run_log_copy_path).value_or("");
}

std::optional<std::string> Installation::filed_in() const {
    if (counts_as_failed(block_.final_code) || !has_result_) return std::nullopt;
    return block_.install_type == RUX_INSTALL_NOTHING ? target_directory_ : product_directory_;
}

}  // namespace tellurin::installer
