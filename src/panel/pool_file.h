// The one codec of profile pools (.PRO) and runtime configurations (.CNF).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tellurin::panel {

constexpr size_t longest_name = 8;
constexpr size_t longest_value = 511;

struct NamedValue {
    std::string name;
    std::string value;

    bool operator==(const NamedValue&) const = default;
};

/// Nothing when a record is of another type, too long or cut off.
std::optional<std::vector<NamedValue>> decode_pool_file(std::string_view file);
std::string encode_pool_file(std::span<const NamedValue> records);

}  // namespace tellurin::panel
