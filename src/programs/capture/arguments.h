#pragma once

#include <optional>
#include <span>
#include <string>

namespace tellurin::capture {

/// All in upper case.
struct RecordRequest {
    std::string configuration;  ///< a full path without extension
    std::string output;
    std::optional<std::string> model;
    std::optional<std::string> keywords;  ///< with a blank before, between and behind the words
};

/// `arguments` are those after the program's name. Nothing, after messages, when they are wrong.
std::optional<RecordRequest> PARSE_RECORD_ARGS(std::span<const std::string> arguments);

}  // namespace tellurin::capture
