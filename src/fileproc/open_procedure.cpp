#include "fileproc/open_procedure.h"

#include <tellurin/recoder.h>

#include <algorithm>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "fileproc/open_dialog.h"
#include "fileproc/product.h"
#include "formats/profile_files.h"
#include "host/country.h"

namespace tellurin::fileproc {
namespace {

void set_special_characters(FILE_PROC_CONTEXT& context) {
    constexpr std::string_view characters = R"(*.\:[]?/)";
    constexpr uint16_t their_code_page = 850;
    characters.copy(context.special_characters, sizeof context.special_characters);
    if (dbcs_present() || host::code_page() == their_code_page) return;

    uint8_t table[RECODE_TABLE_SIZE];
    uint8_t result = RECODE_OK;
    RECODER(their_code_page, host::code_page(), table, RECODE_ONE_TO_ONE, 0, &result);
    if (result != RECODE_OK) {
        traced("translate their special characters", result);
        return;
    }
    for (char& character : context.special_characters) {
        character = static_cast<char>(table[static_cast<uint8_t>(character)]);
    }
}

std::string_view buffer_text(const char* buffer) {
    return {buffer, static_cast<size_t>(std::find(buffer, buffer + max_path_length, '\0') - buffer)};
}

class OpenProcedure {
public:
    explicit OpenProcedure(FILE_PROC_CONTEXT& context) : context_(context) {
        if (context.choose_only) {
            context.create = 0;
            context.open_mode = PROFILE_OPEN_SHARED_UPDATE;
        }
        context.settings_accepted = 1;
        context.created = context.profile_handle = context.data_file_handle = context.profile_code = 0;
        context.path_length = ZAN_PATH_LENGTH;
        context.open_state = this;
        set_special_characters(context);
    }

    ~OpenProcedure() {
        context_.data_file_handle = 0;
        context_.template_path = nullptr;
        context_.open_state = nullptr;
    }

    ZAN_RESULT run() {
        if (!context_.name_buffer || !context_.directory_buffer || !open_product_files()) return ZAN_FAILED;
        const std::string_view name = buffer_text(context_.name_buffer);
        const std::string_view directory = buffer_text(context_.directory_buffer);
        const Choice given = Choice::of(directory, name);
        if (name.empty() && directory.empty()) return let_user_choose(given);
        return context_.pre_fill ? offer_given_config(given) : OPEN_GIVEN_CONFIG(given);
    }

private:
    Result<> open_product_files() {
        if (context_.product_data) {
            data_file_ = TRY(open_product_file(profile_files::default_records)).profile;
            context_.data_file_handle = data_file_.number();
        }
        if (context_.create) {
            template_path_ = TRY(open_product_file(profile_files::configuration_template)).path;
            context_.template_path = template_path_.c_str();
        }
        return {};
    }

    struct ProductFile {
        std::string path;
        Profile profile;
    };

    Result<ProductFile> open_product_file(std::string_view name) const {
        if (const auto directory = directory_or_product(context_.directory)) {
            const std::string path = join_path(*directory, name);
            auto reply = OPEN_CHOSEN_PROFILE(path);
            if (checked(reply, "open", path)) return ProductFile{path, std::move(*reply)};
        }
        return refuse(Weft::DataFileMissing, {name});
    }

    ZAN_RESULT offer_given_config(Choice given) {
        // The name may be left out, so that the directory alone is tested.
        Choice tested = Choice::of(given.directory, given.name.empty() ? "DUMMY" : given.name);
        const auto named = CHECK_CHOSEN_PATH(tested);
        if (!named) return after_failed_check(named.error(), given);
        given.directory = tested.directory;
        if (!given.name.empty()) given.description = description_of(given.file());
        return let_user_choose(given);
    }

    ZAN_RESULT OPEN_GIVEN_CONFIG(Choice given) {
        if (const auto named = check_until_ready(given); !named) return after_failed_check(named.error(), given);

        auto reply = OPEN_CHOSEN_PROFILE(given.file(), context_.open_mode);
        if (reply && !needs_upgrade(*reply)) {
            auto opened = accept_open_config(context_, given, std::move(*reply));
            if (opened) return hand_over(std::move(*opened));
            given.description = description_of(given.file());
            return let_user_choose(given);
        }
        if (!reply) context_.profile_code = to_number(reply.code);
        *reply = Profile();
        auto opened = REPORT_GIVEN_CONFIG_RESULT(given, reply.code);
        return opened ? hand_over(std::move(*opened)) : ZAN_FAILED;
    }

    /// For a configuration that is of an older level, or was refused.
    Result<OpenedConfig> REPORT_GIVEN_CONFIG_RESULT(const Choice& given, ProfileCode code) {
        const Refusal* refusal = find_refusal(code);
        if (refusal && refusal->may_retry) TRY(require_answer(weft::Answer::Retry, refusal->message, {given.file()}));
        return UPGRADE_OPENED_CONFIG(context_, given);
    }

    ZAN_RESULT after_failed_check(Weft problem, const Choice& given) {
        if (problem == Weft::DriveNotReady) return let_user_choose(given);
        weft::show_box(problem, {given.file()});
        return ZAN_FAILED;
    }

    ZAN_RESULT let_user_choose(const Choice& offered) {
        auto opened = OpenDialog(context_, offered).run();
        return opened ? hand_over(std::move(*opened)) : ZAN_CANCELLED;
    }

    ZAN_RESULT hand_over(OpenedConfig opened) {
        copy_c_text({context_.name_buffer, ZAN_PATH_LENGTH}, opened.choice.name);
        copy_c_text({context_.directory_buffer, ZAN_PATH_LENGTH}, opened.choice.directory);
        copy_c_text(context_.description, opened.settings.description);
        context_.workstation_type = opened.settings.workstation_type;
        context_.second_setting = opened.settings.second_setting;
        context_.created = opened.created;
        context_.profile_handle = opened.profile.release();
        return ZAN_DONE;
    }

    FILE_PROC_CONTEXT& context_;
    /// Held, so that the screen stays up from one box to the next. Nothing is sent to it before the first.
    const std::shared_ptr<terminal::Terminal> terminal_ = terminal::open();
    Profile data_file_;
    std::string template_path_;
};

}  // namespace

ZAN_RESULT open_configuration(FILE_PROC_CONTEXT& context) {
    return OpenProcedure(context).run();
}

}  // namespace tellurin::fileproc
