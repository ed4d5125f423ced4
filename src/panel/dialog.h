// One dialog. The process that started it owns all of it, and serves the requests of the programs it runs.
#pragma once

#include "panel/alphabet.h"
#include "panel/desktop.h"
#include "panel/keyboard.h"
#include "panel/members.h"
#include "panel/messages.h"
#include "panel/program_server.h"
#include "panel/selection.h"
#include "panel/settings.h"
#include "panel/variables.h"

namespace tellurin::panel {

/// Where the next display puts the cursor. Position and row count from 0.
struct CursorRequest {
    std::string field;
    int position = 0;
    int row = 0;

    /// False when a number is none; what came before it counts all the same.
    bool parse(std::string_view field_name, std::string_view position_text, std::string_view row_text);
};

/// Thrown to leave a request from any depth. Without a status the request returns DWL_ABANDONED.
struct RequestLeft {
    std::optional<int> exit_status;
};

class Dialog {
public:
    /// Without a terminal the dialog can only say that it needs one.
    explicit Dialog(std::shared_ptr<terminal::Terminal> terminal);
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    /// Starts, runs the first selection and finishes. The result is the exit status of the process.
    int run(std::string_view command_line);
    /// False when the start failed; the pending message says why.
    bool start(std::string_view command_line);
    /// Saves the profile, gives the terminal back and prints the pending message. A failure changes the status.
    int finish(int exit_status);

    Reply serve(const Requester& requester, std::string_view text);

    [[noreturn]] void ABANDON_REQUEST();
    /// Returns only when the configuration says that such a request is ignored.
    void END_REQUESTED();

    /// A dialog variable, or else an environment variable.
    std::string setting(std::string_view variable, std::string_view environment_variable);
    /// The beep, unless ZBEL forbids it.
    void ALARM();

    Settings settings;
    const Alphabet alphabet;
    PendingMessage message;
    Variables variables{message};
    Members members;
    Desktop desktop;
    Keyboard keyboard;
    ProgramServer programs{*this};
    Selections selections;
    CursorRequest cursor_request;
    std::string application;

    bool has_started = false;
    /// The user ended the dialog, so whoever waits for the program that noticed ends too.
    bool end_requested = false;

private:
    Started SECOND_START_STEP();
    void preload_own_members();
    Started set_start_variables();
    void READ_COUNTRY_SETTINGS();
    void clear_for_leaving();

    size_t requests_in_progress_ = 0;
};

}  // namespace tellurin::panel
