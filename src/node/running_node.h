// What a dynamic update needs of the running node: the modules APPC and CPIC and the program LIVEPUSH. They keep a
// record of what the node has been given, one line each, with no password or key in it.
#pragma once

#include <cstdint>
#include <string_view>

namespace tellurin::node {

/// `APPC` and `ICMSSI`: takes the body of one verb, in the form of the binary file, and leaves its codes in it.
using VerbEntry = void(void* verb);

// Primary return codes.
constexpr uint16_t wrong_verb = 0x0100;    ///< not one that this module takes
constexpr uint16_t not_recorded = 0x0200;  ///< the secondary code is the host's result
constexpr uint16_t not_running = 1264;

constexpr std::string_view update_log = R"(C:\TLLOGS\UPDATE.LOG)";

}  // namespace tellurin::node
