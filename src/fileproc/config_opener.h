// From a name to an open configuration of the current level: with the questions, the creating and the upgrading that
// this may take.
#pragma once

#include <tellurin/siteproc.h>

#include "fileproc/choice.h"
#include "fileproc/config_settings.h"

namespace tellurin::fileproc {

struct OpenedConfig {
    Choice choice;
    Settings settings;
    Profile profile;  ///< closed already when the caller wants only the choice
    bool created = false;
};

/// Why profile services would not open a configuration, in the user's terms.
struct Refusal {
    ProfileCode code;
    Weft message;
    bool may_retry;
};

/// Null for a code that has no box of its own.
const Refusal* find_refusal(ProfileCode code);

/// Nothing is left open after a failure, and a file that was created is deleted again. Of the context, only
/// `settings_accepted` is changed.
Result<OpenedConfig> UPGRADE_OPENED_CONFIG(FILE_PROC_CONTEXT& context, Choice choice);

/// The same for a configuration of the current level that is open already.
Result<OpenedConfig> accept_open_config(FILE_PROC_CONTEXT& context, Choice choice, Profile profile);

}  // namespace tellurin::fileproc
