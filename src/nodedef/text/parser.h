#pragma once

#include "cfgutil/control_info.h"
#include "nodedef/text/keyword_file.h"

namespace tellurin::ndf {

/// Appends a verb for each statement of the text. It goes on after an error, so that one pass reports as many as it
/// can; the result is false when there was any.
bool PARSE_NDF(std::string_view text, const Vocabulary& vocabulary, CONTROL_INFO& control);

}  // namespace tellurin::ndf
