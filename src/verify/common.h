// Services that the verify and the upgrade share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tellurin {

/// The directory that holds TL.INI, with its closing backslash.
std::optional<std::string> product_directory();

/// A caller's text of at most `maximum` characters: up to its NUL or, without one, to its last non-blank. Null is
/// empty.
std::string_view field_text(const char* text, size_t maximum);

/// Exactly `width` digits, with leading zeros. The high digits of a larger number are lost.
std::string NUMBER_TO_DECIMAL_TEXT(uint32_t value, size_t width);

/// The number in a stored field, up to its padding. Each character counts by its low four bits, digit or not.
uint16_t DECIMAL_TEXT_TO_NUMBER(std::string_view field);

}  // namespace tellurin
