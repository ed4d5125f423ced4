// Finding the data files that the configuration libraries need.
#pragma once

#include <string>
#include <string_view>

#include "host/environment.h"
#include "host/files.h"

namespace tellurin {

/// The current directory is searched only when DPATH names it.
inline host::Result<std::string> search_dpath(std::string_view name) {
    return host::search_path(host::variable("DPATH").value_or(""), name);
}

}  // namespace tellurin
