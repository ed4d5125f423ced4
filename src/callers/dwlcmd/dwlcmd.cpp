// The command processor of dialogs, for COMSPEC: dwlcmd /C "COMMAND LINE", or dwlcmd /C PROGRAM ARGUMENT...
// It is no shell: no character of an argument has a meaning to it. Dialogs send upper case, so a name that is not
// among the product's programs is sought in lower case among the native ones.
#include "base/drive_path.h"
#include "base/text.h"
#include "host/console.h"
#include "host/process.h"
#include "panel/words.h"

using namespace tellurin;

namespace {

constexpr int status_usage = 2;
constexpr int status_not_started = 127;
constexpr int status_signalled = 128;

host::Result<host::ExitStatus> run(const std::string& name, const std::vector<std::string>& arguments) {
    auto status = host::run_program(name, arguments);
    if (!status.failed_with(host::Error::FileNotFound) || !directory_of(name).empty()) return status;
    status = host::run_program(join_path(".", name), arguments);
    return status.failed_with(host::Error::FileNotFound)
               ? host::run_program(to_lower(name), arguments, {.native = true})
               : status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + std::min(argc, 2), argv + argc);
    if (words.size() == 1) words = panel::split_arguments(words.front());
    if (words.empty() || !equals_ignoring_case(argv[1], "/C")) {
        ignore_failure(host::write_error("usage: dwlcmd /C PROGRAM [ARGUMENT]...\n"));
        return status_usage;
    }
    const auto status = run(words.front(), {words.begin() + 1, words.end()});
    if (status) return status->signal != 0 ? status_signalled + status->signal : status->code;
    ignore_failure(
        host::write_error(concat(words.front(), " cannot be started: ", host::describe(status.error()), ".\n")));
    return status_not_started;
}
