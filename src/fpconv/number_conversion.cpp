/*
 * Turns stored numbers into text and back, choosing the formats by a short code. convert_number is
 * the single way in: it refuses negative counts, matches the code and hands the source to one of
 * four converters. Both converters that read text start from parse_text, which splits it into
 * sign, whole part and fraction. The alternate floating format passes through double in either
 * direction. A failure comes back as an empty optional, and nothing is kept between calls.
 */
#include "fpconv/number_conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "base/text.h"
#include "host/country.h"

namespace tellurin {
namespace {

using Converted = std::optional<std::string>;

// Size of the buffer for fixed notation. A longer text, such as that of a double near 1e300, makes
// std::to_chars report an error, and the conversion gives nothing.
constexpr size_t longest_text = 255;

struct Decimal {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

/// An empty text is zero.
std::optional<Decimal> parse_text(std::string_view text) {
    text = trim(text);
    Decimal number{text.starts_with('-')};
    const bool has_sign = number.negative || text.starts_with('+');
    text.remove_prefix(has_sign);
    // Without a separator this is the end of the text, and the fraction comes out empty. A second
    // separator stays in the fraction and fails the digit test.
    const size_t point = std::min(text.find(host::number_format().decimal_separator), text.size());
    number.whole = text.substr(0, point);
    number.fraction = text.substr(std::min(point + 1, text.size()));
    const std::string digits = number.whole + number.fraction;
    // A lone sign or a lone separator has no digits and is refused; digits on just one side of the
    // separator are enough.
    if (!std::all_of(digits.begin(), digits.end(), is_digit) || (digits.empty() && (has_sign || !text.empty())))
        return std::nullopt;
    return number;
}

// The alternate format: the mantissa from its low byte up, with the sign in place of its leading one, and then the
// exponent plus 128. An exponent byte of 0 is zero.
constexpr int exponent_bias = 128;

int mantissa_bits(size_t size) {
    return static_cast<int>(size - 1) * 8;
}

double from_alternate(std::string_view bytes) {
    uint64_t mantissa = 0;
    for (size_t at = bytes.size() - 1; at-- > 0;) mantissa = mantissa << 8 | static_cast<uint8_t>(bytes[at]);
    const uint64_t top = uint64_t{1} << (mantissa_bits(bytes.size()) - 1);
    const int exponent = static_cast<uint8_t>(bytes.back());
    // The leading mantissa bit is always one, so it is put back here in place of the sign. The
    // bytes 00 00 00 81 give 2^23 scaled by 129 - 128 - 24 = -23, which is 1.
    const double size =
        std::ldexp(static_cast<double>(mantissa | top), exponent - exponent_bias - mantissa_bits(bytes.size()));
    return exponent == 0 ? 0 : mantissa & top ? -size : size;
}

Converted to_alternate(double value, size_t size) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // Exponents from -127 to 127 fit, as bytes 1 to 255. Anything smaller becomes zero, anything
    // larger is refused.
    if (value == 0 || exponent <= -exponent_bias) return std::string(size, '\0');
    if (exponent >= exponent_bias) return std::nullopt;
    const uint64_t top = uint64_t{1} << (mantissa_bits(size) - 1);
    // frexp gives a fraction from 0.5 up to but not including 1, so the top bit is set after
    // scaling and can make way for the sign: -1 becomes 00 00 80 81.
    uint64_t mantissa =
        (static_cast<uint64_t>(std::ldexp(fraction, mantissa_bits(size))) & ~top) | (value < 0 ? top : 0);
    std::string bytes;
    for (; bytes.size() < size - 1; mantissa >>= 8) bytes += static_cast<char>(mantissa);
    return bytes + static_cast<char>(exponent + exponent_bias);
}

template <class Float>
Converted float_to_text(bool alternate, std::string_view bytes, int places) {
    Float stored = 0;
    if (bytes.size() != sizeof stored) return std::nullopt;
    std::memcpy(&stored, bytes.data(), sizeof stored);
    char text[longest_text];
    const auto [end, error] = std::to_chars(text, std::end(text), alternate ? from_alternate(bytes) : stored,
                                            std::chars_format::fixed, places);
    if (error != std::errc()) return std::nullopt;
    std::replace(text, end, '.', host::number_format().decimal_separator);
    return std::string(text, end);
}

template <class Float>
Converted text_to_float(bool alternate, std::string_view text) {
    const auto number = parse_text(text);
    if (!number) return std::nullopt;
    // The added zeros put a digit on both sides of the point, so an empty text reads as 0.0.
    // std::from_chars takes no plus sign, hence only the minus is passed on.
    const std::string plain = concat(number->negative ? "-0" : "0", number->whole, '.', number->fraction, '0');
    Float value = 0;
    if (std::from_chars(plain.data(), plain.data() + plain.size(), value).ec != std::errc()) return std::nullopt;
    return alternate ? to_alternate(value, sizeof value)
                     : std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

/// A digit in each half of a byte, and last the sign: D or B for minus.
Converted packed_to_text(std::string_view bytes, size_t places) {
    if (bytes.empty()) return std::nullopt;
    std::string digits = hex_bytes(text_bytes(bytes));
    const bool negative = digits.back() == 'D' || digits.back() == 'B';
    digits.pop_back();
    if (!std::all_of(digits.begin(), digits.end(), is_digit)) return std::nullopt;
    digits = trim_left(digits, "0");
    const bool has_sign = negative && !digits.empty();
    // Leaves at least one digit before the separator: 5C with two places goes from "5" to "005"
    // and then to 0.05, and 12 3D becomes -1.23. Zero has lost its digits and its minus by now.
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.size() - places, 1, host::number_format().decimal_separator);
    return has_sign ? '-' + digits : digits;
}

Converted text_to_packed(std::string_view text, size_t places, size_t most_digits) {
    auto number = parse_text(text);
    // Zeros at the end of the fraction do not count, so the resize below pads or drops nothing but
    // zeros.
    if (!number || trim_right(number->fraction, "0").size() > places) return std::nullopt;
    number->fraction.resize(places, '0');
    std::string digits(trim_left(number->whole + number->fraction, "0"));
    if (digits.size() > most_digits) return std::nullopt;
    // An odd count of digits and the sign fill whole bytes. With two places and four digits, -1.5
    // becomes 00150D, three bytes.
    digits.insert(0, (most_digits | 1) - digits.size(), '0');
    return std::string(text_of(*parse_hex_bytes(digits + (number->negative ? 'D' : 'C'))));
}

}  // namespace

Converted convert_number(std::string_view code, std::string_view source, int places, int digits) {
    // Must come before the casts to size_t, which would turn a negative count into a huge one.
    if (places < 0 || digits < 0) return std::nullopt;
    if (code == "PA") return packed_to_text(source, static_cast<size_t>(places));
    if (code == "AP") return text_to_packed(source, static_cast<size_t>(places), static_cast<size_t>(digits));
    const bool alternate = code.find('M') != code.npos;
    if (code == "I4A" || code == "M4A") return float_to_text<float>(alternate, source, places);
    if (code == "I8A" || code == "M8A") return float_to_text<double>(alternate, source, places);
    if (code == "AI4" || code == "AM4") return text_to_float<float>(alternate, source);
    if (code == "AI8" || code == "AM8") return text_to_float<double>(alternate, source);
    return std::nullopt;
}

}  // namespace tellurin
