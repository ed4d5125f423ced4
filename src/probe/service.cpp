#include "probe/service.h"

#include "host/messages.h"
#include "probe/system_log.h"

namespace tellurin::service {

uint16_t OVKSVSI(const ErrorRecord& record) {
    std::string line = concat(trim(record.module), " type ", hex(record.type, 4), " code ", record.code);
    if (!record.data.empty()) line += concat(" data ", hex_bytes(record.data));
    return host::code_of(probe::append_to_system_log(error_log, line));
}

host::Result<std::string> OVKGETMESSAGE(Ovk message) {
    return host::fetch_text(message_file(message), to_number(message));
}

}  // namespace tellurin::service
