// The node-definitions file as a whole (docs/formats/ndf.md). The results are those of the library's entries.
#pragma once

#include "cfgutil/control_info.h"
#include "nodedef/text/printer.h"

namespace tellurin::ndf {

/// Replaces the verbs of `control` with those of the configuration's text and security files, or of its binary file
/// when that is current. When the files cannot be read, no verb is left.
uint16_t read_text_file(std::string_view name, const char* keyword_file, CONTROL_INFO& control);

uint16_t write_text_file(std::string_view name, const char* keyword_file, Supplied supplied, CONTROL_INFO& control);

}  // namespace tellurin::ndf
