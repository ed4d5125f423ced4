// A run never changes a configuration in place, but a copy of it in the work directory.
#pragma once

#include <string_view>

#include "change/run_context.h"
#include "config/run_code.h"

namespace tellurin {

/// Fills the work directory with the files that the run starts from: those of the model (TLMODELCFG), of the user
/// configuration (TLUSERCFG), of the installed default configuration, or the template. A name that was not given is
/// empty. Sets the context's names, and the block's configuration name and target directory; false after a message.
[[nodiscard]] bool PREPARE_CONFIG_FILES(RunContext& run, std::string_view model, std::string_view user,
                                        UpdateType update_type);

}  // namespace tellurin
