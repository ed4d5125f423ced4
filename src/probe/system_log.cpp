#include "probe/system_log.h"

#include "host/files.h"
#include "host/process.h"
#include "probe/probe.h"

namespace tellurin::probe {

host::Result<> append_to_system_log(std::string_view log, std::string_view line) {
    const auto time = host::local_time();
    const std::string stamp = concat(time.year, '-', decimal(time.month, 2), '-', decimal(time.day, 2), ' ',
                                     decimal(time.hour, 2), ':', decimal(time.minute, 2), ':', decimal(time.second, 2));
    TRY(host::make_directories(log_directory));
    return host::append_to_log(log, concat(stamp, " [", host::process_id(), "] ", line, crlf));
}

}  // namespace tellurin::probe
