// VISTRAIL: shows one of the product's logs, or with "*" all of them, in the user's pager.
#include <algorithm>
#include <cstdlib>

#include "base/drive_path.h"
#include "base/text.h"
#include "formats/tl_ini.h"
#include "host/console.h"
#include "host/country.h"
#include "host/drives.h"
#include "host/files.h"
#include "host/process_tree.h"
#include "probe/probe.h"

namespace tellurin {
namespace {

using Words = std::vector<std::string>;

int complain(std::string_view text) {
    ignore_failure(host::write_error(concat("vistrail: ", text, '\n')));
    return EXIT_FAILURE;
}

/// Those of the product directory, and the system's.
Words all_logs() {
    const std::string search_list =
        concat(host::variable("PATH").value_or(""), ';', host::variable("DPATH").value_or(""));
    Words directories{std::string(probe::log_directory)};
    if (const auto settings = host::search_path(search_list, tl_ini::file_name, host::SearchFrom::CurrentDirectory)) {
        directories.emplace(directories.begin(), directory_of(*settings));
    }
    Words logs;
    for (const std::string& directory : directories) {
        for (const auto& file : host::find_files(join_path(directory, "*.LOG")).value_or({})) {
            if (!file.info.is_directory) logs.push_back(join_path(directory, file.name));
        }
    }
    return logs;
}

/// PAGER may hold options behind the program's name. No shell sees it.
std::vector<Words> pagers() {
    std::vector<Words> commands{{"less"}, {"more"}};
    Words chosen;
    const std::string pager = host::variable("PAGER").value_or("");
    for (std::string_view rest = pager; const auto word = DBCS_STRTOK(rest, " \t");) chosen.emplace_back(*word);
    if (!chosen.empty()) commands.insert(commands.begin(), chosen);
    return commands;
}

int page(const Words& logs) {
    for (const Words& command : pagers()) {
        Words arguments(command.begin() + 1, command.end());
        for (const std::string& log : logs) arguments.push_back(host::native_path(log).value_or(""));
        const auto status = host::run_in_foreground(command.front(), arguments, {.native = true});
        // Ctrl+C is one way to leave a pager, so only its exit code counts.
        if (status) return status->code == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    return complain("no pager can be started. Install less, or name another one in the variable PAGER.");
}

int print(const Words& logs) {
    for (const std::string& log : logs) {
        const auto text = host::read_file(log);
        if (!text) return complain(concat(log, ": ", host::describe(text.error())));
        if (!host::write_output(trim_right(*text, {&ctrl_z, 1}))) return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

/// The options ask for what is always so: the log is only read (/r), from its start (/s).
bool is_option(std::string_view word) {
    return equals_ignoring_case(word, "/r") || equals_ignoring_case(word, "/s");
}

int view(const Words& arguments) {
    if (arguments.empty() || !std::all_of(arguments.begin() + 1, arguments.end(), is_option)) {
        return complain("usage: vistrail LOG|* [/r] [/s]");
    }
    const Words logs = arguments.front() == "*" ? all_logs() : Words{arguments.front()};
    if (logs.empty()) return complain("there is no log yet.");
    if (!host::exists(logs.front())) return complain(concat(logs.front(), " does not exist."));
    return host::has_terminal() ? page(logs) : print(logs);
}

}  // namespace
}  // namespace tellurin

int main(int argc, char** argv) {
    tellurin::DBCS_INIT();
    return tellurin::view({argv + 1, argv + argc});
}
