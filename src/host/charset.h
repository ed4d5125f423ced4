#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/error.h"

namespace tellurin::host {

/// Converts text between two character sets of the C library, named as iconv names them.
class CharsetConverter {
public:
    /// ModuleNotFound when the C library lacks one of them.
    static Result<CharsetConverter> open(const std::string& from, const std::string& to);

    CharsetConverter(CharsetConverter&& other) noexcept;
    CharsetConverter& operator=(CharsetConverter&&) = delete;
    ~CharsetConverter();

    /// Whole characters, from and back to the initial shift state. Nothing when one has no exact counterpart.
    std::optional<std::string> convert(std::string_view text) const;

private:
    explicit CharsetConverter(void* descriptor) : descriptor_(descriptor) {}

    void* descriptor_;
};

}  // namespace tellurin::host
