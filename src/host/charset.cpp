/*
 * Converts text through an iconv descriptor that each converter owns alone. `open` is the one way
 * to get a converter, and the destructor closes its descriptor.
 */
#include "host/charset.h"

#include <iconv.h>

#include <utility>

namespace tellurin::host {

Result<CharsetConverter> CharsetConverter::open(const std::string& from, const std::string& to) {
    iconv_t descriptor = iconv_open(to.c_str(), from.c_str());
    if (reinterpret_cast<intptr_t>(descriptor) == -1) return Error::ModuleNotFound;
    return CharsetConverter(descriptor);
}

// The source is left with null, which its destructor skips, so the descriptor is closed once.
CharsetConverter::CharsetConverter(CharsetConverter&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, nullptr)) {}

CharsetConverter::~CharsetConverter() {
    if (descriptor_) iconv_close(descriptor_);
}

std::optional<std::string> CharsetConverter::convert(std::string_view text) const {
    constexpr size_t most_growth = 4;
    std::string input(text);
    // Four bytes for each input byte and four spare: "abc" gets 16, and empty text still has room
    // for a closing shift sequence.
    std::string output((text.size() + 1) * most_growth, '\0');
    char* from = input.data();
    char* to = output.data();
    size_t unread = input.size();
    size_t room = output.size();

    // Back to the initial shift state, since an earlier conversion that failed may have stopped
    // midway.
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    // iconv returns -1 on failure and otherwise the number of characters it converted inexactly,
    // so anything but 0 means no exact result.
    if (iconv(descriptor_, &from, &unread, &to, &room) != 0) return std::nullopt;
    if (iconv(descriptor_, nullptr, nullptr, &to, &room) != 0) return std::nullopt;
    output.resize(output.size() - room);
    return output;
}

}  // namespace tellurin::host
