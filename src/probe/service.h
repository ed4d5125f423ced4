// OVKSVC: files error records and reads the product's message file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "host/error.h"
#include "messages/ovkbind.h"

namespace tellurin::service {

constexpr std::string_view error_log = R"(C:\TLLOGS\ERROR.LOG)";

/// What a library knows about a failure that it did not expect.
struct ErrorRecord {
    std::string_view module;
    uint16_t type = 0;
    uint32_t code = 0;
    ByteView data;
};

/// Adds the record to the error log with the time and the process id. The result is the host's, 0 when it was filed.
uint16_t OVKSVSI(const ErrorRecord& record);

/// A text of OVKBIND.MSG that serves as data: a log's name, an adapter's name.
host::Result<std::string> OVKGETMESSAGE(Ovk message);

}  // namespace tellurin::service
