#include "panel/pool_file.h"

#include "formats/panel_library.h"
#include "panel/byte_reader.h"

namespace tellurin::panel {

std::optional<std::vector<NamedValue>> decode_pool_file(std::string_view file) {
    std::vector<NamedValue> records;
    for (ByteReader reader(file); !reader.at_end();) {
        const auto head = reader.take<PoolRecordHead>();
        if (!head || head->type != PoolRecordHead::variable || head->length > longest_value) return std::nullopt;
        const auto value = reader.take(head->length);
        if (!value) return std::nullopt;
        records.push_back({std::string(head->name.trimmed()), std::string(*value)});
    }
    return records;
}

std::string encode_pool_file(std::span<const NamedValue> records) {
    using Name = decltype(PoolRecordHead::name);
    std::string file;
    for (const auto& [name, value] : records) {
        file += stored_form(
            PoolRecordHead{PoolRecordHead::variable, Name::padded(name, '\0'), static_cast<uint16_t>(value.size())});
        file += value;
    }
    return file;
}

}  // namespace tellurin::panel
