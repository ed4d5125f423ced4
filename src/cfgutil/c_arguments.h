// The arguments of C callers as C++ values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/entry.h"
#include "base/message_catalog.h"
#include "host/error.h"

namespace tellurin {

/// A null field is empty, whatever length comes with it.
inline ByteSpan c_field(void* field, size_t length) {
    if (!field) return {};
    return {static_cast<uint8_t*>(field), length};
}

inline std::string_view c_field_text(const void* field, size_t length) {
    if (!field) return {};
    return {static_cast<const char*>(field), length};
}

inline Inserts c_inserts(uint16_t count, const char* const* inserts) {
    std::vector<std::string> texts;
    for (size_t i = 0; inserts && i < count; ++i) texts.emplace_back(c_text(inserts[i]));
    return Inserts(std::move(texts));
}

/// For a buffer whose size the caller has promised. The text may lie in it already.
inline void put_c_text(char* buffer, std::string_view text) {
    if (!text.empty()) std::memmove(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
}

constexpr uint16_t out_of_memory = to_number(host::Error::NotEnoughMemory);

/// `guarded_entry` for a body that has no result of its own: 0, or the host's code for want of memory.
template <class Body>
uint16_t guarded_host_entry(Body&& body) noexcept {
    return guarded_entry(out_of_memory, [&] {
        body();
        return 0;
    });
}

template <class T, class Value>
void put_if_wanted(T* out, Value value) {
    if (out) *out = static_cast<T>(value);
}

}  // namespace tellurin
