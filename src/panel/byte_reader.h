#pragma once

#include <optional>
#include <string_view>

#include "base/bytes.h"

namespace tellurin::panel {

template <Layout T>
std::string_view stored_form(const T& value) {
    return text_of(bytes_of(value));
}

/// Takes pieces off the front of untrusted bytes. What is not all there is not taken.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    std::string_view rest() const { return rest_; }
    bool at_end() const { return rest_.empty(); }

    std::optional<std::string_view> take(size_t count) {
        if (count > rest_.size()) return std::nullopt;
        const auto piece = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return piece;
    }

    template <Layout T>
    std::optional<T> take() {
        const auto piece = take(sizeof(T));
        return piece ? load<T>(text_bytes(*piece)) : std::nullopt;
    }

    /// The rest of a piece whose stored length includes a head that has been taken already.
    std::optional<std::string_view> take_behind(size_t head, size_t length) {
        return length < head ? std::nullopt : take(length - head);
    }

private:
    std::string_view rest_;
};

}  // namespace tellurin::panel
