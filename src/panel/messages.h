// Finding a message and making it the pending one.
#pragma once

#include "panel/caller.h"
#include "panel/members.h"
#include "panel/message_ids.h"

namespace tellurin::panel {

class Dialog;

/// An identifier that begins with a control code is the text itself; that yields to a message that is pending.
/// DWL_INVALID when the identifier is none, or when its message is missing and another says so.
Code SET_MESSAGE_BY_ID(Dialog& dialog, std::string_view identifier, IfMissing if_missing = IfMissing::AskUser);

/// What an exit routine returned with a failure: an identifier, or else a text.
void set_message_from_exit(Dialog& dialog, std::string_view returned, IfMissing if_missing);

/// The first line of the text, with the values of its &NAME marks.
std::string SUBSTITUTE_VARIABLES(Dialog& dialog, std::string_view text);

}  // namespace tellurin::panel
