// Opening a configuration's profile, and the few of its settings that the file procedures deal with.
#pragma once

#include <tellurin/siteproc.h>

#include <optional>
#include <string>

#include "fileproc/failure.h"

namespace tellurin::fileproc {

/// Accepts level 1.2.0 and all above it. `mode` is a caller's open mode.
ProfileReply<Profile> OPEN_CHOSEN_PROFILE(std::string_view file, uint16_t mode = 0);

bool needs_upgrade(const Profile& profile);

struct Settings {
    std::string description;  ///< older levels have none
    uint16_t workstation_type = ZAN_STANDALONE;
    uint16_t second_setting = ZAN_SETTING_BASIC;
};

Result<Settings> read_settings(const Profile& profile);

/// What is not given stays as it is, and so does the description of a locked configuration.
struct SettingsChange {
    std::optional<std::string> description;
    std::optional<uint16_t> workstation_type;
    std::optional<uint16_t> second_setting;
};

/// The configuration does not count as changed since its last verify.
Result<> write_settings(const Profile& profile, const SettingsChange& change);

/// Empty when the file cannot be opened or read.
std::string description_of(std::string_view file);

}  // namespace tellurin::fileproc
