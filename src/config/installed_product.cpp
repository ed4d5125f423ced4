/*
 * Locates the product through PATH and reads its default configuration from the settings file
 * found there. The drive comes first: it gives the directory, and the directory gives the file.
 * The list functions below work on text alone and share one comparison, so both agree on which
 * spellings name the same directory.
 */
#include "config/installed_product.h"

#include <algorithm>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/text.h"
#include "formats/tl_ini.h"
#include "host/environment.h"
#include "host/files.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

// Blanks around a name, a closing separator and case do not count: "c:\tllib\" equals "C:\TLLIB".
bool is_same_directory(std::string_view first, std::string_view second) {
    return DBCS_STRICMP(without_last_separator(trim(first)), without_last_separator(trim(second))) == 0;
}

}  // namespace

std::string product_directory_on(char drive) {
    return concat(to_upper(drive), R"(:\TLLIB)");
}

std::optional<char> GET_TLLIB_DRIVE() {
    const std::string path = host::variable("PATH").value_or("");
    for (const std::string_view entry : split(path, ';')) {
        const auto drive = drive_of(trim(entry));
        // The backslash added to both sides makes the match end at a whole directory name:
        // "C:\TLLIB" and "C:\TLLIB\DLL" fit, "C:\TLLIBX" does not.
        if (drive && starts_with_ignoring_case(concat(trim(entry), '\\'), product_directory_on(*drive) + '\\')) {
            return drive;
        }
    }
    return std::nullopt;
}

std::optional<std::string> GET_DEFAULT_CONFIG() {
    const auto drive = GET_TLLIB_DRIVE();
    // Without a drive the path is still built, because the message below names it.
    const std::string file = join_path(drive ? product_directory_on(*drive) : R"(\TLLIB)", tl_ini::file_name);
    const auto settings = drive ? host::read_file(file) : host::Error::PathNotFound;
    if (!settings) {
        REPORT_MESSAGE(Msg::ProductSettingsMissing, {file});
        return std::nullopt;
    }
    const auto directory = tl_ini::find(*settings, tl_ini::config_path);
    std::string_view name = trim(tl_ini::find(*settings, tl_ini::default_config).value_or(""));
    // Cuts an extension off, so "MYCFG.CFG" becomes "MYCFG"; without a period `rfind` gives `npos`
    // and the whole name stays. The length is checked only after this.
    name = name.substr(0, name.rfind('.'));
    if (!directory || name.empty() || name.size() > max_configuration_name_length) {
        REPORT_MESSAGE(Msg::NoDefaultConfiguration, {file});
        return std::nullopt;
    }
    return DBCS_STRUPR(join_path(trim(*directory), name));
}

bool list_holds(std::string_view list, std::string_view directory) {
    const auto entries = split(list, ';');
    return std::any_of(entries.begin(), entries.end(),
                       [&](std::string_view entry) { return is_same_directory(entry, directory); });
}

// Putting "C:\TLLIB" into "D:\X;;c:\tllib\" gives "C:\TLLIB;D:\X": empty entries and other
// spellings of the directory are dropped, the rest keep their order.
std::string put_first(std::string_view list, std::string_view directory) {
    std::string result(directory);
    for (const std::string_view entry : split(list, ';')) {
        if (!entry.empty() && !is_same_directory(entry, directory)) result += concat(';', entry);
    }
    return result;
}

}  // namespace tellurin
