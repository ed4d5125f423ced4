#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "groups/response_records.h"

namespace tellurin {

/// The worst that a parse met. Everything has been reported.
enum class ParseResult : uint16_t {
    Clean = 0,
    UnknownKeywords = 4,  ///< only a warning
    UnknownSubkeyword = 5,
    InvalidSetting = 9,
    Malformed = 10,
    Stopped = 12,
    NotOpened = 13,
};

struct ParseOptions {
    /// For a model file, which names what to record: empty values count and no setting is invalid.
    bool recording = false;
    std::string refused_drives = {};  ///< see `ReaderOptions`
    /// Only the settings are wanted: groups are passed over unread and give no records.
    bool settings_only = false;
};

/// Fills `pool` with the records of the file and its includes. From `Stopped` on it is left empty.
ParseResult PARSE_RESPONSE_FILE(std::string_view file, RecordPool& pool, const ParseOptions& options = {});

/// The same for text that is at hand; messages call it `name`.
ParseResult parse_response_text(std::string_view name, std::string text, RecordPool& pool,
                                const ParseOptions& options = {});

}  // namespace tellurin
