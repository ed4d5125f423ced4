// What a recording is asked for: the same records that a model file is parsed into.
#pragma once

#include <string_view>

#include "recorder/recording_output.h"

namespace tellurin {

/// A request for every definition of the group, with all its subkeywords.
RESPONSE_SECTION INIT_RECORD_SECTION(KeywordId group);

/// Everything that can be recorded.
RecordPool BUILD_FULL_RECORD_LIST();

/// The groups that the words name; INSTALL stands for the installation keywords and CONFIG for all groups.
/// `Warnings`, after a message, for any other word.
RecordResult BUILD_RECORD_LIST(std::string_view words, RecordPool& wanted);

/// A request that lists no subkeyword asks for all, unless it gives an empty NAME to ask for the names alone.
RESPONSE_SECTION completed(RESPONSE_SECTION request);

}  // namespace tellurin
