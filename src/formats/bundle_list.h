// BUNDLE.LST, the product's optional components. See docs/formats/installed-product.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin::bundle_list {

constexpr std::string_view file_name = "BUNDLE.LST";

/// The features from this number on are the components of TLINSTALLSSM to TLINSTALLGLOSSARY.
constexpr int first_component_feature = 23;

struct Feature {
    int64_t number;
    std::string base_name;

    /// The feature is installed when the product directory holds this file.
    std::string file() const { return base_name + ".FPK"; }
    std::string line() const { return concat("FEATURE ", number, ' ', base_name, crlf); }
};

/// Nothing for a line that describes no feature.
inline std::optional<Feature> parse_line(std::string_view line) {
    const auto keyword = DBCS_STRTOK(line, " ");
    const auto number = parse_decimal(DBCS_STRTOK(line, " ").value_or(""));
    const auto base_name = DBCS_STRTOK(line, " ");
    if (!number || !base_name || !starts_with_ignoring_case(*keyword, "FEATURE")) return std::nullopt;
    return Feature{*number, DBCS_STRUPR(*base_name)};
}

}  // namespace tellurin::bundle_list
