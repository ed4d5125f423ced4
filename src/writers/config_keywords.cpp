#include "writers/config_keywords.h"

#include <algorithm>
#include <map>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/result.h"
#include "config/run_files.h"
#include "groups/value_classes.h"
#include "groups/value_words.h"
#include "host/files.h"
#include "host/ini_file.h"
#include "response/keyword_errors.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

enum class Form { DumpCount, Directory, File, Identifier, Switch };

struct ConfigKeyword {
    KeywordId id;
    SystemProfile profile;
    std::string_view key;
    Form form;
    size_t max_length;
};

constexpr auto workstation = SystemProfile::Workstation;
constexpr auto problems = SystemProfile::ProblemDetermination;

constexpr ConfigKeyword config_keywords[] = {
    {KeywordId::SystemMaxDumps, problems, "XSD", Form::DumpCount, 2},
    {KeywordId::SystemDumpPath, problems, "SDP", Form::Directory, 260},
    {KeywordId::ApplicationMaxDumps, problems, "XAD", Form::DumpCount, 2},
    {KeywordId::ApplicationDumpPath, problems, "ADP", Form::Directory, 260},
    {KeywordId::MessageLogName, problems, "MLN", Form::File, 260},
    {KeywordId::WorkstationId, workstation, "TID", Form::Identifier, 8},
    {KeywordId::WorkstationSerial1, workstation, "POM", Form::Identifier, 2},
    {KeywordId::WorkstationSerial2, workstation, "MSN", Form::Identifier, 7},
    {KeywordId::WorkstationType1, workstation, "MCT", Form::Identifier, 4},
    {KeywordId::WorkstationType2, workstation, "MMN", Form::Identifier, 3},
    {KeywordId::DisplayMessages, problems, "MSG", Form::Switch, 3},
};

constexpr int fewest_dumps = 8;
constexpr int most_dumps = 99;

using Values = std::map<KeywordId, std::string>;
using Checked = Result<std::string, Msg>;

std::string_view application_of(SystemProfile profile) {
    return profile == workstation ? "HVPD" : "CFG";
}

Checked check_dump_count(std::string_view value) {
    if (!std::all_of(value.begin(), value.end(), is_digit)) return Msg::InvalidValue;
    const auto count = parse_decimal(value);
    if (!count || *count < fewest_dumps || *count > most_dumps) return Msg::OutOfRange;
    return concat(*count);
}

Checked NORMALIZE_YES_NO(std::string_view value) {
    const std::string word = to_upper(value);
    if (word == "1" || word == "Y" || word == "YES") return "ON";
    if (word == "0" || word == "N" || word == "NO") return "OFF";
    return Msg::InvalidValue;
}

Checked check_identifier(std::string_view value) {
    const auto is_allowed = [](char c) { return is_letter(c) || is_digit(c); };
    if (!std::all_of(value.begin(), value.end(), is_allowed)) return Msg::InvalidValue;
    return to_upper(value);
}

Checked check_path(std::string_view value, Form form) {
    const std::string_view path = form == Form::Directory ? without_last_separator(value) : value;
    const bool is_root = form == Form::Directory && path.size() == 3 && path.back() == '\\';
    if (!drive_of(path) || !(is_root || SCAN_VALUE_CLASS(path, CharClass::Path))) return Msg::InvalidValue;
    return std::string(path);
}

Checked CHECK_CONFIG_KEYWORD(const ConfigKeyword& keyword, std::string_view value) {
    if (value.empty()) return Msg::WrongLength;
    if (keyword.form == Form::DumpCount) return check_dump_count(value);
    if (keyword.form == Form::Switch) return NORMALIZE_YES_NO(value);
    if (value.size() > keyword.max_length) return Msg::WrongLength;
    return keyword.form == Form::Identifier ? check_identifier(value) : check_path(value, keyword.form);
}

std::string values_in_words(const ConfigKeyword& keyword) {
    switch (keyword.form) {
    case Form::DumpCount: return numbers_in_words(fewest_dumps, most_dumps);
    case Form::Directory:
        return concat("a drive, a colon and a path of up to ", keyword.max_length,
                      " characters without blanks, such as C:\\DUMPS");
    case Form::File:
        return concat("a drive, a colon and a path of up to ", keyword.max_length,
                      " characters without blanks, such as C:\\LOGS\\MESSAGES.LOG");
    case Form::Identifier: return concat("up to ", keyword.max_length, " letters and digits");
    case Form::Switch: return "Y, N, YES or NO (or 1 or 0)";
    }
    return {};
}

/// As the refusals of subkeywords say it.
std::string what_it_takes(Msg refusal, const ConfigKeyword& keyword) {
    if (refusal != Msg::OutOfRange) return concat("; it takes ", values_in_words(keyword));
    return concat(" of ", fewest_dumps, " to ", most_dumps);
}

void report_refusal(Msg refusal, const ConfigKeyword& keyword, const RESPONSE_SETTINGS& settings) {
    const auto place = settings.places.find(keyword.id);
    const std::string line =
        place == settings.places.end() ? "" : line_in_words(place->second.line, place->second.file);
    REPORT_MESSAGE(refusal, keyword_inserts("", "", keyword_name(keyword.id), what_it_takes(refusal, keyword), line));
}

bool take_given_values(const RESPONSE_SETTINGS& settings, Values& values) {
    bool all_valid = true;
    for (const ConfigKeyword& keyword : config_keywords) {
        const auto given = settings.text(keyword.id);
        if (!given) continue;
        if (const Checked checked = CHECK_CONFIG_KEYWORD(keyword, *given)) {
            values[keyword.id] = *checked;
        } else {
            report_refusal(checked.error(), keyword, settings);
            all_valid = false;
        }
    }
    return all_valid;
}

/// A stored "ON" or "OFF", in any case, is read as "1" or "0", and so a run that does not give the keyword writes it
/// back in that form.
std::string read_switch(const std::string& value, const ConfigKeyword& keyword) {
    const std::string_view word = whole_characters(value, keyword.max_length);
    if (equals_ignoring_case(word, "ON")) return "1";
    if (equals_ignoring_case(word, "OFF")) return "0";
    return value;
}

CONFIG_PROFILE_VALUES QUERY_CONFIG_PROFILES(char drive) {
    CONFIG_PROFILE_VALUES stored;
    for (const SystemProfile profile : system_profiles) {
        const std::string path = system_profile_path(profile, drive);
        const auto file = host::exists(path) ? host::IniFile::open(path) : host::Error::FileNotFound;
        if (!file) stored.unreadable |= to_number(profile);
        for (const ConfigKeyword& keyword : config_keywords) {
            if (keyword.profile != profile) continue;
            const std::string read = file ? file->get(application_of(profile), keyword.key).value_or("") : "";
            const std::string value = read.substr(0, read.find('\0'));
            stored.values[keyword.id] = keyword.form == Form::Switch ? read_switch(value, keyword) : value;
        }
    }
    return stored;
}

std::string ADD_TRAILING_BACKSLASH(const std::string& path) {
    return path.empty() || DBCS_STRRCHR(path, '\\') == path.size() - 1 ? path : path + '\\';
}

std::string stored_form(const ConfigKeyword& keyword, const std::string& value) {
    return keyword.form == Form::Directory ? ADD_TRAILING_BACKSLASH(value) : value;
}

host::Result<> write_profile(SystemProfile profile, char drive, const Values& values) {
    const std::string path = system_profile_path(profile, drive);
    TRY(host::set_read_only(path, false));
    auto file = TRY(host::IniFile::open(path));
    for (const ConfigKeyword& keyword : config_keywords) {
        if (keyword.profile == profile)
            file.set(application_of(profile), keyword.key, stored_form(keyword, values.at(keyword.id)));
    }
    return file.save();
}

/// A profile that already holds every value is left alone, read-only or not, and needs no backup; unless a backup is
/// left over from a run that could not remove it, which the whole round of writing then clears away.
bool holds_values(SystemProfile profile, char drive, const Values& values) {
    const std::string path = system_profile_path(profile, drive);
    if (host::is_present(with_extension(path, ".BAK")).value_or(true)) return false;
    const auto file = host::IniFile::open(path);
    return file &&
           std::all_of(std::begin(config_keywords), std::end(config_keywords), [&](const ConfigKeyword& keyword) {
               return keyword.profile != profile ||
                      file->get(application_of(profile), keyword.key) == stored_form(keyword, values.at(keyword.id));
           });
}

/// The bits of the profiles for which `action`, given the profile, its path and its backup's path, fails.
template <class Action>
uint16_t failures_of(char drive, uint16_t profiles, Action action) {
    uint16_t failed = 0;
    for (const SystemProfile profile : system_profiles) {
        if ((profiles & to_number(profile)) == 0) continue;
        const std::string path = system_profile_path(profile, drive);
        if (!action(profile, path, with_extension(path, ".BAK"))) failed |= to_number(profile);
    }
    return failed;
}

uint16_t WRITE_CONFIG_PROFILES(char drive, const Values& values) {
    uint16_t changed = 0;
    for (const SystemProfile profile : system_profiles) {
        if (!holds_values(profile, drive, values)) changed |= to_number(profile);
    }
    const uint16_t not_saved = failures_of(drive, changed, [](auto, const auto& path, const auto& backup) {
        ignore_failure(host::set_read_only(backup, false));
        return copy_or_report(path, backup);
    });
    if (not_saved != 0) return not_saved;

    const uint16_t not_written = failures_of(
        drive, changed, [&](auto profile, auto&&...) { return bool(write_profile(profile, drive, values)); });
    return not_written | failures_of(drive, changed, [&](auto, const auto& path, const auto& backup) {
               if (not_written != 0) return bool(host::move_file(backup, path, host::IfExists::Replace));
               ignore_failure(host::set_read_only(backup, false));
               delete_or_report(backup);
               return true;
           });
}

}  // namespace

std::string system_profile_path(SystemProfile profile, char boot_drive) {
    return concat(to_upper(boot_drive), R"(:\VNT\)", profile == workstation ? "VPD" : "HUJ", ".INI");
}

uint16_t APPLY_CONFIG_KEYWORDS(const RESPONSE_SETTINGS& settings, char boot_drive) {
    CONFIG_PROFILE_VALUES stored = QUERY_CONFIG_PROFILES(boot_drive);
    uint16_t failed = stored.unreadable;
    if (failed == 0) {
        if (!take_given_values(settings, stored.values)) return config_value_invalid;
        failed = WRITE_CONFIG_PROFILES(boot_drive, stored.values);
    }
    for (const SystemProfile profile : system_profiles) {
        if (failed & to_number(profile)) {
            REPORT_MESSAGE(Msg::SystemProfileNotUpdated, {system_profile_path(profile, boot_drive)});
        }
    }
    return failed;
}

CONFIG_PROFILE_VALUES QUERY_CONFIG_KEYWORDS(char boot_drive) {
    CONFIG_PROFILE_VALUES stored = QUERY_CONFIG_PROFILES(boot_drive);
    for (const ConfigKeyword& keyword : config_keywords) {
        std::string& value = stored.values[keyword.id];
        value.resize(whole_characters(value, keyword.max_length).size());
    }
    return stored;
}

}  // namespace tellurin
