// The system trace: a line for each event of the components whose major codes the setting SYSTEM_TRACE lists
// ("240,241").
#pragma once

#include <cstdint>
#include <string_view>

namespace tellurin::host {

constexpr std::string_view system_trace_log = R"(C:\TLLOGS\SYSTRACE.LOG)";

/// The setting is read once in a process's life, so asking costs nothing.
bool is_traced(uint8_t major_code);

/// A line that cannot be written is dropped.
void write_trace(uint8_t major_code, uint16_t minor_code, std::string_view text);

}  // namespace tellurin::host
