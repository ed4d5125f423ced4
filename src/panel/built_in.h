#pragma once

#include <optional>
#include <string_view>

namespace tellurin::panel {

/// DWLM.MSG, DWLXKYPB.PAN and DWLXMSGP.PAN, as compiled from data/panels/built_in.txt.
std::optional<std::string_view> built_in_member(std::string_view name);

}  // namespace tellurin::panel
