#pragma once

#include <tellurin/siteproc.h>

namespace tellurin::fileproc {

/// All of ZANOPEN; gives its result. Should the process end meanwhile, profile services take its handles back.
ZAN_RESULT open_configuration(FILE_PROC_CONTEXT& context);

}  // namespace tellurin::fileproc
