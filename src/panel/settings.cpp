#include "panel/settings.h"

#include "base/dbcs.h"
#include "base/fields.h"
#include "base/text.h"
#include "host/files.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

constexpr std::string_view application_option = "/A:";
constexpr size_t longest_application_id = 255;
constexpr size_t key_length = 4;
constexpr size_t kilobyte = 1024;
/// What the panel buffer holds beyond the kilobytes that ZPNL gives.
constexpr size_t panel_buffer_head = 58;

struct NumberKey {
    std::string_view key;
    int minimum;  ///< a smaller number leaves the default
    void (*apply)(Settings&, size_t);
};

constexpr NumberKey number_keys[] = {
    {"ZEXN", 1, [](Settings& to, size_t n) { to.exit_names = n; }},
    {"ZPNL", 1, [](Settings& to, size_t n) { to.panel_buffer = n * kilobyte + panel_buffer_head; }},
    {"ZPRE", 1, [](Settings& to, size_t n) { to.preload_area += n * kilobyte; }},
    {"ZVPL", 2, [](Settings& to, size_t n) { to.pool_heap = n * kilobyte; }},
    {"ZSTK", 3, [](Settings& to, size_t n) { to.private_stack = n * kilobyte; }},
    {"ZSPN", 11, [](Settings& to, size_t n) { to.dialog_levels = to.panel_table = n; }},
    {"ZPTB", 11, [](Settings& to, size_t n) { to.panel_table = n; }},
};

struct SwitchKey {
    std::string_view key;
    char letter;
    void (*apply)(Settings&);
};

constexpr SwitchKey switch_keys[] = {
    {"ZCNB", 'N', [](Settings& to) { to.end_rule = EndRule::Ignored; }},
    {"ZCNB", 'R', [](Settings& to) { to.end_rule = EndRule::Returns; }},
    {"ZBKT", 'N', [](Settings& to) { to.brackets = false; }},
    {"ZVAL", 'Y', [](Settings& to) { to.choice_submits = true; }},
    {"ZSIN", 'N', [](Settings& to) { to.enter_chooses = false; }},
    {"ZMPN", 'Y', [](Settings& to) { to.messages_pop_up = true; }},
    {"ZMPN", 'R', [](Settings& to) { to.messages_pop_up = to.pop_ups_beside = true; }},
    {"ZHOM", 'Y', [](Settings& to) { to.home_is_command_field = true; }},
};

void apply_text(const std::string& key, const std::string& value, Settings& settings) {
    const auto is_numbered = [&](std::string_view stem) { return key.starts_with(stem) && is_digit(key.back()); };
    if (key == "ZPRO" && settings.application.empty()) settings.application = value;
    if (key == "ZRUN" && settings.first_selection.empty()) settings.first_selection = value;
    if (is_numbered("ZEX")) settings.shared_variables.push_back({key, "-n " + value});
    if (is_numbered("ZNA") || key == "ZLIB" || key == "ZBEL") settings.shared_variables.push_back({key, value});
}

Started apply(const NamedValue& record, Settings& settings) {
    const std::string key = record.name.substr(0, key_length);
    for (const NumberKey& row : number_keys) {
        if (row.key != key) continue;
        const auto number = PARSE_DECIMAL(record.value);
        if (!number) return message::configuration_damaged;
        if (*number >= row.minimum) row.apply(settings, static_cast<size_t>(*number));
    }
    for (const SwitchKey& row : switch_keys) {
        if (row.key == key && record.value.starts_with(row.letter)) row.apply(settings);
    }
    apply_text(key, std::string(unpadded(record.value)), settings);
    return {};
}

/// Configurations are shared between installations, so all refuse the same ones.
bool exceeds_limit(const Settings& settings) {
    constexpr size_t limit = 43550;
    constexpr size_t per_panel = 38;
    constexpr size_t per_level = 15;
    constexpr size_t per_exit_name = 48;
    constexpr size_t exit_table_head = 6;

    const size_t exit_table = settings.exit_names == 0 ? 0 : exit_table_head + per_exit_name * settings.exit_names;
    const size_t tables = per_panel * settings.panel_table + per_level * settings.dialog_levels + exit_table;
    const size_t areas = settings.private_stack + settings.pool_heap + settings.panel_buffer + settings.preload_area;
    return tables + areas > limit;
}

bool has_type(std::string_view word) {
    const size_t period = DBCS_STRRCHR(word, '.');
    return period != npos && (word.size() - period == 4 || word.size() - period == 5);
}

}  // namespace

Started PARSE_COMMAND_LINE(std::string_view arguments, Settings& settings) {
    const auto next_word = [&arguments] {
        arguments = SKIP_BLANKS(arguments);
        return arguments.substr(0, FIND_WORD_END(arguments));
    };
    if (const auto word = next_word(); !word.empty() && !word.starts_with(application_option)) {
        if (!has_type(word)) return message::unknown_type;
        if (word.ends_with(".CNF")) settings.configuration_file = take_word(arguments);
    }
    if (next_word().starts_with(application_option)) {
        const auto name = take_word(arguments).substr(application_option.size());
        if (DBCS_STRCHR(name, '.') != npos || name.size() > longest_application_id) return message::bad_application_id;
        settings.application = name;
    }
    if (const auto word = next_word(); !word.empty() && DBCS_STRCHR(word, '.') == npos) return message::unknown_type;
    settings.first_selection = arguments;
    return {};
}

Started READ_DIALOG_CONFIGURATION(Settings& settings) {
    if (settings.configuration_file.empty()) return {};
    const auto file = host::read_file(settings.configuration_file);
    if (!file) return message::configuration_not_opened;
    const auto records = decode_pool_file(*file);
    if (!records) return message::configuration_damaged;
    for (const NamedValue& record : *records) TRY(apply(record, settings));
    if (exceeds_limit(settings)) return message::configuration_too_large;
    return {};
}

}  // namespace tellurin::panel
