// Finding the product's files, and reading its settings from TL.INI.
#pragma once

#include <string>
#include <string_view>

#include "envmgr/errors.h"
#include "host/error.h"

namespace tellurin::envmgr {

/// The file's full path: in the current directory, else along PATH and DPATH as the TLK_SEARCH flags allow.
host::Result<std::string> find_product_file(std::string_view name, uint16_t search_flags = 0);

/// The value, in upper case, on the first line where the upper-case `keyword` occurs, even inside a longer word.
/// A failure is remembered for `display_error`.
Result<std::string, Code> READ_TL_INI_KEYWORD(std::string_view keyword);

/// A configuration's name without its extension.
std::string_view config_stem(std::string_view name);
Answer<std::string> default_config_name();

}  // namespace tellurin::envmgr
