// Runs of bytes, and the checked way between them and the layout structs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tellurin {

using ByteView = std::span<const uint8_t>;
using ByteSpan = std::span<uint8_t>;
using ByteBuffer = std::vector<uint8_t>;

/// How many values a byte can have: the size of a table with an entry for each.
constexpr size_t byte_values = 256;

/// A type whose bytes in memory are its bytes in a file: built from the fields of base/fields.h, so without padding.
template <class T>
concept Layout = std::is_trivially_copyable_v<T> && alignof(T) == 1;

template <Layout T>
ByteView bytes_of(const T& value) {
    return {reinterpret_cast<const uint8_t*>(&value), sizeof value};
}

template <Layout T>
ByteSpan writable_bytes_of(T& value) {
    return {reinterpret_cast<uint8_t*>(&value), sizeof value};
}

/// Where a field starts within its layout, for tables that name fields by their members.
template <Layout Record, Layout Field>
size_t member_offset(Field Record::*member) {
    const Record record{};
    return static_cast<size_t>(bytes_of(record.*member).data() - bytes_of(record).data());
}

inline ByteView text_bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view text_of(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Whether `length` bytes from `offset` lie within `size` bytes. No sum is formed, so no value can wrap into range.
constexpr bool fits(uint64_t offset, uint64_t length, uint64_t size) {
    return offset <= size && length <= size - offset;
}

/// The part of `bytes` with that offset and length, unless it reaches past the end.
inline std::optional<ByteView> slice(ByteView bytes, size_t offset, size_t length) {
    if (!fits(offset, length, bytes.size())) return std::nullopt;
    return bytes.subspan(offset, length);
}

/// The layout at `offset`, unless it reaches past the end.
template <Layout T>
std::optional<T> load(ByteView bytes, size_t offset = 0) {
    if (!fits(offset, sizeof(T), bytes.size())) return std::nullopt;
    T value;
    std::memcpy(static_cast<void*>(&value), bytes.data() + offset, sizeof value);
    return value;
}

/// The layout from as many bytes as there are; the fields they do not reach are zero.
template <Layout T>
T load_padded(ByteView bytes) {
    T value;
    std::memset(static_cast<void*>(&value), 0, sizeof value);
    const size_t length = bytes.size() < sizeof value ? bytes.size() : sizeof value;
    if (length != 0) std::memcpy(static_cast<void*>(&value), bytes.data(), length);
    return value;
}

/// Stores the layout at `offset`; false, with nothing stored, when it would reach past the end.
template <Layout T>
bool store(ByteSpan bytes, size_t offset, const T& value) {
    if (!fits(offset, sizeof value, bytes.size())) return false;
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return true;
}

inline void append(ByteBuffer& buffer, ByteView bytes) {
    if (bytes.empty()) return;
    const size_t end = buffer.size();
    buffer.resize(end + bytes.size());
    std::memcpy(buffer.data() + end, bytes.data(), bytes.size());
}

/// The number behind an enumerator, for a stored field, a result code or a message insert.
template <class Enum>
constexpr std::underlying_type_t<Enum> to_number(Enum value) {
    return static_cast<std::underlying_type_t<Enum>>(value);
}

}  // namespace tellurin
