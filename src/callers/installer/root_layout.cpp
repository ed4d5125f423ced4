#include "callers/installer/root_layout.h"

#include "base/drive_path.h"
#include "config/parameters.h"
#include "formats/tl_ini.h"
#include "host/drives.h"
#include "host/files.h"
#include "host/ini_file.h"
#include "host/process.h"
#include "tlinst/product_files.h"
#include "writers/config_keywords.h"

namespace tellurin::installer {

namespace {

host::Result<> provide_system_profile(SystemProfile profile) {
    const std::string path = system_profile_path(profile, host::boot_drive);
    if (TRY(host::is_present(path))) return {};
    auto file = TRY(host::IniFile::open(path));
    if (profile == SystemProfile::Workstation) {
        // Zeros tell an upgrade that it may fill these in from the old configuration.
        file.set("HVPD", "MCT", "0000");
        file.set("HVPD", "MSN", "0000000");
        file.set("HVPD", "MMN", "000");
        file.set("HVPD", "POM", "00");
    }
    return file.save();
}

host::Result<> provide_data_file(const host::FoundFile& shipped) {
    const std::string path = join_path(installer_directory, to_upper(shipped.name));
    const auto present = host::file_info(path);
    if (present && present->modified >= shipped.info.modified) return {};
    return host::write_file(path, TRY(host::read_native_file(concat(host::data_directory(), '/', shipped.name))));
}

/// Only a run that came to its end gives the settings a default configuration.
host::Result<> take_back_unfinished_settings(std::string_view path) {
    if (file_name_of(path) != tl_ini::file_name) return {};
    const std::string settings = TRY(read_if_present(path));
    return tl_ini::find(settings, tl_ini::default_config) ? host::Result<>() : discard_file(path);
}

}  // namespace

host::Result<> lay_out_root() {
    TRY(host::make_directories(installer_directory));
    for (const SystemProfile profile : system_profiles) TRY(provide_system_profile(profile));
    for (const host::FoundFile& file : TRY(host::shipped_files())) TRY(provide_data_file(file));

    // A migration verifies before there is a product directory, and this then stands in for it.
    if (const std::string settings = join_path(installer_directory, tl_ini::file_name); !host::exists(settings)) {
        TRY(host::write_file(settings, tl_ini::line(tl_ini::config_path, installer_directory)));
    }
    return host::link_program("PACEVIEW", join_path(installer_directory, "PACEVIEW.EXE"));
}

host::Result<> clear_leftovers(const RUX_PARAMETERS& block) {
    const std::string work = work_directory(block);
    if (!TRY(host::is_present(work))) return {};
    TRY(take_back_unfinished_settings(TRY(read_if_present(join_path(work, new_settings_marker)))));

    const auto files = host::find_files(join_path(work, "*.*"));
    if (files.failed_with(host::Error::NoMoreFiles)) return {};
    for (const host::FoundFile& file : TRY(files)) {
        if (!file.info.is_directory) TRY(discard_file(join_path(work, file.name)));
    }
    return {};
}

host::Result<> discard_file(std::string_view path) {
    const auto info = host::file_info(path);
    if (!info) return host::is_missing(info.error()) ? host::Result<>() : info.error();
    if (info->read_only) TRY(host::set_read_only(path, false));
    return host::delete_file(path);
}

}  // namespace tellurin::installer
