// QOXLVL.INI, a system profile in the root of the boot drive. See docs/formats/installed-product.md.
#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace tellurin::level_profile {

constexpr std::string_view application = "QOX_TL";

/// Its value is the name of the default configuration, padded with blanks to `name_width`.
constexpr std::string_view default_config = "CONFIG_FILE_DEF";
constexpr size_t name_width = 8;

inline std::string path_on(char boot_drive) {
    return concat(to_upper(boot_drive), R"(:\QOXLVL.INI)");
}

}  // namespace tellurin::level_profile
