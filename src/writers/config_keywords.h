// The CONFIG keywords. Their values are no part of a configuration: they live in two system profiles on the boot drive.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "groups/response_records.h"

namespace tellurin {

/// As bits, they say which profile failed.
enum class SystemProfile : uint16_t { Workstation = 1, ProblemDetermination = 2 };
constexpr SystemProfile system_profiles[] = {SystemProfile::Workstation, SystemProfile::ProblemDetermination};
constexpr uint16_t config_value_invalid = 4;

/// "C:\VNT\VPD.INI" or "C:\VNT\HUJ.INI".
std::string system_profile_path(SystemProfile profile, char boot_drive);

/// Checks the keywords that were given and writes all of them or none. 0, or the bits above after a message.
uint16_t APPLY_CONFIG_KEYWORDS(const RESPONSE_SETTINGS& settings, char boot_drive);

struct CONFIG_PROFILE_VALUES {
    std::map<KeywordId, std::string> values;  ///< as a response file gives them; empty when nothing is stored
    uint16_t unreadable = 0;                  ///< `SystemProfile` bits
};

CONFIG_PROFILE_VALUES QUERY_CONFIG_KEYWORDS(char boot_drive);

}  // namespace tellurin
