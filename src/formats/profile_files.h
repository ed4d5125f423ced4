// The names of profile files: a configuration's, and the two that the product ships. See docs/formats/profile.md.
#pragma once

#include <string_view>

namespace tellurin::profile_files {

/// The configuration NAME is the profile NAME.CFG.
constexpr std::string_view extension = ".CFG";
/// The default records, which new settings are taken from.
constexpr std::string_view default_records = "OVKCFG.DAT";
/// What a new configuration starts as.
constexpr std::string_view configuration_template = "OVKCFGT.DAT";

}  // namespace tellurin::profile_files
