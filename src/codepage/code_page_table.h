// What each byte of a code page stands for: built in, or from a table file. See docs/formats/code-page-table.md.
#pragma once

#include <tellurin/recoder.h>

#include <array>
#include <map>
#include <optional>
#include <string>

#include "base/result.h"
#include "codepage/character_ids.h"

namespace tellurin::codepage {

template <class T>
using Built = Result<T, BUILD_RESULT>;

class CODE_PAGE_TABLE {
public:
    /// Bytes are added in order. Of several with one id, the first that is preferred stands for it, else the first.
    void add(CharacterId id, bool preferred = false);

    size_t size() const { return size_; }
    CharacterId id_of(uint8_t byte) const { return ids_[byte]; }
    std::optional<uint8_t> byte_for(CharacterId id) const { return bytes_[id]; }

private:
    size_t size_ = 0;
    std::array<CharacterId, byte_values> ids_{};
    std::array<std::optional<uint8_t>, most_names> bytes_;
    std::array<bool, most_names> has_preferred_{};
};

/// Reads the tables of one build, which must agree on the ids of the names that their files add.
class TableReader {
public:
    static Built<TableReader> open(std::string directory);

    Built<CODE_PAGE_TABLE> read(uint16_t page, BUILD_SLOT slot);

private:
    explicit TableReader(std::string directory) : directory_(std::move(directory)) {}

    Result<CODE_PAGE_TABLE, BUILD_SUBCODE> parse(std::string_view file);
    std::optional<CharacterId> id_for(std::string_view name);

    std::string directory_;
    std::map<std::string, CharacterId, std::less<>> ids_;
    CharacterId next_id_ = most_shipped_names;
};

}  // namespace tellurin::codepage
