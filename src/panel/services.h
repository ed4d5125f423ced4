// The handlers of the SERVICE_TABLE.
#pragma once

#include <array>
#include <string_view>

#include "panel/caller.h"

namespace tellurin::panel {

class Dialog;

struct Arguments {
    /// The positional parameters; a missing one is empty.
    std::array<std::string_view, 6> words;
    /// All that follows the verb.
    std::string_view rest;

    std::string_view operator[](size_t index) const { return words[index]; }
    /// The first character of a parameter.
    char letter(size_t index, char if_missing) const { return words[index].empty() ? if_missing : words[index][0]; }
};

Code PARSE_SERVICE_REQUEST(Dialog& dialog, std::string_view text);

using Service = Code(Dialog& dialog, const Arguments& arguments);

namespace service {

Service VDEFINE, VDEFARR, VOBTAIN, VUPDATE;
Service VDELETE, VGET, VPUT, VRESET;
Service PROREAD, PROWRT;
Service SETMSG;
Service LIBRARY;
Service DISPLAY, PANWRT, PANREAD, PANDEL;
Service CONTROL;
Service SELECT, RUN, MOUNT;

}  // namespace service
}  // namespace tellurin::panel
