#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tellurin::installer {

enum class ExitStatus { Done = 0, Warnings = 1, Errors = 2, Stopped = 3, StoppedChanging = 4, Usage = 64 };

struct Options {
    bool help = false;
    bool window = true;
    std::optional<std::string> root;
    std::optional<uint16_t> workstation;
    std::optional<std::string> log;
    std::string response_file;
};

struct UsageError {
    std::string text;
};

Result<Options, UsageError> parse_command_line(std::span<char* const> arguments);

extern const std::string_view usage_line;
extern const std::string_view help_text;

}  // namespace tellurin::installer
