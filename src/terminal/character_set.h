// Between the bytes of a code page and the characters of the terminal.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/charset.h"

namespace tellurin::terminal {

class CharacterSet {
public:
    explicit CharacterSet(uint16_t code_page);

    /// What one character of one or two bytes looks like. Never a control code.
    wchar_t picture_of(std::string_view bytes);

    /// Empty when the code page has no such character.
    std::string bytes_of(wchar_t character) const;

    /// A stored text in the locale's encoding, for a line that is written outside a screen.
    std::string native_text(std::string_view text);

private:
    wchar_t look_up(std::string_view bytes) const;

    std::optional<host::CharsetConverter> to_wide_;
    std::optional<host::CharsetConverter> from_wide_;
    std::map<std::string, wchar_t, std::less<>> pictures_;
};

/// The nearest that a terminal with nothing but ASCII can show.
wchar_t plain_likeness(wchar_t picture);

}  // namespace tellurin::terminal
