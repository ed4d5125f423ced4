// Characters are told apart by name; an id is the number of a name in OVKGC.MSG.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"

namespace tellurin::codepage {

using CharacterId = uint16_t;

constexpr CharacterId most_shipped_names = 510;
constexpr CharacterId most_names = 638;

constexpr CharacterId no_character = 0;
constexpr CharacterId delete_id = 8;
constexpr CharacterId next_line_id = 35;
/// The four controls that ASCII has from `first_separator` on.
constexpr CharacterId separator_ids[] = {29, 30, 31, 32};
constexpr uint8_t first_separator = 0x1C;

/// Code pages that exist only as table files.
constexpr bool is_user_page(int64_t page) {
    return page >= 65280 && page <= 65534;
}

}  // namespace tellurin::codepage
