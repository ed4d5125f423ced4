/*
 * Prepares the surroundings of a run: its work directory, the response file's name, the search
 * paths, a key from the option string and the installer's files in the product directory. The
 * public functions do not call one another. enter_work_directory passes a failure on to its
 * caller, while set_up_product_directory returns nothing and goes on after a failed copy.
 */
#include "driver/run_setup.h"

#include <tellurin/tlinst.h>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "config/installed_product.h"
#include "config/parameters.h"
#include "config/run_files.h"
#include "formats/luprof.h"
#include "host/environment.h"
#include "host/files.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

bool provide_directory(std::string_view directory) {
    const auto made = host::make_directory(directory);
    // OS/2 answers AccessDenied when the directory exists already, so that passes. If access to
    // the work directory is really denied, CHANGE_DIRECTORY is what notices.
    if (made || made.failed_with(host::Error::AccessDenied)) return true;
    report_directory_failure(directory, made.error());
    return false;
}

void put_in_front(std::string_view variable, std::string_view directories) {
    host::set_variable(variable, concat(directories, ';', host::variable(variable).value_or("")));
}

void write_installer_files(RUX_PARAMETERS& block) {
    _INSWRITETLINI(&block);
    const std::string profile_data = join_path(block.product_directory, luprof_file_name);
    // If the look itself fails, the copy is tried anyway, so that the failure gets reported. The
    // backup must come before the loop below, which has the installer copy a LUPROF.DAT into the
    // same directory.
    if (host::is_present(profile_data).value_or(true)) {
        copy_or_report(profile_data, join_path(work_directory(block), luprof_backup_name));
    }
    // Programs that verify or upgrade outside a run have only the product directory in their DPATH.
    for (const char* pattern : {"LUPROF.DAT", "OVKCFG*.DAT", "VERBKEYS.CTL"}) {
        _INSFILEMGR(&block, INS_COPY_FILES, block.installer_directory, pattern, block.product_directory);
    }
    block.files_written = 1;
}

}  // namespace

bool enter_work_directory(const RUX_PARAMETERS& block) {
    const std::string work = work_directory(block);
    return provide_directory(install_directory(block)) && provide_directory(work) && CHANGE_DIRECTORY(work);
}

std::optional<std::string> with_response_extension(std::string_view name) {
    constexpr std::string_view extension = ".RSP";
    const std::string_view file = file_name_of(name);
    // Only the file name is searched, so a period in a directory does not count. The first period
    // decides: NIGHT gives NIGHT.RSP, but A.B.RSP is refused because its extension is taken to be
    // .B.RSP.
    const size_t period = DBCS_STRCHR(file, '.');
    if (period == npos) return concat(name, extension);
    if (equals_ignoring_case(file.substr(period), extension)) return std::string(name);
    REPORT_MESSAGE(Msg::WrongResponseExtension, {name});
    return std::nullopt;
}

void extend_search_paths(const RUX_PARAMETERS& block) {
    std::string front(without_last_separator(directory_of(block.response_file)));
    if (const std::string_view extra = c_text(block.extra_directory); !extra.empty()) front += concat(';', extra);
    put_in_front("PATH", front);
    put_in_front("DPATH", concat(front, ';', c_text(block.installer_directory)));
}

// The last /KL wins, so "/KL:abc /KLdef" gives def. A bare /KL gives an empty key, which is not
// the same as no key.
std::optional<std::string> key_in_options(std::string_view options) {
    constexpr std::string_view option_name = "KL";
    std::optional<std::string> key;
    const size_t first_option = options.find('/');
    if (first_option == npos) return key;
    for (std::string_view option : split(options.substr(first_option), '/')) {
        if (!starts_with_ignoring_case(option, option_name)) continue;
        option.remove_prefix(option_name.size());
        if (option.starts_with(':')) option.remove_prefix(1);
        key = trim_right(option);
    }
    return key;
}

void set_up_product_directory(RUX_PARAMETERS& block) {
    if (!GET_DRIVE_STATE(block, block.product_directory[0]).holds_current_release()) write_installer_files(block);
    // A PATH that already holds the directory is left alone, so it is not added twice.
    if (list_holds(host::variable("PATH").value_or(""), block.product_directory)) return;
    _INSSETPATH("PATH", block.product_directory, &block);
    put_in_front("PATH", block.product_directory);
}

}  // namespace tellurin
