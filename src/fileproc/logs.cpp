#include "fileproc/logs.h"

#include <tellurin/siteproc.h>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "fileproc/product.h"
#include "host/files.h"
#include "host/process_tree.h"
#include "probe/service.h"
#include "terminal/terminal.h"

namespace tellurin::fileproc {
namespace {

constexpr std::string_view viewer_name = "vistrail.exe";

Result<std::string> log_file_name(Ovk message, std::string_view fallback) {
    constexpr size_t extension_length = 4;
    const auto text = service::OVKGETMESSAGE(message);
    if (!probe::succeeded(text, "fetch the name of a log", fallback)) return std::string(fallback);
    const size_t period = DBCS_STRCHR(*text, '.');
    if (period == npos) return traced("find a file name in a message", to_number(message), *text);
    return text->substr(0, period + extension_length);
}

/// A bare name is left for the host to find among the installation's programs.
std::string find_viewer() {
    return host::search_program_and_data_paths(viewer_name).value_or(std::string(viewer_name));
}

}  // namespace

Result<std::string> log_name(uint16_t type, const char* directory) {
    if (type == ZAN_ALL_LOGS) return std::string("*");
    if (type != ZAN_VERIFY_LOG && type != ZAN_UPGRADE_LOG) return traced("name a log of an unknown type", type);
    const std::string place = TRY(directory_or_product(directory));
    return join_path(place, TRY(type == ZAN_VERIFY_LOG ? log_file_name(Ovk::VerifyLogName, "VERIFY.LOG")
                                                       : log_file_name(Ovk::UpgradeLogName, "UPGRADE.LOG")));
}

Result<> view_log(uint16_t type, const char* directory) {
    const std::string log = TRY(log_name(type, directory));
    if (type != ZAN_ALL_LOGS) TRY(checked(host::file_info(log), "find the log", log));

    if (const auto screen = terminal::open()) screen->suspend();
    const auto status = TRY(checked(host::run_in_foreground(find_viewer(), {log, "/r", "/s"}), "start", viewer_name));
    if (!status.succeeded()) return traced("show the log", status.code, log);
    return {};
}

}  // namespace tellurin::fileproc
