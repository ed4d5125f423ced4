// The texts around a file transfer: its command, the host's reply and messages for the user.
#pragma once

#include <tellurin/xfercp.h>

#include <span>
#include <string>
#include <string_view>

namespace tellurin::codepage {

constexpr char options_opening = '[';

/// An option that would take the command beyond `capacity` is left out.
std::string with_host_options(std::string command, const FT_TRANSFER_REQUEST& request, size_t capacity);

FT_REPLY interpret_reply(std::span<char> reply);

struct WrappedText {
    std::string lines;
    bool complete;
};

WrappedText wrap_message(std::string_view text, size_t width, size_t indent, size_t capacity);

}  // namespace tellurin::codepage
