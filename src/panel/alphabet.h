#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace tellurin::panel {

/// The letters of a code page, and their capitals.
class Alphabet {
public:
    explicit Alphabet(uint16_t code_page);

    /// A national letter, or one of @ $ # %.
    bool is_name_letter(char byte) const;
    std::string upper(std::string_view text) const;

private:
    std::string_view ranges_;
    std::array<char, byte_values> capitals_{};
};

}  // namespace tellurin::panel
