#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "groups/keyword_id.h"
#include "migrate/definitions.h"

namespace tellurin::migration {

/// What a migration must know of the whole response file before it rewrites the first line.
struct Prescan {
    bool needs_migration = false;

    std::string model_configuration;
    std::string user_configuration;
    std::string update_type;
    unsigned update_type_line = 0;  ///< 0 when the file gives none
    std::string update_type_file;
    /// The installation keywords that the file gives itself; these win over values of an old workstation group.
    std::set<KeywordId> given_settings;
    KeyboardList at_keyboards;
    KeyboardList enhanced_keyboards;
};

/// Reads the file with its includes and passes over syntax errors in silence. Nothing when a file cannot be read.
std::optional<Prescan> PRESCAN_RESPONSE_FILE(std::string_view file, std::string refused_drives);

}  // namespace tellurin::migration
