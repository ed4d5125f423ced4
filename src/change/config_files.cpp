#include "change/config_files.h"

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "config/earlier_releases.h"
#include "config/installed_product.h"
#include "config/ndf_file.h"
#include "config/parameters.h"
#include "config/run_files.h"
#include "formats/acdi_items.h"
#include "formats/profile_files.h"
#include "host/drives.h"
#include "host/environment.h"
#include "host/files.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

constexpr std::string_view unnamed_configuration = "OVKCFG";

/// A file name up to its first period.
std::string base_name_of(std::string_view path) {
    const std::string_view file = file_name_of(path);
    return std::string(file.substr(0, DBCS_STRCHR(file, '.')));
}

/// A configuration that a keyword names.
struct NamedConfig {
    std::string path;  ///< of its profile; just the file name when it has no drive and was not found
    bool found = false;

    std::string name() const { return base_name_of(path); }
    std::string directory() const { return std::string(without_last_separator(directory_of(path))); }
    bool in_product_directory() const {
        const auto drive = drive_of(path);
        return drive && starts_with_ignoring_case(path, product_directory_on(*drive));
    }
};

host::Result<NamedConfig> look_for(const std::string& path) {
    if (drive_of(path)) return NamedConfig{path, TRY(host::is_present(path))};
    const std::string file(file_name_of(path));
    const auto found = host::search_path(host::variable("DPATH").value_or(""), file);
    if (found.failed_with(host::Error::FileNotFound)) return NamedConfig{file, false};
    return NamedConfig{TRY(found), true};
}

std::optional<NamedConfig> resolve(const RUX_PARAMETERS& block, KeywordId keyword, std::string_view value) {
    std::string path = DBCS_STRUPR(value);
    const std::string name = base_name_of(path);
    if (file_name_of(path) == name) path += profile_files::extension;
    if (file_name_of(path) != concat(name, profile_files::extension) || !is_valid_file_name(name) ||
        path.size() > max_path_length) {
        REPORT_MESSAGE(Msg::FileNotFound, {DBCS_STRUPR(value)});
        return std::nullopt;
    }
    if (drive_of(path) && !check_named_drive(block, path, keyword_name(keyword), value)) return std::nullopt;
    if (const auto config = look_for(path)) return *config;
    // Taking it for a new configuration would end with the template filed over the real one.
    REPORT_MESSAGE(Msg::ConfigFileNotRead, {path});
    return std::nullopt;
}

/// What is copied into the work directory.
struct Source {
    std::string profile;  ///< empty for the template
    std::string name;     ///< that the copy gets
    bool in_product_directory = false;
    /// Where a run that installs nothing files the result, when the keywords say so.
    std::optional<std::string> home = {};
};

std::optional<Source> named_source(const RUX_PARAMETERS& block, std::string_view model_name,
                                   std::string_view user_name) {
    std::optional<NamedConfig> model;
    std::optional<NamedConfig> user;
    if (!model_name.empty() && !(model = resolve(block, KeywordId::ModelConfig, model_name))) return std::nullopt;
    if (!user_name.empty() && !(user = resolve(block, KeywordId::UserConfig, user_name))) return std::nullopt;
    if (model && !model->found) {
        REPORT_MESSAGE(Msg::ConfigurationNotFound, {model->path});
        return std::nullopt;
    }

    const NamedConfig& start = model ? *model : *user;
    const NamedConfig& result = user ? *user : *model;
    // A longer name could be neither the default configuration's nor that of node files.
    if (result.name().size() > max_configuration_name_length) {
        REPORT_MESSAGE(Msg::FileNotFound, {result.path});
        return std::nullopt;
    }
    return Source{
        .profile = start.found ? start.path : "",
        .name = result.name(),
        .in_product_directory = start.found && start.in_product_directory(),
        .home = drive_of(result.path) ? result.directory() : start.directory(),
    };
}

/// A new installation that turns a standalone workstation into a client, or another kind into a standalone one, has no
/// use for the installed configuration.
bool changes_workstation_kind(const RUX_PARAMETERS& block, DriveState drive) {
    const bool was_standalone = drive.kind == RUX_WORKSTATION_STANDALONE;
    return block.install_type == RUX_INSTALL_NEW &&
           block.workstation_code == (was_standalone ? RUX_WORKSTATION_CLIENT : RUX_WORKSTATION_STANDALONE);
}

std::optional<Source> installed_source(std::optional<std::string> path) {
    if (!path) return std::nullopt;
    const std::string name = base_name_of(*path);
    if (file_name_of(*path) == name) *path += profile_files::extension;
    if (!host::exists(*path)) {
        REPORT_MESSAGE(Msg::ConfigurationNotFound, {*path});
        return std::nullopt;
    }
    return Source{*path, DBCS_STRUPR(name), true};
}

std::optional<Source> default_source(const RUX_PARAMETERS& block, char product_drive, UpdateType update_type) {
    const bool configures = update_type != UpdateType::FilesOnly;
    if (block.install_type == RUX_INSTALL_NOTHING && configures) {
        REPORT_MESSAGE(Msg::NoConfigurationNamed, {update_type});
        return std::nullopt;
    }
    const DriveState drive = GET_DRIVE_STATE(block, product_drive);
    if (drive.state == RUX_DRIVE_FIRST_RELEASE) return installed_source(READ_PRO_CONFIG_NAME());
    if (drive.state == RUX_DRIVE_PREVIOUS_RELEASE) {
        return installed_source(read_level_profile_config_name(block.boot_drive, product_drive));
    }
    if (drive.holds_current_release() && !changes_workstation_kind(block, drive)) {
        return installed_source(GET_DEFAULT_CONFIG());
    }
    if (block.install_type != RUX_INSTALL_NEW && configures) {
        // The run refuses this before it gets here; a migration that reads the installed configuration does not.
        REPORT_MESSAGE(Msg::ProductDirectoryMissing);
        return std::nullopt;
    }
    return Source{"", std::string(unnamed_configuration)};
}

bool is_directory_named(std::string_view name, std::string_view directory) {
    if (name.empty()) return false;
    const auto path = host::full_path(join_path(name, "."));
    return path && DBCS_STRICMP(*path, directory) == 0;
}

/// Refuses a run that would end in success and in the loss of a configuration.
bool can_be_filed(const RUX_PARAMETERS& block, const Source& source, UpdateType update_type, std::string_view named) {
    // Whatever were filed in the work directory would be deleted with it.
    const std::string work = work_directory(block);
    if (update_type == UpdateType::ConfigureOnly && is_directory_named(source.home.value_or(work), work)) {
        REPORT_MESSAGE(Msg::FileNotFound, {named});
        return false;
    }
    // After a mistyped directory, a change would put the empty template over the installed configuration of that name.
    const std::string installed = join_path(block.product_directory, concat(source.name, profile_files::extension));
    if (update_type == UpdateType::Change && source.profile.empty() && host::exists(installed)) {
        REPORT_MESSAGE(Msg::ConfigurationNotFound, {named});
        return false;
    }
    return true;
}

/// The earlier releases kept the node files in a directory of their own.
bool COPY_MISSING_NODE_FILES(std::string_view source_name, const CONFIG_NAMES& names, char drive) {
    for (const std::string_view extension : {".NDF", ".SEC", ".CF2"}) {
        const std::string source = concat(product_directory_on(drive), R"(\APPN\)", source_name, extension);
        const std::string target = names.file(extension);
        if (host::exists(target)) continue;
        const auto copied = host::copy_file(source, target, host::IfExists::Fail);
        if (copied || host::is_missing(copied.error())) continue;
        report_copy_failure(source, target, copied.error());
        return false;
    }
    return true;
}

bool REBUILD_NDF_FROM_CF2(const CONFIG_NAMES& names) {
    auto definitions = NdfFile::OPEN_NDF_FILE(names.file(".NDF"), NdfMode::Verified);
    return definitions && definitions->CLOSE_NDF_FILE() == StepResult::Ok;
}

}  // namespace

bool PREPARE_CONFIG_FILES(RunContext& run, std::string_view model, std::string_view user, UpdateType update_type) {
    RUX_PARAMETERS& block = run.block;
    const char drive = block.product_directory[0] ? block.product_directory[0] : GET_TLLIB_DRIVE().value_or('\0');
    const auto source =
        model.empty() && user.empty() ? default_source(block, drive, update_type) : named_source(block, model, user);
    if (!source) return false;

    const std::string work = work_directory(block);
    if (!can_be_filed(block, *source, update_type, user.empty() ? model : user)) return false;
    const CONFIG_NAMES names{work + '\\', source->name};
    const auto copy_shipped = [&](std::string_view file, std::string_view target) {
        return copy_or_report(join_path(c_text(block.installer_directory), file), target);
    };
    if (!copy_shipped(profile_files::default_records, work) || !copy_shipped(MODEM_RECORD::file_name, work)) {
        return false;
    }

    run.created_from_template = source->profile.empty();
    const bool copied = run.created_from_template
                            ? copy_shipped(profile_files::configuration_template, names.file(profile_files::extension))
                            : COPY_CONFIG_FILES(source->profile, work, names.name);
    if (!copied) return false;
    // A model may well be read-only, but its copy is there to be changed.
    for (const std::string_view extension : config_extensions) {
        ignore_failure(host::set_read_only(names.file(extension), false));
    }
    if (source->in_product_directory && GET_DRIVE_STATE(block, drive).holds_earlier_release() &&
        !COPY_MISSING_NODE_FILES(base_name_of(source->profile), names, drive)) {
        return false;
    }
    const bool has_text = host::is_present(names.file(".NDF")).value_or(true);
    if (!has_text && host::exists(names.file(".CF2")) && !REBUILD_NDF_FROM_CF2(names)) return false;

    store_text(block.target_directory, block.install_type == RUX_INSTALL_NOTHING ? source->home.value_or(work) : work);
    store_text(block.configuration_name, names.name);
    run.names = names;
    return true;
}

}  // namespace tellurin
