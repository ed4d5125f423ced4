// The texts and the message boxes of WEFTDLG.MSG.
#pragma once

#include <string>

#include "base/message_catalog.h"
#include "messages/weftdlg.h"

namespace tellurin::weft {

/// `Cancel` also stands for a box that asks nothing, and for one that nobody could answer.
enum class Answer { Yes, No, Retry, Cancel };

/// Without the message file, the number and the inserts.
std::string message_text(Weft message, const Inserts& inserts = {});

/// The message decides which buttons the box has.
Answer show_box(Weft message, const Inserts& inserts = {});

}  // namespace tellurin::weft
