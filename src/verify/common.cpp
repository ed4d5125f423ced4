/*
 * Finds the product directory and converts between fixed-width character fields, strings and
 * numbers.
 */
#include "verify/common.h"

#include <tellurin/envmgr.h>

#include "base/drive_path.h"
#include "base/text.h"

namespace tellurin {

std::optional<std::string> product_directory() {
    char directory[max_path_length + 1];
    if (TLKGETTLPATH(nullptr, directory, 0, sizeof directory) != TLK_OK) return std::nullopt;
    return directory;
}

std::string_view field_text(const char* text, size_t maximum) {
    if (!text) return {};
    for (size_t length = 0; length < maximum; ++length) {
        if (text[length] == '\0') return {text, length};
    }
    // Blanks are trimmed just here: a field that ends in NUL keeps the blanks before it.
    return trim_right({text, maximum}, " ");
}

std::string NUMBER_TO_DECIMAL_TEXT(uint32_t value, size_t width) {
    const std::string digits = decimal(value, width);
    // 1234 in width 3 becomes "234".
    return digits.substr(digits.size() - width);
}

uint16_t DECIMAL_TEXT_TO_NUMBER(std::string_view field) {
    uint16_t number = 0;
    for (const char digit : field) {
        if (digit == ' ' || digit == '\0') break;
        // "12A" gives 121, since 'A' is 0x41; a result past 65535 wraps.
        number = static_cast<uint16_t>(number * 10 + (digit & 0x0F));
    }
    return number;
}

}  // namespace tellurin
