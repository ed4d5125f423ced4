/*
 * Holds the library's working directories and the path of LUPROF.DAT in one process-wide `paths`
 * object, and builds configuration file names. set_path_names fills that object once;
 * make_file_name calls it first and gives up if it fails. use_current_directory can replace both
 * directories at any later time. Access goes through the mutex, and the getters return copies, so
 * callers hold no reference into the shared state.
 */
#include "nodedef/file_names.h"

#include <tellurin/nodedef.h>

#include <mutex>

#include "base/drive_path.h"
#include "cfgutil/apn_messages.h"
#include "cfgutil/conversions.h"
#include "cfgutil/data_files.h"
#include "cfgutil/verb_defaults.h"
#include "formats/luprof.h"
#include "host/drives.h"
#include "host/files.h"

namespace tellurin::nodedef {
namespace {

constexpr uint16_t bad_directory = 76;
constexpr size_t max_stem_length = 8;

struct KindRow {
    FileKind kind;
    std::string_view extension;
};

/// In the order in which a mask of several kinds is read.
constexpr KindRow kinds[] = {{FileKind::Ndf, ".NDF"}, {FileKind::Cf2, ".CF2"}, {FileKind::Ctl, ".CTL"},
                             {FileKind::Cfg, ".CFG"}, {FileKind::Sec, ".SEC"}, {FileKind::Log, ".LOG"}};

struct Paths {
    // Recursive because set_path_names keeps it locked while it calls use_current_directory, which
    // locks it again.
    std::recursive_mutex mutex;
    bool are_set = false;
    std::string configuration_directory;
    std::string data_directory;
    std::string dlc_file;
} paths;

// The variable exists only so that the registration runs during static initialization. The lambda
// asks for the directory when it is called, so later changes are seen.
const bool data_file_named_here = (name_data_file_with([] { return data_file_in(data_directory()); }), true);

/// Only the first three characters of an extension count.
bool is_allowed(std::string_view extension, FileKinds allowed) {
    for (const KindRow& row : kinds) {
        if (allowed.has(row.kind) && starts_with_ignoring_case(extension, row.extension)) return true;
    }
    return false;
}

/// Where the last name of the path starts. The second byte of a double-byte character is no separator.
size_t start_of_last_name(std::string_view path) {
    size_t start = 0;
    for (const char separator : {':', '\\', '/'}) {
        for (size_t found; (found = find_single_byte(path.substr(start), separator)) != npos;) start += found + 1;
    }
    return start;
}

/// Nobody has a log for these failures yet, so they are always shown.
uint16_t refuse_paths(Apn message, uint16_t code) {
    paths.configuration_directory.clear();
    display_message(MessageType::Error, message, {}, MESSAGE_SHOW_ERRORS, Logging::Off);
    return code;
}

}  // namespace

FileKind wanted_kind(FileKinds mask) {
    for (const KindRow& row : kinds) {
        if (mask.has(row.kind)) return row.kind;
    }
    return FileKind::Log;
}

std::string_view extension_for(FileKind kind) {
    for (const KindRow& row : kinds) {
        if (row.kind == kind) return row.extension;
    }
    return {};
}

std::optional<std::string> make_file_name(std::string_view name, FileKinds allowed, FileKind wanted) {
    if (set_path_names() != 0 || name.size() > max_path_length) return std::nullopt;
    const size_t start = start_of_last_name(name);
    // Searching from the last name keeps a period in a directory name from being taken for the
    // start of an extension.
    const size_t period = name.find('.', start);
    if (period != npos && (period - start > max_stem_length || !is_allowed(name.substr(period), allowed))) {
        return std::nullopt;
    }
    std::string full_name = concat(name.substr(0, period), extension_for(wanted));
    // Checked again because the new extension can make the name longer than the one passed in.
    if (full_name.size() > max_path_length) return std::nullopt;
    return full_name;
}

// `host_result` is written only when the search really runs; once the paths are set it is left
// untouched.
uint16_t set_path_names(uint16_t* host_result) {
    const std::lock_guard lock(paths.mutex);
    if (paths.are_set) return 0;

    const auto found = search_dpath(luprof_file_name);
    if (host_result) *host_result = host::code_of(found);
    if (!found) return refuse_paths(Apn::DlcFileNotFound, NODEDEF_NO_DLC_FILE);
    paths.dlc_file = *found;

    use_current_directory(Separator::UnlessAtRoot);
    if (!host::exists(host::current_directory())) return refuse_paths(Apn::BadCurrentDirectory, bad_directory);
    paths.are_set = true;
    return 0;
}

void use_current_directory(Separator separator) {
    std::string directory = host::current_directory();
    if (separator == Separator::Always || !directory.ends_with(":\\")) directory += '\\';
    const std::lock_guard lock(paths.mutex);
    paths.data_directory = directory;
    paths.configuration_directory = std::move(directory);
}

std::string configuration_directory() {
    const std::lock_guard lock(paths.mutex);
    return paths.configuration_directory;
}

std::string data_directory() {
    const std::lock_guard lock(paths.mutex);
    return paths.data_directory;
}

std::string dlc_file_name() {
    const std::lock_guard lock(paths.mutex);
    return paths.dlc_file;
}

}  // namespace tellurin::nodedef
