// Shows the tests what a freshly started program sees.
#include <cstdlib>

#include "base/text.h"
#include "host/console.h"
#include "host/drives.h"
#include "host/exit_list.h"
#include "host/files.h"
#include "host/process.h"

using namespace tellurin;

// Each task writes one answer to the output. An unknown task leaves the answer empty.
int main(int argc, char** argv) {
    const std::string_view task = argc > 1 ? argv[1] : "";
    std::string answer;
    if (task == "directory") answer = host::current_directory();
    if (task == "path") answer = host::variable("PATH").value_or("");
    if (task == "id") answer = concat(host::process_id());
    if (task == "read") answer = host::read_file(argv[2]).value_or("unreadable");
    if (task == "exit") {
        // The parent expects "second first", the later routine ahead of the earlier. std::exit
        // destroys no automatic object, so `second` is still in force when the routines run.
        static const host::ExitRoutine first([] { ignore_failure(host::write_output("first")); });
        const host::ExitRoutine second([] { ignore_failure(host::write_output("second ")); });
        std::exit(0);
    }
    return host::code_of(host::write_output(answer));
}
