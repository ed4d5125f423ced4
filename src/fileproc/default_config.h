#pragma once

#include <tellurin/siteproc.h>

#include <string_view>

#include "fileproc/failure.h"

namespace tellurin::fileproc {

/// Makes the configuration of that name the one that the product starts with: first in QOXLVL.INI, then in TL.INI.
/// A TL.INI that names no default is left without one.
Result<> SET_DEFAULT_IF_CHANGED(const FILE_PROC_CONTEXT& context, std::string_view name);

}  // namespace tellurin::fileproc
