/*
 * Picks the traced major codes from a setting and appends event lines to the log; write_trace does
 * not consult the choice itself, so filtering is up to its caller.
 */
#include "host/system_trace.h"

#include <bitset>

#include "base/drive_path.h"
#include "base/text.h"
#include "host/environment.h"
#include "host/files.h"
#include "host/process.h"

namespace tellurin::host {
namespace {

using MajorCodes = std::bitset<byte_values>;

MajorCodes traced_codes() {
    MajorCodes codes;
    const std::string list = setting("SYSTEM_TRACE", "");
    for (const auto word : split(list, ',')) {
        const auto code = parse_decimal(trim(word));
        // Words that are no number or do not fit a byte are skipped: "240, 300,x" selects only
        // 240.
        if (code && *code >= 0 && *code <= UINT8_MAX) codes.set(static_cast<size_t>(*code));
    }
    return codes;
}

}  // namespace

bool is_traced(uint8_t major_code) {
    static const MajorCodes codes = traced_codes();
    return codes[major_code];
}

void write_trace(uint8_t major_code, uint16_t minor_code, std::string_view text) {
    ignore_failure(make_directories(directory_of(system_trace_log)));
    ignore_failure(append_to_log(system_trace_log,
                                 concat(major_code, '/', minor_code, " process ", process_id(), ' ', text, crlf)));
}

}  // namespace tellurin::host
