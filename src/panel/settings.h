// What the command line and the runtime configuration file say.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "panel/message_ids.h"
#include "panel/pool_file.h"

namespace tellurin::panel {

/// What the break key does, and END on the first panel (ZCNB).
enum class EndRule { EndsProcess, Returns, Ignored };

struct Settings {
    std::string configuration_file;
    std::string application;
    std::string first_selection;

    size_t exit_names = 0;
    size_t panel_buffer = 2106;
    size_t preload_area = 0;
    size_t pool_heap = 3072;
    size_t private_stack = 2048;
    size_t dialog_levels = 10;
    size_t panel_table = 10;

    EndRule end_rule = EndRule::EndsProcess;
    bool brackets = true;
    bool choice_submits = false;
    bool enter_chooses = true;
    bool messages_pop_up = false;
    bool pop_ups_beside = false;
    bool home_is_command_field = false;

    std::vector<NamedValue> shared_variables;
};

/// A step of the start. A failure is the message that says what is wrong.
using Started = Result<void, message::Id>;

/// The arguments are in upper case.
Started PARSE_COMMAND_LINE(std::string_view arguments, Settings& settings);
Started READ_DIALOG_CONFIGURATION(Settings& settings);

}  // namespace tellurin::panel
