/*
 * Entry points of the installer, built around its parameter block. Each hands a body to
 * installer_entry, which runs it on the block, reports a failed result as a message and turns the
 * outcome into 0 or 1. The bodies therefore only return their errors.
 */
#include <tellurin/tlinst.h>

#include "base/drive_path.h"
#include "base/entry.h"
#include "host/files.h"
#include "profile/client.h"
#include "response/reporter.h"
#include "tlinst/product_files.h"

using namespace tellurin;

namespace {

constexpr uint16_t failure = 1;

/// `action` completes "The installer cannot ...".
template <class Body>
uint16_t installer_entry(RUX_PARAMETERS* block, std::string_view action, Body body) {
    // Without a block the call fails with no message, even where the body makes no use of the
    // block.
    if (!block) return failure;
    return guarded_entry(failure, [&] {
        const host::Result<> result = body(*block);
        if (!result) REPORT_MESSAGE(Msg::InstallerFailed, {action, host::describe(result.error())});
        return result ? 0 : failure;
    });
}

}  // namespace

uint16_t _INSWRITETLINI(RUX_PARAMETERS* parameters) {
    return installer_entry(parameters, "create TL.INI", installer::create_settings);
}

uint16_t _INSFILEMGR(RUX_PARAMETERS* parameters, uint16_t action, const char* source_directory, const char* pattern,
                     const char* target_directory) {
    return installer_entry(parameters, "copy the product's data files", [&](const auto&) -> host::Result<> {
        if (action != INS_COPY_FILES) return host::Error::InvalidParameter;
        const auto files = TRY(host::find_files(join_path(c_text(source_directory), c_text(pattern))));
        // The first failure ends the loop, and files copied before it stay. An empty list counts
        // as success.
        for (const host::FoundFile& file : files) {
            TRY(host::copy_file(join_path(c_text(source_directory), file.name), c_text(target_directory)));
        }
        return {};
    });
}

uint16_t _INSSETPATH(const char* variable, const char* directory, RUX_PARAMETERS* parameters) {
    return installer_entry(parameters, "save the search path", [&](const auto&) {
        return installer::save_in_search_path(c_text(variable), c_text(directory));
    });
}

uint16_t _INSINSPECTTL20(RUX_PARAMETERS* parameters) {
    // The body fills in the caller's own block, so a failure midway leaves the components before
    // it updated.
    return installer_entry(parameters, "inspect the product directory", installer::find_installed_components);
}

uint16_t _INSCFGHEADERINFO(RUX_PARAMETERS* parameters, uint16_t which) {
    return installer_entry(parameters, "accept the new configuration", [&](const auto& block) -> host::Result<> {
        if (which != INS_NEW_CONFIGURATION) return host::Error::InvalidParameter;
        // Nothing is stored: accepting means that the header can be read and has the current
        // level. The level may be looked at only once a header is known to be there.
        const auto header = ProfileHandle(block.profile_handle).read_header();
        if (!header) return host::Error::InvalidHandle;
        if (header->level != current_profile_level) return host::Error::DamagedFile;
        return {};
    });
}
