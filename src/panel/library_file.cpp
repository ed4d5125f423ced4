/*
 * Reads a library file held in memory, whose records are chained by position. decode follows the
 * chain of index records and notes where each named member starts; read then follows that member's
 * own chain of data records through the kept file and joins the pieces. In both chains a next
 * position of 0 marks the end.
 */
#include "panel/library_file.h"

#include <set>

#include "formats/panel_library.h"

namespace tellurin::panel {
namespace {

constexpr size_t most_index_records = 239;

}  // namespace

std::optional<LibraryFile> LibraryFile::decode(std::string file) {
    LibraryFile library;
    std::set<uint32_t> visited;
    uint32_t position = 0;
    do {
        const auto record = load<LibraryIndexRecord>(text_bytes(file), position);
        // A position seen before means that the index runs in a circle, which counts as damage
        // just like a record that cannot be loaded.
        if (!record || !visited.insert(position).second) return std::nullopt;
        // The first entry of the record at position 0 is passed over. In later records the entries
        // start at once. If a name occurs twice, emplace keeps the first.
        for (const LibraryIndexEntry& entry : std::span(record->entries).subspan(position == 0 ? 1 : 0)) {
            if (!entry.name.trimmed().empty()) library.first_records_.emplace(entry.name.trimmed(), entry.first_record);
        }
        position = record->next;
    } while (position != 0 && visited.size() < most_index_records);
    library.file_ = std::move(file);
    return library;
}

std::optional<std::string> LibraryFile::read(std::string_view member) const {
    std::string contents;
    // The member must exist, as has() tells: the result of find is used unchecked.
    uint32_t position = first_records_.find(member)->second;
    // A chain with more records than the file has room for runs in a circle.
    for (size_t count = 0; count < file_.size() / library_record_size; ++count) {
        const auto record = load<LibraryDataRecord>(text_bytes(file_), position);
        if (position == 0 || !record) break;
        const auto data = slice(record->data, count == 0 ? LibraryDataRecord::first_gap : 0, record->length);
        if (!data) break;
        contents += text_of(*data);
        position = record->next;
        // Contents are returned just when the chain reaches its end. After any break the part read
        // so far is discarded.
        if (position == 0) return contents;
    }
    return std::nullopt;
}

}  // namespace tellurin::panel
