// The message-file service. A file is found like any data file (`read_data_file`) and read once per process.
#pragma once

#include <string>
#include <string_view>

#include "base/message_catalog.h"
#include "host/error.h"

namespace tellurin::host {

/// The message with its inserts: "WIB0137E: text", or the bare text of one that serves as data. A number may have both
/// a data text and a log text; `kind` says which is preferred.
Result<std::string> fetch_message(std::string_view file, uint16_t number, const Inserts& inserts = {},
                                  MessageKind kind = MessageKind::Data);

/// The same without the identifier.
Result<std::string> fetch_text(std::string_view file, uint16_t number, const Inserts& inserts = {},
                               MessageKind kind = MessageKind::Data);

}  // namespace tellurin::host
