// The standard streams, unbuffered: one call is one write, so the lines of several writers do not mix.
#pragma once

#include <string_view>

#include "host/error.h"

namespace tellurin::host {

/// The product's CR LF line ends go out as the native LF.
Result<> write_output(std::string_view text);
Result<> write_error(std::string_view text);

/// Whether a person is there: standard input and standard output are both a terminal, and this is no background job.
bool has_terminal();

}  // namespace tellurin::host
