#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tellurin::panel {

/// A container of panels and message files.
class LibraryFile {
public:
    /// Nothing when the index is damaged.
    static std::optional<LibraryFile> decode(std::string file);

    bool has(std::string_view member) const { return first_records_.contains(member); }
    /// Of a member that it has; nothing when that is damaged.
    std::optional<std::string> read(std::string_view member) const;

private:
    std::string file_;
    std::map<std::string, uint32_t, std::less<>> first_records_;
};

}  // namespace tellurin::panel
