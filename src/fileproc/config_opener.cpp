#include "fileproc/config_opener.h"

#include <tellurin/upgrade.h>

#include "base/fields.h"
#include "fileproc/logs.h"
#include "fileproc/product.h"
#include "host/files.h"
#include "host/module.h"
#include "weftdlg/dialog.h"

namespace tellurin::fileproc {
namespace {

using weft::Answer;

constexpr Refusal refusals[] = {
    {ProfileCode::FileMissing, Weft::ConfigMissing, false},
    {ProfileCode::NotAProfile, Weft::NotAConfig, false},
    {ProfileCode::ModeConflict, Weft::ConfigOpenElsewhere, true},
    {ProfileCode::TableFull, Weft::ConfigOpenElsewhere, true},
    {ProfileCode::WrongLevel, Weft::ConfigTooOld, false},
    {ProfileCode::FileInUse, Weft::ConfigInUse, true},
};

Result<SettingsChange> ASK_NEW_CONFIG_SETTINGS() {
    weft::Dialog dialog(weft::new_config_dialog);
    dialog.make_default(weft::ItemId::Accept);
    const auto NEW_CONFIG_DIALOG_PROC = [](weft::ItemId item, weft::Effect) {
        return item == weft::ItemId::Accept ? weft::Verdict::End : weft::Verdict::GoOn;
    };
    if (!dialog.run(weft::message_text(Weft::NewConfigTitle), NEW_CONFIG_DIALOG_PROC)) return Failure::Told;
    const bool basic = dialog.list(weft::ItemId::SecondSetting).current() == 0;
    return SettingsChange{.workstation_type = ZAN_STANDALONE,
                          .second_setting = basic ? ZAN_SETTING_BASIC : ZAN_SETTING_ADVANCED};
}

class ConfigOpener {
public:
    ConfigOpener(FILE_PROC_CONTEXT& context, Choice choice, Profile profile = {})
        : context_(context), choice_(std::move(choice)), profile_(std::move(profile)) {
        context.settings_accepted = 1;
    }

    ~ConfigOpener() {
        profile_ = Profile();
        if (created_) ignore_failure(checked(host::delete_file(choice_.file()), "delete", choice_.file()));
    }

    Result<OpenedConfig> open() {
        if (const auto named = check_until_ready(choice_); !named) {
            // The question whether to try again has said all about a drive that is not ready.
            return named.error() == Weft::DriveNotReady ? Failure::Told : refuse(named.error(), {choice_.file()});
        }
        TRY(open_profile());
        TRY(ask_whether_local());
        if (needs_upgrade(profile_)) TRY(upgrade_and_reopen());
        TRY(created_ ? set_up_new_config() : store_typed_description());
        return finish();
    }

    Result<OpenedConfig> accept() {
        if (!context_.choose_only) TRY(ask_whether_local());
        return finish();
    }

private:
    Result<> open_profile() {
        for (;;) {
            auto reply = OPEN_CHOSEN_PROFILE(choice_.file(), context_.open_mode);
            if (reply) {
                profile_ = std::move(*reply);
                return {};
            }
            const bool to_create = reply.code == ProfileCode::FileMissing && context_.create && !created_;
            TRY(to_create ? create_from_template() : tell_refusal(reply));
        }
    }

    /// Succeeds when the user wants to try again.
    Result<> tell_refusal(const ProfileStatus& status) const {
        if (const Refusal* refusal = find_refusal(status.code)) {
            return require_answer(Answer::Retry, refusal->message, {choice_.file()});
        }
        if (status.code != ProfileCode::SystemFailure) return checked(status, "open", choice_.file());
        return refuse(Weft::SystemFailure, {status.system_code, choice_.file()});
    }

    Result<> create_from_template() {
        const std::string file = choice_.file();
        TRY(require_answer(Answer::Yes, Weft::CreateConfig, {file}));
        for (;;) {
            const auto copied = host::copy_file(context_.template_path, file, host::IfExists::Fail);
            if (copied) break;
            // Somebody else has made it while the question stood.
            if (host::exists(file)) return {};
            TRY(tell_copy_failure(copied.error()));
        }
        created_ = true;
        return checked(host::set_read_only(file, false), "make writable", file);
    }

    /// Succeeds when the user wants to try again.
    Result<> tell_copy_failure(host::Error error) const {
        if (error == host::Error::DiskFull) return refuse(Weft::DiskFull, {choice_.file()});
        if (error == host::Error::AccessDenied) return refuse(Weft::WriteProtected, {choice_.file()});
        if (const auto problem = drive_problem(error)) return require_answer(Answer::Retry, *problem);
        return refuse(Weft::SystemFailure, {error, choice_.file()});
    }

    Result<> ask_whether_local() {
        if (!context_.product_data || is_active_configuration(choice_.name, choice_.directory)) return {};
        const Answer answer = weft::show_box(Weft::ForThisWorkstation);
        if (answer == Answer::Cancel) return Failure::Told;
        context_.settings_accepted = answer == Answer::Yes;
        return {};
    }

    Result<> CHECK_WORKSTATION_TYPE(uint16_t type) {
        if (!context_.check_type || !context_.settings_accepted || created_ || type == context_.workstation_type) {
            return {};
        }
        if (!context_.product_data) return refuse(Weft::OtherWorkstationType, {choice_.name});
        TRY(require_answer(Answer::Yes, Weft::AcceptOtherWorkstationType, {choice_.name}));
        context_.settings_accepted = 0;
        return {};
    }

    Result<> upgrade_and_reopen() {
        // The older levels knew no other type.
        TRY(CHECK_WORKSTATION_TYPE(ZAN_STANDALONE));
        const uint16_t result = TRY(call_upgrade_module());
        if (result == ZAN_UPGRADE_WARNINGS || result == ZAN_UPGRADE_ERROR) {
            if (weft::show_box(Weft::ShowUpgradeLog) == Answer::Yes) {
                ignore_failure(view_log(ZAN_UPGRADE_LOG, context_.directory));
            }
            if (result == ZAN_UPGRADE_ERROR) return Failure::Told;
        } else if (result != ZAN_UPGRADE_DONE) {
            return traced("upgrade the configuration", result, choice_.file());
        }
        TRY(open_profile());
        if (needs_upgrade(profile_)) return traced("bring to the current level", result, choice_.file());
        return {};
    }

    Result<uint16_t> call_upgrade_module() {
        const auto module = TRY(checked(host::Module::load("UPGRADE"), "load a module", "UPGRADE"));
        const auto upgrade = TRY(checked(module.entry<decltype(ZANUPGRD)>("ZANUPGRD"), "find an entry", "ZANUPGRD"));

        const std::string file = choice_.file();
        const PROFILE_LEVEL level = profile_.level();
        UPGRADE_REQUEST request{
            .file_name = file.c_str(),
            .profile_handle = profile_.release(),
            .owner_handle = context_.owner_handle,
            .data_file_open = context_.product_data != 0,
            .data_file_handle = context_.data_file_handle,
            .level = {level.version, level.release, level.modification},
            .directory = choice_.directory.c_str(),
            .owner_dialog = weft::open_dialog.id,
            .open_mode = context_.open_mode,
        };
        upgrade(&request);
        return request.result;
    }

    Result<> set_up_new_config() {
        SettingsChange settings{.workstation_type = context_.workstation_type,
                                .second_setting = context_.second_setting};
        if (!context_.settings_accepted) settings = TRY(ASK_NEW_CONFIG_SETTINGS());
        const std::string_view offered = unpadded({context_.description, sizeof context_.description});
        settings.description = choice_.description.empty() ? offered : choice_.description;
        return write_settings(profile_, settings);
    }

    Result<> store_typed_description() {
        if (choice_.description.empty()) return {};
        return write_settings(profile_, {.description = choice_.description});
    }

    Result<OpenedConfig> finish() {
        const Settings settings = TRY(read_settings(profile_));
        if (context_.choose_only) TRY(checked(profile_.close(), "close", choice_.file()));
        TRY(CHECK_WORKSTATION_TYPE(settings.workstation_type));
        return OpenedConfig{choice_, settings, std::move(profile_), std::exchange(created_, false)};
    }

    FILE_PROC_CONTEXT& context_;
    Choice choice_;
    Profile profile_;
    bool created_ = false;  ///< and not handed over yet
};

}  // namespace

const Refusal* find_refusal(ProfileCode code) {
    for (const Refusal& refusal : refusals) {
        if (refusal.code == code) return &refusal;
    }
    return nullptr;
}

Result<OpenedConfig> UPGRADE_OPENED_CONFIG(FILE_PROC_CONTEXT& context, Choice choice) {
    return ConfigOpener(context, std::move(choice)).open();
}

Result<OpenedConfig> accept_open_config(FILE_PROC_CONTEXT& context, Choice choice, Profile profile) {
    return ConfigOpener(context, std::move(choice), std::move(profile)).accept();
}

}  // namespace tellurin::fileproc
