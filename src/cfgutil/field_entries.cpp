// CFGKIT's entries for fields, texts and character classes.
#include <tellurin/cfgkit.h>

#include <atomic>
#include <charconv>

#include "base/entry.h"
#include "base/text.h"
#include "cfgutil/c_arguments.h"
#include "cfgutil/character_classes.h"
#include "cfgutil/conversions.h"

using namespace tellurin;

namespace {

constexpr int32_t not_a_number = -1;
constexpr size_t longest_number = sizeof "-2147483648" - 1;

std::atomic<const char*> registered_delimiters = nullptr;

int16_t compare(std::string_view first, std::string_view second, bool exact) {
    const int order = exact ? first.compare(second) : compare_without_case(first, second);
    return static_cast<int16_t>((order > 0) - (order < 0));
}

int32_t number_in(char* text, int base) {
    UPPER_CASE_STRING(text);
    const std::string_view digits = c_text(text);
    if (digits.empty()) return 0;
    uint32_t value = 0;
    const auto parsed = std::from_chars(digits.begin(), digits.end(), value, base);
    return parsed.ec == std::errc() && parsed.ptr == digits.end() ? static_cast<int32_t>(value) : not_a_number;
}

/// Each entry knows the classes of its own family only; under any other number every character is refused.
uint16_t validate(uint16_t family, uint16_t class_word, char* text, uint16_t length, uint16_t* detail) {
    put_if_wanted(detail, 0);
    if (!text) return 0;
    if ((class_word & class_family_mask) != family) class_word &= ~class_family_mask;
    const char* registered = registered_delimiters;
    const std::string_view delimiters = c_field_text(registered, registered ? default_delimiters.size() : 0);

    const bool counted = (class_word & CLASS_COUNTED) == CLASS_COUNTED;
    if (counted || length == 0) {
        const std::string_view whole = length == 0 ? c_text(text) : c_field_text(text, length);
        return static_cast<uint16_t>(first_refused(class_word, whole, delimiters));
    }
    if (!allows_character(class_word, *text, length, delimiters)) return 1;
    if (class_number(class_word) == SNA_CLASS_SERVICE_NAME) *text = to_upper(*text);
    return 0;
}

}  // namespace

uint8_t SET_FIELD(void* field, uint8_t byte, uint16_t length) {
    if (field && length != 0) std::memset(field, byte, length);
    return byte;
}

void SET_STRING(char* text, uint8_t byte) {
    SET_FIELD(text, byte, STRING_LENGTH(text));
}

uint16_t STRING_LENGTH(const char* text) {
    return static_cast<uint16_t>(std::min<size_t>(c_text(text).size(), UINT16_MAX));
}

void* COPY_FIELD(void* destination, const void* source, uint16_t length) {
    return !destination || !source || length == 0 ? destination : std::memmove(destination, source, length);
}

uint16_t COPY_STRING(char* destination, const char* source) {
    if (!destination) return 0;
    put_c_text(destination, c_text(source));
    return STRING_LENGTH(destination);
}

uint16_t CONCATENATE_STRING(char* destination, const char* source) {
    if (!destination) return 0;
    put_c_text(destination + std::strlen(destination), c_text(source));
    return 0;
}

int16_t COMPARE_FIELD(const void* first, const void* second, uint16_t length, uint16_t exact) {
    return guarded_entry<int16_t>(
        1, [&] { return compare(c_field_text(first, length), c_field_text(second, length), exact); });
}

int16_t COMPARE_STRING(const char* first, const char* second, uint16_t exact) {
    return guarded_entry<int16_t>(1, [&] { return compare(c_text(first), c_text(second), exact); });
}

char* SCAN_FIELD(const void* field, uint8_t byte, uint16_t length) {
    if (!field) return nullptr;
    const std::string_view text = c_field_text(field, length);
    const size_t found = guarded_entry(npos, [&] { return find_single_byte(text, static_cast<char>(byte)); });
    return found == npos ? nullptr : const_cast<char*>(text.data() + found);
}

char* SCAN_STRING(const char* text, uint8_t byte) {
    return SCAN_FIELD(text, byte, STRING_LENGTH(text));
}

char UPPER_CASE_CHAR(char character) {
    UPPER_CASE_FIELD(&character, 1);
    return character;
}

uint16_t UPPER_CASE_FIELD(void* field, uint16_t length) {
    return guarded_host_entry([&] { upper_case(c_field(field, length)); });
}

uint16_t UPPER_CASE_STRING(char* text) {
    return UPPER_CASE_FIELD(text, STRING_LENGTH(text));
}

void MAKE_ASCII_FIELD_STRING(const void* field, uint16_t length, char* buffer) {
    if (!buffer) return;
    if (!field) length = 0;
    COPY_FIELD(buffer, field, length);
    guarded_host_entry([&] { buffer[field_text(c_field_text(buffer, length)).size()] = '\0'; });
}

uint16_t ISDBCSCHAR(uint8_t byte) {
    return guarded_entry<uint16_t>(0, [&] { return starts_double_byte(static_cast<char>(byte)); });
}

uint16_t ASCII_TO_HEX_CHAR(char digit) {
    return hex_digit_value(digit);
}

uint16_t ASCII_TO_HEX_FIELD(void* bytes, const char* digits, uint16_t length) {
    pack_hex(c_field(bytes, (length + 1u) / 2), c_field_text(digits, length));
    return length;
}

uint16_t ASCII_TO_HEX_STRING(void* bytes, const char* digits) {
    return ASCII_TO_HEX_FIELD(bytes, digits, STRING_LENGTH(digits));
}

int32_t ASCII_TO_HEX_LONG_STRING(char* text) {
    return number_in(text, 16);
}

int32_t ASCII_TO_LONG_STRING(char* text) {
    return number_in(text, 10);
}

char HEX_TO_ASCII_CHAR(uint8_t value) {
    return digit_characters[value & 0x0F];
}

uint16_t HEX_TO_ASCII_FIELD(const void* bytes, char* digits, uint16_t length) {
    for (const uint8_t byte : text_bytes(c_field_text(bytes, length))) {
        *digits++ = HEX_TO_ASCII_CHAR(byte >> 4);
        *digits++ = HEX_TO_ASCII_CHAR(byte);
    }
    return length;
}

uint16_t HEX_TO_ASCII_STRING(const void* bytes, char* digits, uint16_t length) {
    if (!digits) return 0;
    HEX_TO_ASCII_FIELD(bytes, digits, length);
    digits[size_t{2} * length] = '\0';
    return length;
}

void LONG_TO_ASCII_STRING(int32_t value, char* text) {
    if (!text) return;
    *std::to_chars(text, text + longest_number, value).ptr = '\0';
}

uint16_t ASCII_TO_EBCDIC_FIELD(void* field, uint16_t length) {
    to_ebcdic(c_field(field, length));
    return length;
}

uint16_t ASCII_TO_EBCDIC_STRING(char* text) {
    return ASCII_TO_EBCDIC_FIELD(text, STRING_LENGTH(text));
}

uint16_t EBCDIC_TO_ASCII_FIELD(void* field, uint16_t length) {
    from_ebcdic(c_field(field, length));
    return length;
}

uint16_t EBCDIC_TO_ASCII_STRING(char* text) {
    return EBCDIC_TO_ASCII_FIELD(text, STRING_LENGTH(text));
}

uint16_t ASCIICLASSVALIDATION(uint16_t class_word, char* text, uint16_t length, uint16_t* detail) {
    return guarded_entry<uint16_t>(1, [&] { return validate(TEXT_CLASS_PRINTABLE, class_word, text, length, detail); });
}

uint16_t SNACLASSVALIDATION(uint16_t class_word, char* text, uint16_t length, uint16_t* detail) {
    return guarded_entry<uint16_t>(1, [&] { return validate(SNA_CLASS_NAME, class_word, text, length, detail); });
}

const char* SETDELIMITERVALUES(const char* delimiters) {
    return registered_delimiters = delimiters;
}

const char* QUERYDELIMITERVALUES() {
    return registered_delimiters;
}
