// tlsetup: the installer, which runs a response file.

#include <algorithm>

#include "base/drive_path.h"
#include "base/text.h"
#include "callers/installer/command_line.h"
#include "callers/installer/installation.h"
#include "callers/installer/run_report.h"
#include "formats/progress_block.h"
#include "host/console.h"
#include "host/country.h"
#include "host/drives.h"
#include "host/file.h"
#include "host/semaphore.h"
#include "host/task_list.h"

namespace tellurin::installer {

namespace {

struct Ending {
    ExitStatus status;
    std::string_view text;
};

Ending ending_of(uint16_t final_code) {
    switch (final_code) {
    case RUX_DONE: return {ExitStatus::Done, "Done."};
    case RUX_WARNINGS: return {ExitStatus::Warnings, "Done, with warnings."};
    case RUX_ERRORS: return {ExitStatus::Errors, "Done, with errors."};
    case RUX_STOPPED_CHANGING:
        return {ExitStatus::StoppedChanging, "Stopped while changing the configuration. Nothing was filed."};
    default: return {ExitStatus::Stopped, "Stopped. Nothing was filed."};
    }
}

void complain(std::string_view text) {
    ignore_failure(host::write_error(concat("tlsetup: ", text, '\n')));
}

ExitStatus give_up(std::string_view action, host::Error error) {
    complain(concat("cannot ", action, ": ", host::describe(error)));
    return ExitStatus::Stopped;
}

host::Result<std::string> as_drive_path(const std::string& name) {
    const bool is_native = !drive_of(name) && name.find('\\') == std::string::npos;
    auto path = is_native ? host::drive_path(name) : name;
    if (path && path->size() > max_path_length) return host::Error::InvalidName;
    return path;
}

host::Result<host::NamedLock> wait_for_turn() {
    auto turn = TRY(host::NamedLock::open(R"(\SEM\TLSETUP.SEM)"));
    if (turn.acquire(host::Duration::zero())) return turn;
    complain("waiting for another run on this root to end");
    TRY(turn.acquire());
    return turn;
}

host::Result<> write_native_file(const std::string& path, std::string_view text) {
    auto file = TRY(host::File::open_native(
        path, {host::Access::Write, host::Sharing::DenyNone, host::Disposition::CreateOrTruncate}));
    TRY(file.write(text));
    return file.close();
}

ExitStatus run_and_report(Installation& installation, const Options& options) {
    const ProductLogs product_logs;
    const std::string_view product_directory = installation.product_directory();
    const DirectoryState product_files = product_directory.empty() ? DirectoryState() : state_of(product_directory);
    Ending ending = ending_of(installation.run());
    const std::string log = installation.run_log();

    const LogFindings findings = product_logs.findings_since(ending.status == ExitStatus::Done);
    std::string report = findings.lines + notable_lines(log);
    if (const auto directory = installation.filed_in()) {
        report += list_filed(*directory, installation.configuration_name());
    } else if (const auto replaced = list_replaced(product_files, product_directory, installation.configuration_name());
               !replaced || !replaced->empty()) {
        // Files of the configuration that could not be put back after a failure must not be said to be unchanged.
        report += replaced.value_or("");
        ending.text = replaced ? "Stopped. Only the files listed were filed; the others are as they were."
                               : "Stopped. Whether a file of the configuration was filed cannot be told; see above.";
    }
    ignore_failure(host::write_output(concat(report, ending.text, findings.where_the_rest_is(), '\n')));

    const auto saved = options.log ? write_native_file(*options.log, log) : host::Result<>();
    if (saved) return ending.status;
    complain(concat("cannot write ", *options.log, ": ", host::describe(saved.error())));
    return std::max(ending.status, ExitStatus::Warnings);
}

ExitStatus install(const Options& options) {
    if (options.root) host::use_root(*options.root);
    DBCS_INIT();
    const auto response_file = as_drive_path(options.response_file);
    if (!response_file) return give_up("use " + options.response_file, response_file.error());
    const auto turn = wait_for_turn();
    if (!turn) return give_up("use the root " + host::root(), turn.error());

    // The progress window takes this entry over, title and all.
    auto tasks = host::TaskList::open();
    if (tasks) ignore_failure(tasks->add("Tellurin Setup"));
    // At this pace the window follows the run closely and is gone as soon as that ends.
    if (!host::variable(progress_tick_variable)) host::set_variable(progress_tick_variable, "100");

    Installation installation(*response_file, options.window);
    const auto prepared = installation.prepare(options.workstation);
    if (!prepared) return give_up("set up the root " + host::root(), prepared.error());
    return run_and_report(installation, options);
}

ExitStatus run_command(std::span<char* const> arguments) {
    const auto options = parse_command_line(arguments);
    if (!options) {
        complain(options.error().text);
        ignore_failure(host::write_error(usage_line));
        return ExitStatus::Usage;
    }
    if (!options->help) return install(*options);
    ignore_failure(host::write_output(concat(usage_line, help_text)));
    return ExitStatus::Done;
}

}  // namespace

}  // namespace tellurin::installer

int main(int argc, char** argv) {
    return static_cast<int>(tellurin::installer::run_command({argv + 1, argv + argc}));
}
