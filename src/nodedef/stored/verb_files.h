// The binary node-verb file and the security file (docs/formats/cf2.md and sec.md). The results are those of the
// library's entries. After a failed read the lists hold what was read before the failure; after a failed write the file
// is as it was.
#pragma once

#include <string_view>

#include "nodedef/config_files.h"

namespace tellurin::nodedef {

/// How long a thread waits for another that is at the same job. It then goes on regardless.
constexpr host::Duration turn_timeout = std::chrono::seconds(60);

/// Replaces every verb of `control`.
uint16_t read_binary_file(std::string_view name, IfMissing if_missing, CONTROL_INFO& control);

enum class Update { FileOnly, RunningNodeToo };

/// An empty `password` is none.
uint16_t write_binary_file(std::string_view name, Update update, std::string_view password, CONTROL_INFO& control);

/// Replaces the password verbs, and gives the node and the side information entries their passwords.
uint16_t read_security_file(std::string_view name, CONTROL_INFO& control);
uint16_t write_security_file(std::string_view name, CONTROL_INFO& control);

}  // namespace tellurin::nodedef
