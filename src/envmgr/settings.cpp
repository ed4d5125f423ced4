#include "envmgr/settings.h"

#include "formats/tl_ini.h"
#include "host/country.h"
#include "host/environment.h"
#include "host/files.h"
#include "messages/ovkbind.h"
#include "probe/probe.h"

namespace tellurin::envmgr {
namespace {

constexpr size_t max_setting_line = 83;

struct SearchPath {
    uint16_t flag;
    std::string_view variable;
};

constexpr SearchPath search_paths[] = {{TLK_SEARCH_PATH, "PATH"}, {TLK_SEARCH_DPATH, "DPATH"}};

Result<std::string, Code> read_settings() {
    const auto path = find_product_file(tl_ini::file_name);
    if (!path) {
        probe::log_message({}, message_id(Ovk::SettingsFileMissing), {tl_ini::file_name});
        save_inserts({tl_ini::file_name});
        return set_error(TLK_SETTINGS_MISSING);
    }
    const auto text = host::read_file(*path);
    if (!probe::succeeded(text, "read", *path)) return set_error(TLK_SYSTEM_FAILURE);
    return DBCS_STRUPR(text->substr(0, text->find('\0')));
}

std::optional<std::string_view> find_value(std::string_view settings, std::string_view keyword) {
    const size_t start = DBCS_STRSTR(settings, keyword);
    if (start == npos) return std::nullopt;
    const std::string_view line = tl_ini::first_line(settings.substr(start));
    return line.size() <= max_setting_line ? tl_ini::value_of(line) : std::nullopt;
}

}  // namespace

host::Result<std::string> find_product_file(std::string_view name, uint16_t search_flags) {
    host::Result<std::string> found = host::Error::FileNotFound;
    for (const auto& [flag, variable] : search_paths) {
        if (search_flags != 0 && !(search_flags & flag)) continue;
        found = host::search_path(host::variable(variable).value_or(""), name, host::SearchFrom::CurrentDirectory);
        if (found) break;
    }
    return found;
}

Result<std::string, Code> READ_TL_INI_KEYWORD(std::string_view keyword) {
    DBCS_INIT();
    const std::string settings = TRY(read_settings());
    if (const auto value = find_value(settings, keyword)) return std::string(*value);
    save_inserts({tl_ini::file_name, keyword});
    return set_error(TLK_KEYWORD_MISSING);
}

std::string_view config_stem(std::string_view name) {
    return name.substr(0, DBCS_STRCHR(name, '.'));
}

Answer<std::string> default_config_name() {
    const std::string value = TRY(READ_TL_INI_KEYWORD(to_upper(tl_ini::default_config)));
    return std::string(config_stem(trim_right(value)));
}

}  // namespace tellurin::envmgr
