/*
 * Finds the default configuration of an earlier release, either from a settings record on the
 * product drive or from a profile on the boot drive, and turns its name into a path in the product
 * directory.
 */
#include "config/earlier_releases.h"

#include "base/drive_path.h"
#include "config/installed_product.h"
#include "formats/level_profile.h"
#include "formats/settings_record.h"
#include "host/files.h"
#include "host/ini_file.h"
#include "response/reporter.h"

namespace tellurin {

std::optional<std::string> READ_PRO_CONFIG_NAME() {
    constexpr std::string_view file_name = "OVK.PRO";
    if (const auto drive = GET_TLLIB_DRIVE()) {
        const std::string directory = product_directory_on(*drive);
        // A file that cannot be read is searched as empty text and gets no message of its own.
        // Without a drive, a record or a fitting name, control falls through to the one report at
        // the end.
        const std::string file = host::read_file(join_path(directory, file_name)).value_or("");
        const auto name = find_settings_record(text_bytes(file), "OVKCFG");
        if (name && name->size() <= max_configuration_name_length && is_valid_file_name(*name))
            return join_path(directory, *name);
    }
    REPORT_MESSAGE(Msg::NoDefaultConfiguration, {file_name});
    return std::nullopt;
}

std::optional<std::string> read_level_profile_config_name(char boot_drive, char product_drive) {
    const std::string file = level_profile::path_on(boot_drive);
    const auto profile = host::IniFile::open(file);
    if (!profile) {
        REPORT_MESSAGE(Msg::ConfigFileNotRead, {file});
        return std::nullopt;
    }
    // A missing entry goes through the same name test as an empty one.
    const std::string value = profile->get(level_profile::application, level_profile::default_config).value_or("");
    if (!is_valid_file_name(unpadded(value))) {
        REPORT_MESSAGE(Msg::NoDefaultConfiguration, {file});
        return std::nullopt;
    }
    return join_path(product_directory_on(product_drive), unpadded(value));
}

}  // namespace tellurin
