/*
 * Holds the run's dialogs with the person at the workstation. PROMPT_FOR_DISKETTE alternates
 * between looking for the file and asking, until it is found or the user cancels; a separate box
 * shows the final code of a failed run.
 */
#include "driver/run_dialogs.h"

#include "base/drive_path.h"
#include "host/files.h"
#include "host/messages.h"
#include "host/task_list.h"
#include "probe/probe.h"
#include "response/reporter.h"
#include "terminal/message_box.h"

namespace tellurin {

namespace {

bool ask_for_diskette(char drive) {
    constexpr size_t ok_button = 0;
    auto tasks = host::TaskList::open();
    // The entry is listed only while the box is up, and the box appears even if adding it fails.
    const auto entry = tasks ? tasks->add("Insert response file diskette") : tasks.error();
    const terminal::Answer answer = terminal::show_message_box({
        .title = "Insert Diskette",
        .text = concat("Please insert the diskette in drive ", drive, ": that contains the Tellurin response file."),
        .buttons = {"~OK", "Cancel"},
        .beep = true,
    });
    if (entry) ignore_failure(tasks->remove(*entry));
    return answer == ok_button;
}

}  // namespace

bool RESPONSE_FILE_PRESENT(std::string_view path) {
    const auto info = host::file_info(path);
    // A missing file or an empty drive is expected here, so only other errors are traced.
    if (!info && !host::is_missing(info.error()) && info.error() != host::Error::NotReady) {
        probe::trace_failure("look for the response file", info.error(), path);
    }
    return info && !info->is_directory;
}

bool PROMPT_FOR_DISKETTE(std::string_view path) {
    while (!RESPONSE_FILE_PRESENT(path)) {
        // The path must begin with its drive letter, which the prompt shows.
        if (!ask_for_diskette(to_upper(path.front()))) return false;
    }
    return true;
}

void SHOW_FAILURE_BOX(uint16_t final_code, std::string_view log_directory) {
    const auto text = host::fetch_text(message_file_name(), to_number(Msg::FailureBoxText),
                                       {final_code, hex(final_code), join_path(log_directory, "TLRINST.LOG")});
    // Without the message text, the bare code is shown.
    terminal::show_message_box({.title = "Error", .text = text.value_or(concat(final_code))});
}

}  // namespace tellurin
