#include "fileproc/choice.h"

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "formats/profile_files.h"
#include "host/drives.h"
#include "host/files.h"

namespace tellurin::fileproc {
namespace {

constexpr size_t longest_name = 12;

bool is_acceptable(std::string_view name) {
    return name.size() <= longest_name && is_valid_file_name(name) && DBCS_STRCHR(name, '.') == npos;
}

host::Result<std::string> existing_directory(std::string_view directory) {
    const std::string path = TRY(host::full_path(directory_path(directory)));
    if (!TRY(host::file_info(path)).is_directory) return host::Error::PathNotFound;
    return DBCS_STRUPR(without_last_separator(path));
}

}  // namespace

std::string directory_path(std::string_view directory) {
    return directory.ends_with(':') ? concat(directory, '\\') : std::string(directory);
}

Choice Choice::of(std::string_view directory, std::string_view name, std::string_view description) {
    return {DBCS_STRUPR(directory.empty() ? host::current_directory() : directory), DBCS_STRUPR(name),
            std::string(description)};
}

std::string Choice::file() const {
    return join_path(directory, concat(name, profile_files::extension));
}

std::optional<Weft> drive_problem(host::Error error) {
    if (error == host::Error::NotReady) return Weft::DriveNotReady;
    if (error == host::Error::DeviceFailure) return Weft::DiskUnreadable;
    return std::nullopt;
}

tellurin::Result<void, Weft> CHECK_CHOSEN_PATH(Choice& choice) {
    auto directory = existing_directory(choice.directory);
    if (!directory) return drive_problem(directory.error()).value_or(Weft::BadName);
    choice.directory = std::move(*directory);
    if (!is_acceptable(choice.name) || choice.file().size() > PROFILE_MAX_FILE_NAME) return Weft::BadName;
    return {};
}

tellurin::Result<void, Weft> check_until_ready(Choice& choice) {
    for (;;) {
        const auto result = CHECK_CHOSEN_PATH(choice);
        if (!result.failed_with(Weft::DriveNotReady) || weft::show_box(result.error()) != weft::Answer::Retry) {
            return result;
        }
    }
}

}  // namespace tellurin::fileproc
