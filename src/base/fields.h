// The fields that stored and shared layouts are made of. All have alignment 1, so a struct of them has no padding and
// is the same on every machine. `Record record{};` is all zeros.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/bytes.h"

namespace tellurin {

/// An integer or an enumeration, stored low byte first. It reads and assigns like a plain `T`.
template <class T>
class LittleEndian {
    using Bits = std::make_unsigned_t<T>;

public:
    LittleEndian() = default;
    constexpr LittleEndian(T value) : bytes_{} {
        for (size_t i = 0; i < sizeof(T); ++i) bytes_[i] = static_cast<uint8_t>(static_cast<Bits>(value) >> (8 * i));
    }

    constexpr T get() const {
        Bits bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<Bits>(static_cast<Bits>(bytes_[i]) << (8 * i));
        return static_cast<T>(bits);
    }
    constexpr operator T() const { return get(); }

    constexpr LittleEndian& operator+=(T other) { return *this = static_cast<T>(get() + other); }
    constexpr LittleEndian& operator-=(T other) { return *this = static_cast<T>(get() - other); }
    constexpr LittleEndian& operator|=(T other) { return *this = static_cast<T>(get() | other); }
    constexpr LittleEndian& operator&=(T other) { return *this = static_cast<T>(get() & other); }

private:
    uint8_t bytes_[sizeof(T)];
};

using Le16 = LittleEndian<uint16_t>;
using Le32 = LittleEndian<uint32_t>;
using LeSigned16 = LittleEndian<int16_t>;
using LeSigned32 = LittleEndian<int32_t>;

/// Binary data of a fixed length.
template <size_t N>
using Bytes = std::array<uint8_t, N>;

/// Bytes that mean nothing to us. They are carried along unchanged.
template <size_t N>
using Reserved = Bytes<N>;

/// Sets or clears the bits of `mask` in a flag byte or a flag word.
template <class Field>
constexpr void set_flag(Field& field, unsigned mask, bool on) {
    field = on ? (field | mask) : (field & ~mask);
}

/// A fixed-width text without its padding: up to the first NUL, less trailing blanks.
constexpr std::string_view unpadded(std::string_view field) {
    field = field.substr(0, field.find('\0'));
    return field.substr(0, field.find_last_not_of(' ') + 1);
}

/// A text of exactly N bytes, padded with blanks or with NULs and not necessarily terminated.
template <size_t N>
struct Text {
    char chars[N];

    /// `text`, cut or padded to the width.
    static constexpr Text padded(std::string_view text, char padding = ' ') {
        Text field{};
        for (size_t i = 0; i < N; ++i) field.chars[i] = i < text.size() ? text[i] : padding;
        return field;
    }
    static constexpr Text blank() { return padded(""); }
    static constexpr size_t size() { return N; }

    constexpr void assign(std::string_view text) { *this = padded(text); }
    constexpr void assign_nul_padded(std::string_view text) { *this = padded(text, '\0'); }

    /// All N bytes.
    constexpr std::string_view view() const { return {chars, N}; }
    constexpr std::string_view until_nul() const { return view().substr(0, view().find('\0')); }
    constexpr std::string_view trimmed() const { return unpadded(view()); }

    constexpr bool is_blank() const { return view().find_first_not_of(' ') == std::string_view::npos; }
    constexpr bool is_zero() const { return view().find_first_not_of('\0') == std::string_view::npos; }

    /// Byte for byte, padding included.
    constexpr bool operator==(const Text&) const = default;
};

}  // namespace tellurin
