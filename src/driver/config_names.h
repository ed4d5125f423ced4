#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"

namespace tellurin {

/// The configuration that a run works on.
struct CONFIG_NAMES {
    std::string directory;  ///< with its closing backslash
    std::string name;
    uint16_t level = 0;  ///< 32, 64 or 128

    /// `extension` is given with its period.
    std::string file(std::string_view extension) const { return concat(directory, name, extension); }
};

}  // namespace tellurin
