#pragma once

#include <string>
#include <string_view>

#include "base/text.h"
#include "formats/workstation_items.h"

namespace tellurin {

/// The configuration that a run works on.
struct CONFIG_NAMES {
    std::string directory;  ///< with its closing backslash
    std::string name;
    WorkstationLevel level{};

    /// `extension` is given with its period.
    std::string file(std::string_view extension) const { return concat(directory, name, extension); }
};

}  // namespace tellurin
