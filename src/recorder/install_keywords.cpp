#include "recorder/install_keywords.h"

#include <tellurin/respdrv.h>

#include <set>

#include "base/drive_path.h"
#include "config/installed_product.h"
#include "formats/bundle_list.h"
#include "formats/tl_ini.h"
#include "host/drives.h"
#include "host/files.h"
#include "host/task_list.h"
#include "response/reporter.h"
#include "response/response_reader.h"
#include "writers/config_keywords.h"

namespace tellurin {
namespace {

using enum KeywordId;

bool is_config_keyword(KeywordId id) {
    return is_between(id, SystemMaxDumps, DisplayMessages);
}

bool is_recordable(KeywordId id) {
    return is_between(id, WorkstationType, InstallFolders) || id == Target || is_config_keyword(id);
}

std::optional<KeywordId> keyword_of_feature(int64_t number) {
    if (number < bundle_list::first_component_feature) return std::nullopt;
    const int64_t component = number - bundle_list::first_component_feature;
    if (component >= RUX_COMPONENT_COUNT) return std::nullopt;
    return static_cast<KeywordId>(to_number(InstallSsm) + component);
}

/// The text of the first TLWORKSTATIONTYPE line.
std::string read_workstation_type(const std::string& settings_file) {
    ResponseReader reader({.report_syntax_errors = false});
    if (!reader.RSP_OPEN(settings_file)) return "";
    while (const auto entry = reader.RSP_NEXT_KEYWORD()) {
        if (entry->kind == EntryKind::Value && LOOKUP_KEYWORD(entry->name) == WorkstationType) return entry->value;
    }
    return "";
}

class InstallKeywordRecorder {
public:
    explicit InstallKeywordRecorder(RecordingOutput& output) : output_(output) {}

    RecordResult record(const RESPONSE_SETTINGS& wanted, uint16_t call_type) {
        CHECK_RECORDABLE_KEYWORDS(wanted);
        if (pending_.empty()) return result_;
        output_.WRITE_MESSAGE_COMMENT(Msg::InstallKeywordsComment);
        output_.write_empty_line();

        const auto drive = GET_TLLIB_DRIVE();
        if (!drive) {
            REPORT_MESSAGE(Msg::ProductSettingsMissing, {join_path(R"(\TLLIB)", tl_ini::file_name)});
            return RecordResult::Warnings;
        }
        product_directory_ = product_directory_on(*drive);
        if (take(Target)) write(Target, concat(*drive, ':'));
        if (take(WorkstationType)) record_workstation_type();
        if (call_type == RECORD_FROM_INSTALLING_RUN) return result_;

        if (take(InstallFolders)) record_folders();
        record_features();
        if (pending_.lower_bound(SystemMaxDumps) != pending_.end()) record_config_keywords();
        for (const KeywordId feature : pending_) report_not_found(feature, product_file(bundle_list::file_name));
        return result_;
    }

private:
    void CHECK_RECORDABLE_KEYWORDS(const RESPONSE_SETTINGS& wanted) {
        const auto consider = [this](KeywordId id) {
            if (is_recordable(id)) {
                pending_.insert(id);
            } else {
                output_.WRITE_MESSAGE_COMMENT(Msg::NotRecordableComment, {keyword_name(id)});
                result_ = RecordResult::Warnings;
            }
        };
        for (const auto& setting : wanted.numbers) consider(setting.first);
        for (const auto& setting : wanted.texts) consider(setting.first);
    }

    void record_workstation_type() {
        const std::string text = read_workstation_type(product_file(tl_ini::file_name));
        const int64_t type = text.size() > 1 ? int64_t{RUX_WORKSTATION_STANDALONE} : parse_decimal(text).value_or(0);
        if (type == 0) return report_not_found(WorkstationType, product_file(tl_ini::file_name));
        write(WorkstationType, concat(type));
    }

    void record_folders() {
        write_switch(InstallFolders, host::has_program_entry(product_file("TLSETUP.EXE")), "the program list");
    }

    void record_features() {
        const std::string list = host::read_file(product_file(bundle_list::file_name)).value_or("");
        for (const std::string_view line : split_lines(list)) {
            const auto feature = bundle_list::parse_line(line);
            const auto keyword = feature ? keyword_of_feature(feature->number) : std::nullopt;
            if (keyword && take(*keyword)) WRITE_FEATURE_LINE(*feature, *keyword);
        }
    }

    void WRITE_FEATURE_LINE(const bundle_list::Feature& feature, KeywordId id) {
        const std::string file = product_file(feature.file());
        write_switch(id, host::is_present(file), file);
    }

    void record_config_keywords() {
        const CONFIG_PROFILE_VALUES stored = QUERY_CONFIG_KEYWORDS(host::boot_drive);
        for (const SystemProfile profile : system_profiles) {
            if (stored.unreadable & to_number(profile)) {
                REPORT_MESSAGE(Msg::SystemProfileNotRead, {system_profile_path(profile, host::boot_drive)});
            }
        }
        for (const auto& [id, value] : stored.values) {
            if (take(id)) write(id, value);
        }
    }

    /// Whether the keyword was still to be recorded, which it no longer is.
    bool take(KeywordId id) { return pending_.erase(id) != 0; }
    std::string product_file(std::string_view name) const { return join_path(product_directory_, name); }
    void write(KeywordId id, std::string_view value) { output_.WRITE_VALUE_LINE(keyword_name(id), value); }

    /// What could not be looked up is not recorded as absent.
    void write_switch(KeywordId id, const host::Result<bool>& on, std::string_view source) {
        on ? write(id, on.value() ? "1" : "0") : report_not_found(id, source);
    }

    void report_not_found(KeywordId id, std::string_view source) {
        REPORT_MESSAGE(Msg::InstalledValueNotFound, {keyword_name(id), source});
        result_ = RecordResult::Warnings;
    }

    RecordingOutput& output_;
    std::set<KeywordId> pending_;
    std::string product_directory_;
    RecordResult result_ = RecordResult::Done;
};

}  // namespace

RecordResult RECORD_INSTALL_KEYWORDS(RecordingOutput& output, const RESPONSE_SETTINGS& wanted, uint16_t call_type) {
    return InstallKeywordRecorder(output).record(wanted, call_type);
}

}  // namespace tellurin
