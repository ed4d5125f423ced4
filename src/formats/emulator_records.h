// The named settings that emulator sessions refer to: colour sets and file-transfer hosts.
#pragma once

#include <cstddef>

#include "formats/profile_contents.h"
#include "formats/record_header.h"

namespace tellurin {

enum class ColorSetKind : uint8_t { For5250 = 1, For3270 = 4 };

/// Colours are 1 to 16. A 5250 set uses all elements, BACK.1 being the first; a 3270 set uses the first
/// `elements_3270` colours, from NORMAL_UNPROT to OIA in the order of their subkeywords.
struct EMULATOR_COLOR_RECORD {
    static constexpr RecordType type = RecordType::EmulatorColor;
    static constexpr ProfileName default_3270_name = ProfileName::padded("3270COLR");
    static constexpr ProfileName default_5250_name = ProfileName::padded("5250COLR");
    static constexpr size_t elements_3270 = 15;
    static constexpr size_t elements_5250 = 33;

    RecordHeader header;
    ProfileName name;
    ColorSetKind kind;
    Bytes<elements_5250> background;
    Bytes<elements_5250> foreground;
    std::array<FlagByte, elements_5250> underline;
    std::array<FlagByte, elements_5250> column_separator;
};
static_assert(sizeof(EMULATOR_COLOR_RECORD) == 157 && offsetof(EMULATOR_COLOR_RECORD, foreground) == 58);

enum class TransferHost : uint16_t { Qe = 1, Krv = 2, Nepx = 3 };

struct FILE_TRANSFER_RECORD {
    static constexpr RecordType type = RecordType::FileTransfer;
    static constexpr ProfileName default_qe_name = ProfileName::padded("QEDRN7A");
    static constexpr ProfileName default_krv_name = ProfileName::padded("KRV7A");
    static constexpr ProfileName default_nepx_name = ProfileName::padded("NEPX7A");
    /// A default that only an upgrade starts from.
    static constexpr ProfileName binary_krv_name = ProfileName::padded("KRV7B");

    /// Decimal digits, ended by a NUL or (after an upgrade) by a blank.
    using Number = Text<6>;

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    Reserved<2> reserved;
    LittleEndian<TransferHost> host_type;
    YesNoWord append;
    YesNoWord ascii;
    YesNoWord crlf_separator;
    Le16 space_units;  ///< the subkeyword's 2 is stored as 3, and its 3 as 2
    Le16 record_format;
    YesNoWord one_to_one_char_map;
    Number average_block_size;
    Number logical_record_length;
    Number host_block_size;
    Number space_quantity;
    Number space_increment;
    Number pc_code_page;
    Number host_code_page;
    Text<9> host_ft_command;  ///< ended like a number; empty for the default host program
};
static_assert(sizeof(FILE_TRANSFER_RECORD) == 151 && offsetof(FILE_TRANSFER_RECORD, average_block_size) == 100);

}  // namespace tellurin
