#include "codepage/translate_table.h"

#include <bitset>

namespace tellurin::codepage {
namespace {

constexpr uint16_t fallback_page = 65100;
constexpr uint8_t ascii_delete = 0x7F;
/// On the ASCII side of a table with line controls; the first separator itself stands for NEXT LINE.
constexpr uint8_t displaced_controls[] = {0x1D, 0x1E, 0x1F, ascii_delete};

bool is_ascii_type(const CODE_PAGE_TABLE& page) {
    return page.id_of(ascii_delete) == delete_id;
}

class TableBuilder {
public:
    TableBuilder(const CODE_PAGE_TABLE& source, const CODE_PAGE_TABLE& target, uint8_t substitute)
        : source_(source), target_(target) {
        table_.fill(substitute);
    }

    const TranslateTable& table() const { return table_; }

    /// In a one-to-one table, only the byte that stands for a character gets its counterpart.
    void pair_by_name(const CODE_PAGE_TABLE& page, bool one_to_one) {
        for (size_t byte = 0; byte < byte_values; ++byte) {
            const CharacterId id = source_.id_of(byte);
            const auto counterpart = page.byte_for(id);
            if (paired_[byte] || !counterpart || (one_to_one && source_.byte_for(id) != byte)) continue;
            pair(byte, *counterpart);
        }
    }

    void exchange_line_controls() {
        if (is_ascii_type(source_) == is_ascii_type(target_)) return;
        const bool from_ascii = is_ascii_type(source_);
        const CODE_PAGE_TABLE& ebcdic = from_ascii ? target_ : source_;
        const auto next_line = ebcdic.byte_for(next_line_id);
        if (!next_line || !ebcdic.byte_for(delete_id)) return;

        const auto free_ascii = from_ascii ? &TableBuilder::free_source : &TableBuilder::free_target;
        const auto free_ebcdic = from_ascii ? &TableBuilder::free_target : &TableBuilder::free_source;
        (this->*free_ascii)(first_separator);
        (this->*free_ebcdic)(next_line);
        for (const uint8_t byte : displaced_controls) (this->*free_ascii)(byte);
        for (const CharacterId id : separator_ids) (this->*free_ebcdic)(ebcdic.byte_for(id));
        (this->*free_ebcdic)(ebcdic.byte_for(delete_id));
        from_ascii ? pair(first_separator, *next_line) : pair(*next_line, first_separator);
    }

    /// Ascending on both sides, so that the table of the opposite direction is this one's inverse.
    void pair_the_rest() {
        std::bitset<byte_values> taken;
        for (size_t byte = 0; byte < byte_values; ++byte) {
            if (paired_[byte]) taken.set(table_[byte]);
        }
        size_t next = 0;
        for (size_t byte = 0; byte < byte_values; ++byte) {
            if (paired_[byte]) continue;
            while (taken[next]) ++next;
            pair(byte, next++);
        }
    }

private:
    void pair(uint8_t source, uint8_t target) {
        table_[source] = target;
        paired_.set(source);
    }

    /// A freed byte keeps its translation unless it is paired anew.
    void free_source(std::optional<uint8_t> source) {
        if (source) paired_.reset(*source);
    }

    void free_target(std::optional<uint8_t> target) {
        for (size_t byte = 0; byte < byte_values; ++byte) {
            if (table_[byte] == target) paired_.reset(byte);
        }
    }

    const CODE_PAGE_TABLE& source_;
    const CODE_PAGE_TABLE& target_;
    TranslateTable table_{};
    std::bitset<byte_values> paired_;
};

}  // namespace

Built<TranslateTable> build_translate_table(const TableRequest& request, std::string directory) {
    auto reader = TRY(TableReader::open(std::move(directory)));
    std::optional<CODE_PAGE_TABLE> fallback;
    if (request.mode & RECODE_THROUGH_FALLBACK) fallback = TRY(reader.read(fallback_page, BUILD_FALLBACK));
    const CODE_PAGE_TABLE source = TRY(reader.read(request.source, BUILD_SOURCE));
    const CODE_PAGE_TABLE target = TRY(reader.read(request.target, BUILD_TARGET));
    const bool one_to_one = (request.mode & RECODE_ONE_TO_ONE) && !fallback;

    TableBuilder builder(source, target, request.substitute);
    builder.pair_by_name(target, one_to_one);
    if (fallback) builder.pair_by_name(*fallback, one_to_one);
    if (request.mode & RECODE_LINE_CONTROLS) builder.exchange_line_controls();
    if (one_to_one) builder.pair_the_rest();
    return builder.table();
}

}  // namespace tellurin::codepage
