#pragma once

#include <tellurin/envmgr.h>

#include <optional>
#include <string>

#include "messages/ovkbind.h"
#include "probe/probe.h"

namespace tellurin::codepage {

/// Where the user's table files are; nothing, after a trace, when the product is not to be found.
inline std::optional<std::string> product_directory() {
    constexpr uint16_t longest_with_settings_file = 65;
    char directory[longest_with_settings_file - std::string_view("TL.INI").size()];
    const uint16_t code = TLKGETTLPATH(nullptr, directory, TLK_SEARCH_PATH | TLK_SEARCH_DPATH, sizeof directory);
    if (code == TLK_OK) return directory;
    probe::trace_failure(message_id(Ovk::CodePageCallFailed), "find the product directory", code);
    return std::nullopt;
}

}  // namespace tellurin::codepage
