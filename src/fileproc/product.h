// What the file procedures ask about the installed and the running product.
#pragma once

#include <string>
#include <string_view>

#include "fileproc/failure.h"

namespace tellurin::fileproc {

/// The directory that a caller names, or for null the product directory.
Result<std::string> directory_or_product(const char* directory);

bool is_active_configuration(std::string_view name, std::string_view directory);

}  // namespace tellurin::fileproc
