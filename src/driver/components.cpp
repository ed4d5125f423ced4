/*
 * Settles which components the run installs, then brings ROP.INI and RTR.INI into the product
 * directory. The install flags in the parameter block come first, because the flag of the
 * remote-operations component decides whether the two files are wanted at all. Ignored keywords
 * are only reported, while a failed search or copy turns the result into a warning.
 */
#include "driver/components.h"

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "config/run_files.h"
#include "host/environment.h"
#include "host/files.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

constexpr std::string_view rops_file = "ROP.INI";
constexpr std::string_view router_file = "RTR.INI";

void report_ignored(KeywordId keyword, KeywordId because_of, int value) {
    REPORT_MESSAGE(Msg::KeywordIgnored, {keyword_name(keyword), keyword_name(because_of), value});
}

void choose_components(const RESPONSE_SETTINGS& settings, RUX_PARAMETERS& block, bool is_client) {
    for (size_t index = 0; index < RUX_COMPONENT_COUNT; ++index) {
        RUX_COMPONENT& component = block.components[index];
        // Relies on the keyword ids following the order of the block's components: index 2 belongs
        // to the id InstallSsm + 2.
        const auto keyword = static_cast<KeywordId>(to_number(KeywordId::InstallSsm) + index);
        // A change starts from 0, so that only a yes for a component not yet installed selects it.
        // In other runs a component without a keyword keeps the flag it came with.
        if (block.install_type == RUX_INSTALL_CHANGE) component.install = 0;

        // For a client neither answer touches this flag, and only a yes draws a message.
        if (is_client && keyword == KeywordId::InstallRops) {
            if (settings.is_yes(keyword)) report_ignored(keyword, KeywordId::WorkstationType, RUX_WORKSTATION_CLIENT);
        } else if (settings.is_no(keyword)) {
            component.install = 0;
        } else if (settings.is_yes(keyword) && (!component.installed || block.install_type == RUX_INSTALL_NEW)) {
            component.install = 1;
        }
    }
}

/// The location is "*" for a search along DPATH, the path of ROP.INI, or its directory.
std::optional<std::string> find_side_file_directory(std::string_view location) {
    if (!location.starts_with('*')) {
        return std::string(DBCS_STRICMP(file_name_of(location), rops_file) == 0 ? directory_of(location) : location);
    }
    const auto found = host::search_path(host::variable("DPATH").value_or(""), rops_file);
    if (found) return std::string(directory_of(*found));
    REPORT_MESSAGE(Msg::FileNotOpened, {rops_file});
    return std::nullopt;
}

bool copy_side_files(std::string_view location, std::string_view product_directory) {
    const auto directory = find_side_file_directory(location);
    if (!directory) return false;
    // Both copies are tried. With the first result on the left of the &&, a failure there would
    // skip the second file.
    const bool first_copied = copy_or_report(join_path(*directory, rops_file), product_directory);
    return copy_or_report(join_path(*directory, router_file), product_directory) && first_copied;
}

}  // namespace

RunCode COPY_ROPS_INI(const RESPONSE_SETTINGS& settings, RUX_PARAMETERS& block, WorkstationLevel level) {
    choose_components(settings, block, level == WorkstationLevel::Client);
    if (settings.is_no(KeywordId::InstallFolders)) block.install_folders = 0;

    const auto location = settings.text(KeywordId::RopsIniLocation);
    if (!location) return RunCode::Done;
    const RUX_COMPONENT& rops = block.components[RUX_COMPONENT_ROPS];
    // A component that is already installed gets the files too, even if this run does not install
    // it.
    if (rops.install != 1 && !rops.installed) {
        report_ignored(KeywordId::RopsIniLocation, KeywordId::InstallRops, 0);
        return RunCode::Done;
    }
    return copy_side_files(*location, block.product_directory) ? RunCode::Done : RunCode::Warnings;
}

}  // namespace tellurin
