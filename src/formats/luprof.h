// LUPROF.DAT, the product's description of its data link controls. See docs/formats/luprof.md.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "base/text.h"

namespace tellurin {

constexpr std::string_view luprof_file_name = "LUPROF.DAT";

/// Lines of any other kind continue a group or are remarks.
enum class LuprofKind : char { AdapterGroup = 'A', Dlc = 'D', DirectoryGroup = 'I', End = 'Z' };
enum class LuprofMark : char { Active = ' ', Inactive = '*' };

/// Any line. The first line of a group bears the group's name.
struct LUPROF_LINE {
    LuprofKind kind;
    LuprofMark mark;
    Text<8> group_name;
    Text<68> columns;
    Text<2> line_end;
};
static_assert(sizeof(LUPROF_LINE) == 80);

/// A line of the kind `Dlc`: `std::bit_cast<LUPROF_DLC_LINE>(line)`.
struct LUPROF_DLC_LINE {
    LuprofKind kind;
    LuprofMark mark;
    Text<12> module_name;
    Reserved<1> gap;
    Text<8> entry_name;
    Reserved<2> gap_2;
    Text<8> dlc_name;
    Reserved<1> gap_3;
    Text<2> adapter_limit;  ///< decimal digits
    Text<42> remark;
    Text<2> line_end;
};
static_assert(sizeof(LUPROF_DLC_LINE) == 80 && offsetof(LUPROF_DLC_LINE, dlc_name) == 25 &&
              offsetof(LUPROF_DLC_LINE, adapter_limit) == 34);

/// A line as the file has it, CR LF included; behind a shorter one the layout is blank.
struct LuprofLine {
    LUPROF_LINE text;
    size_t length;

    ByteView bytes() const { return bytes_of(text).first(length); }
};

/// All lines of the file; nothing when one has no CR LF within its 80 bytes. A closing Ctrl-Z is no line.
inline std::optional<std::vector<LuprofLine>> decode_luprof(std::string_view file) {
    if (file.ends_with(ctrl_z)) file.remove_suffix(1);
    std::vector<LuprofLine> lines;
    while (!file.empty()) {
        const size_t end = file.substr(0, sizeof(LUPROF_LINE)).find(crlf);
        if (end == std::string_view::npos) return std::nullopt;
        const size_t length = end + crlf.size();
        const std::string padded = concat(file.substr(0, length), std::string(sizeof(LUPROF_LINE) - length, ' '));
        lines.push_back({load_padded<LUPROF_LINE>(text_bytes(padded)), length});
        file.remove_prefix(length);
    }
    return lines;
}

}  // namespace tellurin
