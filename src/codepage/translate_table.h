#pragma once

#include <array>
#include <string>

#include "codepage/code_page_table.h"

namespace tellurin::codepage {

using TranslateTable = std::array<uint8_t, byte_values>;

struct TableRequest {
    uint16_t source;
    uint16_t target;
    uint16_t mode;  ///< RECODE_MODE bits
    uint8_t substitute;
};

/// Pairs the bytes of the two pages whose characters have the same name. `directory` holds the table files.
Built<TranslateTable> build_translate_table(const TableRequest& request, std::string directory);

}  // namespace tellurin::codepage
