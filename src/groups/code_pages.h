// The code pages that sessions and file transfers may use, as checks for a codec.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "groups/conversion.h"

namespace tellurin {

using CodePages = std::initializer_list<int32_t>;

/// From here up to `last_code_page`, a site defines its own.
constexpr int32_t first_user_code_page = 65280;
// check_code_page does not test this upper end. The range of the codec's conversion, which is
// applied before any check, has to keep larger numbers out.
constexpr int32_t last_code_page = 65534;

inline ValueResult<> check_code_page(int32_t page, CodePages everywhere, CodePages double_byte) {
    const auto is_in = [page](CodePages pages) { return std::find(pages.begin(), pages.end(), page) != pages.end(); };
    // The double-byte pages count only while double-byte support is active, so the same number can
    // pass on one system and be refused on another: 939 needs that support, while 37 passes
    // everywhere.
    if (page >= first_user_code_page || is_in(everywhere) || (IS_DBCS_ACTIVE() && is_in(double_byte))) return {};
    return Msg::OutOfRange;
}

// What the checks take, in words; they must name the same pages.

inline ValueResult<> is_host_code_page(const ConvertedValue& page) {
    return check_code_page(page.number, {37, 273, 277, 278, 280, 284, 285, 297, 500, 870, 871, 1026},
                           {930, 931, 933, 935, 937, 939});
}
constexpr std::string_view host_code_pages_in_words =
    "37, 273, 277, 278, 280, 284, 285, 297, 500, 870, 871, 1026 or 65280 to 65534, and in a country with double-byte "
    "characters also 930, 931, 933, 935, 937 or 939";
// is_host_code_page itself accepts 931, so these words suit only a field that refuses that page by
// a test of its own.
constexpr std::string_view host_code_pages_but_931_in_words =
    "37, 273, 277, 278, 280, 284, 285, 297, 500, 870, 871, 1026 or 65280 to 65534, and in a country with double-byte "
    "characters also 930, 933, 935, 937 or 939";
// As above, the field itself has to refuse 939.
constexpr std::string_view host_code_pages_but_939_in_words =
    "37, 273, 277, 278, 280, 284, 285, 297, 500, 870, 871, 1026 or 65280 to 65534, and in a country with double-byte "
    "characters also 930, 931, 933, 935 or 937";

inline ValueResult<> is_pc_code_page(const ConvertedValue& page) {
    // A page defined by the site, from 65280 up, passes here as well as in is_host_code_page.
    return check_code_page(page.number, {437, 850, 852, 857, 860, 861, 863, 865},
                           {932, 934, 936, 938, 942, 944, 946, 948});
}
constexpr std::string_view pc_code_pages_in_words =
    "437, 850, 852, 857, 860, 861, 863, 865 or 65280 to 65534, and in a country with double-byte characters also 932, "
    "934, 936, 938, 942, 944, 946 or 948";

}  // namespace tellurin
