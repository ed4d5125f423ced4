#include "cfgutil/conversions.h"

#include <algorithm>
#include <bit>

#include "base/text.h"
#include "host/country.h"

namespace tellurin {
namespace {

using ByteMap = std::array<uint8_t, 256>;

// clang-format off
constexpr ByteMap ebcdic_of_ascii = {
    0x00, 0x01, 0x02, 0x03, 0x37, 0x2D, 0x2E, 0x2F, 0x16, 0x05, 0x25, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x3C, 0x3D, 0x32, 0x26, 0x18, 0x19, 0x3F, 0x27, 0x22, 0x1D, 0x35, 0x1F,
    0x40, 0x5A, 0x7F, 0x7B, 0x5B, 0x6C, 0x50, 0x7D, 0x4D, 0x5D, 0x5C, 0x4E, 0x6B, 0x60, 0x4B, 0x61,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x5E, 0x4C, 0x7E, 0x6E, 0x6F,
    0x7C, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6,
    0xD7, 0xD8, 0xD9, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xAD, 0xE0, 0xBD, 0x5F, 0x6D,
    0x79, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xC0, 0x4F, 0xD0, 0xA1, 0x07,
    0x43, 0x20, 0x21, 0x1C, 0x23, 0xEB, 0x24, 0x9B, 0x71, 0x28, 0x38, 0x49, 0x90, 0xBA, 0xEC, 0xDF,
    0x45, 0x29, 0x2A, 0x9D, 0x72, 0x2B, 0x8A, 0x9A, 0x67, 0x56, 0x64, 0x4A, 0x53, 0x68, 0x59, 0x46,
    0xEA, 0xDA, 0x2C, 0xDE, 0x8B, 0x55, 0x41, 0xFE, 0x58, 0x51, 0x52, 0x48, 0x69, 0xDB, 0x8E, 0x8D,
    0x73, 0x74, 0x75, 0xFA, 0x15, 0xB0, 0xB1, 0xB3, 0xB4, 0xB5, 0x6A, 0xB7, 0xB8, 0xB9, 0xCC, 0xBC,
    0xAB, 0x3E, 0x3B, 0x0A, 0xBF, 0x8F, 0x3A, 0x14, 0xA0, 0x17, 0xCB, 0xCA, 0x1A, 0x1B, 0x9C, 0x04,
    0x34, 0xEF, 0x1E, 0x06, 0x08, 0x09, 0x77, 0x70, 0xBE, 0xBB, 0xAC, 0x54, 0x63, 0x65, 0x66, 0x62,
    0x30, 0x42, 0x47, 0x57, 0xEE, 0x33, 0xB6, 0xE1, 0xCD, 0xED, 0x36, 0x44, 0xCE, 0xCF, 0x31, 0xAA,
    0xFC, 0x9E, 0xAE, 0x8C, 0xDD, 0xDC, 0x39, 0xFB, 0x80, 0xAF, 0xFD, 0x78, 0x76, 0xB2, 0x9F, 0xFF,
};
// clang-format on

constexpr ByteMap ascii_of_ebcdic = [] {
    ByteMap inverse{};
    for (size_t ascii = 0; ascii < inverse.size(); ++ascii)
        inverse[ebcdic_of_ascii[ascii]] = static_cast<uint8_t>(ascii);
    return inverse;
}();

struct CasePair {
    uint8_t lower;
    uint8_t upper;
};

/// The accented letters that both western code pages have in either case, and those of the multilingual one alone.
constexpr CasePair common_letters[] = {{0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
                                       {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}};
constexpr CasePair multilingual_letters[] = {
    {0x83, 0xB6}, {0x85, 0xB7}, {0x88, 0xD2}, {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7}, {0x8D, 0xDE},
    {0x93, 0xE2}, {0x95, 0xE3}, {0x96, 0xEA}, {0x97, 0xEB}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0},
    {0xA3, 0xE9}, {0xC6, 0xC7}, {0xD0, 0xD1}, {0xE4, 0xE5}, {0xE7, 0xE8}, {0xEC, 0xED}};

struct CodePage {
    CodePage() {
        for (size_t byte = 0; byte < upper.size(); ++byte) {
            upper[byte] = static_cast<uint8_t>(to_upper(static_cast<char>(byte)));
        }
        const uint16_t number = host::code_page();
        if (number == host::us_code_page || number == host::multilingual_code_page) add_letters(common_letters);
        if (number == host::multilingual_code_page) add_letters(multilingual_letters);
        for (const LeadByteRange& range : host::lead_byte_ranges()) {
            for (unsigned byte = range.first; byte <= range.last; ++byte) leads[byte] = true;
            has_leads = has_leads || range.first <= range.last;
        }
    }

    void add_letters(std::span<const CasePair> pairs) {
        for (const CasePair& pair : pairs) upper[pair.lower] = pair.upper;
    }

    ByteMap upper{};
    std::array<bool, 256> leads{};
    bool has_leads = false;
};

const CodePage& process_code_page() {
    static const CodePage code_page;
    return code_page;
}

/// Takes the bytes of a text in order and knows which of them belong to double-byte characters.
class UpperCaser {
public:
    uint8_t operator()(uint8_t byte) {
        const bool is_trail = after_lead_;
        after_lead_ = !is_trail && code_page_.leads[byte];
        return is_trail || after_lead_ ? byte : code_page_.upper[byte];
    }

private:
    const CodePage& code_page_ = process_code_page();
    bool after_lead_ = false;
};

void change_words(ByteSpan field, uint16_t (*change)(uint16_t)) {
    for (size_t offset = 0; const auto word = load<Le16>(field, offset); offset += sizeof(Le16)) {
        store(field, offset, Le16(change(*word)));
    }
}

}  // namespace

uint8_t to_ebcdic(uint8_t ascii) {
    return ebcdic_of_ascii[ascii];
}

uint8_t from_ebcdic(uint8_t ebcdic) {
    return ascii_of_ebcdic[ebcdic];
}

void to_ebcdic(ByteSpan field) {
    for (uint8_t& byte : field) byte = to_ebcdic(byte);
}

void from_ebcdic(ByteSpan field) {
    for (uint8_t& byte : field) byte = from_ebcdic(byte);
}

bool starts_double_byte(char byte) {
    return process_code_page().leads[static_cast<uint8_t>(byte)];
}

bool has_double_bytes() {
    return process_code_page().has_leads;
}

size_t find_single_byte(std::string_view field, char character) {
    for (size_t i = 0; i < field.size(); ++i) {
        if (starts_double_byte(field[i])) {
            ++i;
        } else if (field[i] == character) {
            return i;
        }
    }
    return npos;
}

void upper_case(ByteSpan field) {
    // Without double-byte characters every byte is a character of its own.
    if (const CodePage& code_page = process_code_page(); !code_page.has_leads) {
        for (uint8_t& byte : field) byte = code_page.upper[byte];
        return;
    }
    UpperCaser upper;
    for (uint8_t& byte : field) byte = upper(byte);
}

std::string upper_cased(std::string_view text) {
    std::string copy(text);
    upper_case({reinterpret_cast<uint8_t*>(copy.data()), copy.size()});
    return copy;
}

int compare_without_case(std::string_view first, std::string_view second) {
    UpperCaser upper_first;
    UpperCaser upper_second;
    for (size_t i = 0; i < first.size() && i < second.size(); ++i) {
        const uint8_t a = upper_first(static_cast<uint8_t>(first[i]));
        const uint8_t b = upper_second(static_cast<uint8_t>(second[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    if (first.size() == second.size()) return 0;
    return first.size() < second.size() ? -1 : 1;
}

std::string_view field_text(std::string_view field) {
    size_t end = 0;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\0') return field.substr(0, i);
        if (field[i] == ' ') continue;
        if (starts_double_byte(field[i])) ++i;
        end = i + 1;
    }
    return field.substr(0, end);
}

uint8_t hex_digit_value(char digit) {
    if (!is_hex_digit(digit)) return not_a_hex_digit;
    return static_cast<uint8_t>(is_digit(digit) ? digit - '0' : to_upper(digit) - 'A' + 10);
}

void pack_hex(ByteSpan bytes, std::string_view digits) {
    const auto half = [&](size_t i) { return i < digits.size() ? hex_digit_value(digits[i]) & 0x0F : 0; };
    for (size_t i = 0; i < bytes.size() && 2 * i < digits.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(half(2 * i) << 4 | half(2 * i + 1));
    }
}

void mask(ByteSpan field) {
    change_words(field, [](uint16_t word) { return static_cast<uint16_t>(~std::rotl(word, 1)); });
}

void unmask(ByteSpan field) {
    change_words(field, [](uint16_t word) { return std::rotr(static_cast<uint16_t>(~word), 1); });
}

void mask_key(ByteSpan field) {
    change_words(field, [](uint16_t word) { return static_cast<uint16_t>(-std::rotl(word, 1)); });
}

void unmask_key(ByteSpan field) {
    change_words(field, [](uint16_t word) { return std::rotr(static_cast<uint16_t>(-word), 1); });
}

}  // namespace tellurin
