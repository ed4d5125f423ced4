#include "fileproc/default_config.h"

#include <algorithm>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/scope_exit.h"
#include "fileproc/product.h"
#include "formats/level_profile.h"
#include "formats/tl_ini.h"
#include "host/drives.h"
#include "host/files.h"
#include "host/ini_file.h"

namespace tellurin::fileproc {
namespace {

constexpr size_t most_settings_lines = 20;

Result<> SET_DEFAULT_IN_LEVEL_INI(std::string_view name) {
    const std::string path = level_profile::path_on(host::boot_drive);
    ignore_failure(host::set_read_only(path, false));
    const ScopeExit protect([&path] { ignore_failure(host::set_read_only(path, true)); });

    auto profile = TRY(checked(host::IniFile::open(path), "open", path));
    profile.set(level_profile::application, level_profile::default_config, padded_to(name, level_profile::name_width));
    return checked(profile.save(), "write", path);
}

/// Each with its line end, so that it can be written back as it was.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    for (text = text.substr(0, text.find(ctrl_z)); !text.empty(); text.remove_prefix(lines.back().size())) {
        const size_t end = text.find('\n');
        lines.emplace_back(end == npos ? text : text.substr(0, end + 1));
    }
    return lines;
}

Result<> SET_DEFAULT_IN_PRODUCT_INI(std::string_view directory, std::string_view name) {
    TRY(SET_DEFAULT_IN_LEVEL_INI(name));

    const std::string path = join_path(directory, tl_ini::file_name);
    const auto text = host::read_file(path);
    if (!text) return traced("read the settings", to_number(text.error()), path);
    auto lines = lines_of(*text);
    if (lines.size() > most_settings_lines) return traced("rewrite settings of more than 20 lines", ZAN_FAILED, path);

    const auto line = std::find_if(lines.rbegin(), lines.rend(), [](std::string_view candidate) {
        return starts_with_ignoring_case(candidate, tl_ini::default_config);
    });
    if (line == lines.rend()) return {};
    *line = tl_ini::line(tl_ini::default_config, name);

    std::string settings;
    for (const std::string& kept : lines) settings += kept;
    const auto written = host::write_file(path, settings + ctrl_z);
    if (!written) return traced("write the settings", to_number(written.error()), path);
    weft::show_box(Weft::DefaultChanged, {name});
    return {};
}

}  // namespace

Result<> SET_DEFAULT_IF_CHANGED(const FILE_PROC_CONTEXT& context, std::string_view name) {
    if (DBCS_STRICMP(name, c_text(context.current_default)) == 0) return refuse(Weft::AlreadyDefault);
    // A run refuses a default with a longer name.
    if (name.size() > level_profile::name_width) return refuse(Weft::BadName, {name});
    return SET_DEFAULT_IN_PRODUCT_INI(TRY(directory_or_product(context.directory)), name);
}

}  // namespace tellurin::fileproc
