// Where the two earlier releases of the product keep the name of their default configuration.
// See docs/formats/installed-product.md.
#pragma once

#include <optional>
#include <string>

namespace tellurin {

/// Each gives the configuration's path, "C:\TLLIB\NAME", or nothing after a message.
std::optional<std::string> READ_PRO_CONFIG_NAME();
std::optional<std::string> read_level_profile_config_name(char boot_drive, char product_drive);

}  // namespace tellurin
