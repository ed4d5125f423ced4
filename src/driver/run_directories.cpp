/*
 * Works out where a run installs from and to, and refuses the run when those places do not suit
 * the update type. CREATE_TARGET_DIRECTORY joins its steps with &&, so the first refusal ends the
 * work: the product directory is settled in the parameter block, then the source path, and last
 * the directory on disk is checked or made. Later steps read what earlier ones stored in the
 * block, so their order matters. CHECK_CONFIG_FILES_FREE stands apart and only tries to open
 * files. A refusal is reported where it is found, and callers just pass the false on.
 */
#include "driver/run_directories.h"

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "config/installed_product.h"
#include "config/parameters.h"
#include "config/run_files.h"
#include "host/files.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

bool refuse(Msg message, const Inserts& inserts = {}) {
    REPORT_MESSAGE(message, inserts);
    return false;
}

// The block's own directory comes first, then the TLLIB drive, and for an installation alone the
// boot drive. A target changes just the drive letter: with C:\X in the block, a target of D: gives
// D:\X.
bool settle_product_directory(UpdateType type, std::optional<std::string_view> target, RUX_PARAMETERS& block) {
    std::string directory = block.product_directory;
    if (directory.empty()) {
        const auto drive = GET_TLLIB_DRIVE();
        if (!drive && type != UpdateType::Install) return refuse(Msg::ProductDirectoryMissing);
        directory = product_directory_on(drive.value_or(block.boot_drive));
    }
    if (target) {
        // Accepts D or D: and nothing longer. The test for an empty target must come first,
        // because front() needs a character.
        const bool is_drive =
            !target->empty() && is_letter(target->front()) && (target->size() == 1 || target->substr(1) == ":");
        if (!is_drive || kind_of_drive(block, target->front()) != DriveKind::Target) {
            return refuse(Msg::InvalidTarget, {*target});
        }
        directory.front() = target->front();
    }
    store_text(block.product_directory, DBCS_STRUPR(directory));
    return true;
}

bool check_source_directory(std::string_view path) {
    const auto info = host::file_info(path);
    if (info) return info->is_directory || refuse(Msg::SourceIsAFile, {path});
    return host::is_missing(info.error()) ? refuse(Msg::SourceNotFound, {path})
                                          : refuse(Msg::SystemError, {info.error()});
}

bool settle_source_path(std::string_view given, RUX_PARAMETERS& block) {
    std::string path = block.source_path;
    // DBCS_STRRCHR is needed because the second byte of a double-byte character can have the value
    // of a backslash, and such a byte must not be cut off.
    if (!path.empty() && DBCS_STRRCHR(path, '\\') == path.size() - 1) path.pop_back();
    if (!check_named_drive(block, path, keyword_name(KeywordId::Source), given)) return false;

    if (path.size() == 1) path += ':';
    if (path.size() == 2 && !drive_of(path)) return refuse(Msg::SourceNotFound, {path});
    if (path.size() > 2 && !check_source_directory(path)) return false;
    store_text(block.source_path, path + '\\');
    return true;
}

bool make_missing_directory(std::string_view directory) {
    if (host::exists(directory)) return true;
    const auto made = host::make_directory(directory);
    return made || refuse(Msg::CannotCreateDirectory, {directory, made.error(), host::describe(made.error())});
}

bool make_product_directory(std::string_view directory) {
    return make_missing_directory(directory) && make_missing_directory(join_path(directory, "DLL"));
}

bool check_drive_state(UpdateType type, const RUX_PARAMETERS& block) {
    const DriveState drive = GET_DRIVE_STATE(block, block.product_directory[0]);
    // Up to RUX_DRIVE_REMNANTS the drive counts as having no product, so only an installation may
    // go on. An earlier release admits an upgrade alone. What remains admits everything but an
    // upgrade, unless one is pending.
    if (drive.state <= RUX_DRIVE_REMNANTS) return type == UpdateType::Install || refuse(Msg::ProductDirectoryMissing);
    if (drive.holds_earlier_release()) return type == UpdateType::Upgrade || refuse(Msg::UpgradeNeeded, {type});
    return type != UpdateType::Upgrade || block.upgrade_pending || refuse(Msg::NothingToUpgrade, {type});
}

bool check_product_directory(UpdateType type, const RUX_PARAMETERS& block) {
    const std::string_view directory = block.product_directory;
    const auto info = host::file_info(directory);
    // FileNotFound means that the last part of the path is absent, which an installation may
    // create. PathNotFound means that something before it is absent, and that is refused for every
    // update type.
    if (info.failed_with(host::Error::FileNotFound)) {
        return type == UpdateType::Install ? make_product_directory(directory) : refuse(Msg::ProductDirectoryMissing);
    }
    if (info.failed_with(host::Error::PathNotFound)) {
        report_directory_failure(directory, info.error());
        return false;
    }
    if (!info) return refuse(Msg::SystemError, {info.error()});
    if (!info->is_directory) return refuse(Msg::ProductDirectoryIsAFile, {directory});
    if (!check_drive_state(type, block)) return false;
    if (type != UpdateType::Install) return true;

    if (product_is_installed(block) && (block.product_status & RUX_STATUS_EARLIER_RELEASE) && !block.upgrade_pending) {
        return refuse(Msg::EarlierReleaseInstalled);
    }
    // The directory itself exists by now, so this adds at most its DLL subdirectory.
    return make_product_directory(directory);
}

}  // namespace

bool CREATE_TARGET_DIRECTORY(UpdateType type, const RESPONSE_SETTINGS& settings, RUX_PARAMETERS& block) {
    const std::string source = DBCS_STRUPR(settings.text(KeywordId::Source).value_or(""));
    // Without a given source, or with RUX_FLAG_KEEP_SOURCE set, the source path already in the
    // block is the one that gets checked.
    if (!source.empty() && !has_flag(block, RUX_FLAG_KEEP_SOURCE)) {
        if (source.size() >= max_path_length) return refuse(Msg::SourceNotFound, {source});
        store_text(block.source_path, source);
    }
    const bool needs_source = type != UpdateType::ConfigureOnly && type != UpdateType::Remove;
    return settle_product_directory(type, settings.text(KeywordId::Target), block) &&
           (!needs_source || settle_source_path(source, block)) && check_product_directory(type, block);
}

bool CHECK_CONFIG_FILES_FREE(const RUX_PARAMETERS& block) {
    // When the new files are bound for the work directory, the ones to test are those in the
    // product directory.
    const char* directory =
        block.target_directory == work_directory(block) ? block.product_directory : block.target_directory;
    for (const std::string_view extension : config_extensions) {
        const std::string path = join_path(directory, concat(block.configuration_name, extension));
        // DenyAll makes the open fail while another process has the file open. The handle lives
        // for one pass only, so the files are tried one at a time.
        const auto file = host::File::open(path, {host::Access::ReadWrite, host::Sharing::DenyAll});
        // An absent file cannot be busy, so the errors that an open gives for one pass as free.
        if (file || file.failed_with(host::Error::OpenFailed) || file.failed_with(host::Error::FileNotFound)) continue;
        return refuse(Msg::ConfigurationFileBusy, {path, file.error(), host::describe(file.error())});
    }
    return true;
}

}  // namespace tellurin
