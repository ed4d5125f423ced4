/*
 * Reads and rewrites the text files of a product directory as a parameter block directs. Updates
 * read a file whole, a missing one as empty, and change it in memory; settings and bundle list are
 * written back only when they differ. A component's number ties together its place in the block,
 * its file name and its feature number, and the presence of that file is what counts as installed.
 */
#include "tlinst/product_files.h"

#include <set>

#include "base/drive_path.h"
#include "config/installed_product.h"
#include "config/parameters.h"
#include "formats/bundle_list.h"
#include "formats/tl_ini.h"
#include "host/environment.h"
#include "host/files.h"

namespace tellurin::installer {

namespace {

// The position is the component's number, as in block.components, so the order must not change. A
// name left out at the end would silently be empty.
constexpr std::string_view component_files[RUX_COMPONENT_COUNT] = {
    "SSM", "KBDREMAP", "ROPS", "PD", "CMDREF", "MSGREF", "KEYLOCK", "CFGDLG", "OVERVIEW", "GLOSSARY",
};

bundle_list::Feature feature_of(int component) {
    return {bundle_list::first_component_feature + component, std::string(component_files[component])};
}

/// The settings with one line for the key, and all others as they were.
std::string with_setting(std::string_view settings, std::string_view key, std::string_view value) {
    std::string result;
    for (const std::string_view line : split_lines(settings)) {
        // Every line with the key goes, duplicates too, and the new one lands at the end. Without
        // an equals sign, find gives npos and the whole line is compared.
        if (!equals_ignoring_case(trim(line.substr(0, line.find('='))), key)) result += concat(line, crlf);
    }
    return result + tl_ini::line(key, value);
}

bool becomes_default(const RUX_PARAMETERS& block, std::string_view settings) {
    if (block.install_type != RUX_INSTALL_CHANGE || block.make_default == 1) return true;
    // The default may have come from another directory, but its changed files are now in the product's.
    const std::string_view current = trim(tl_ini::find(settings, tl_ini::default_config).value_or(""));
    return equals_ignoring_case(stem_of(current), block.configuration_name);
}

}  // namespace

host::Result<std::string> read_if_present(std::string_view path) {
    auto text = host::read_file(path);
    // Only a missing file becomes empty text. Other errors are passed on, or a caller would take
    // an unreadable file for an empty one and overwrite it.
    return !text && host::is_missing(text.error()) ? std::string() : text;
}

std::string settings_path(const RUX_PARAMETERS& block) {
    return join_path(block.product_directory, tl_ini::file_name);
}

host::Result<> create_settings(const RUX_PARAMETERS& block) {
    // The marker goes first: a run killed between the two writes leaves a marker for a missing
    // file, not a TL.INI that no marker accounts for.
    TRY(host::write_file(join_path(work_directory(block), new_settings_marker), settings_path(block)));
    return host::write_file(settings_path(block),
                            tl_ini::line(tl_ini::workstation_type, concat(block.workstation_code)));
}

host::Result<> update_settings(const RUX_PARAMETERS& block) {
    const std::string old_settings = TRY(read_if_present(settings_path(block)));
    std::string settings = old_settings;
    const bool is_default = becomes_default(block, settings);
    settings = with_setting(settings, tl_ini::workstation_type, concat(block.workstation_code));
    // A change to a configuration that is not the default leaves the path alone, unless there is
    // none yet.
    if (is_default || !tl_ini::find(settings, tl_ini::config_path)) {
        settings = with_setting(settings, tl_ini::config_path, block.product_directory);
    }
    if (is_default) settings = with_setting(settings, tl_ini::default_config, block.configuration_name);
    // Order counts in this comparison: with_setting moves its key to the end, so lines may change
    // places and cause a write though all values stay.
    return settings == old_settings ? host::Result<>() : host::write_file(settings_path(block), settings);
}

host::Result<> save_in_search_path(std::string_view name, std::string_view directory) {
    const std::string saved = host::saved_setting(name).value_or("");
    const std::string wanted = put_first(saved, directory);
    return wanted == saved ? host::Result<>() : host::save_setting(name, wanted);
}

host::Result<> find_installed_components(RUX_PARAMETERS& block) {
    for (int component = 0; component < RUX_COMPONENT_COUNT; ++component) {
        const std::string file = join_path(block.product_directory, feature_of(component).file());
        block.components[component].installed = TRY(host::is_present(file));
    }
    return {};
}

host::Result<> install_components(const RUX_PARAMETERS& block) {
    std::string list;
    for (int component = 0; component < RUX_COMPONENT_COUNT; ++component) {
        const bundle_list::Feature feature = feature_of(component);
        list += feature.line();
        // The file written here is what find_installed_components looks for; the list names every
        // component, installed or not.
        if (block.components[component].install) {
            TRY(host::write_file(join_path(block.product_directory, feature.file()), feature.line()));
        }
    }
    const std::string path = join_path(block.product_directory, bundle_list::file_name);
    return TRY(read_if_present(path)) == list ? host::Result<>() : host::write_file(path, list);
}

host::Result<> save_startup_lines(const RUX_PARAMETERS& block) {
    if (!block.startup_lines) return {};
    const std::string path = join_path(block.product_directory, "STARTUP.LST");
    const std::string saved = TRY(read_if_present(path));

    std::string text;
    // The views point into saved and the block, which outlive the set. Views into text would not
    // do, as it may move when it grows.
    std::set<std::string_view> present;
    for (const std::string_view line : split_lines(saved)) {
        present.insert(line);
        text += concat(line, crlf);
    }
    // The strings follow one another, each ended by a null, and an empty one ends them all: A,
    // null, B, null, null gives A, then B, then stops.
    for (std::string_view line = block.startup_lines; !line.empty(); line = line.data() + line.size() + 1) {
        if (present.insert(line).second) text += concat(line, crlf);
    }
    return host::write_file(path, text);
}

}  // namespace tellurin::installer
