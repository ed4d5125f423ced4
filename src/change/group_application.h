#pragma once

#include <span>

#include "config/cfg_file.h"
#include "writers/profile_writers.h"

namespace tellurin {

/// The change phase up to the verify: hands each group to its writer, and writes the node definitions when a group
/// concerned them. `config` is the configuration's profile, open for update. False, after a message, for a stop.
[[nodiscard]] bool apply_sections(CfgFile& config, const CONFIG_NAMES& names, KeywordErrors& errors,
                                  WriterMemory& memory, std::span<const RESPONSE_SECTION> sections);

}  // namespace tellurin
