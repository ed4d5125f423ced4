/*
 * Builds the table of statement schemas, finds statements and parameters in it, and moves numbers
 * and text into and out of the bytes of a verb. The lookups by statement or opcode hand out
 * pointers into the table, which is built on first use and not changed afterwards.
 */
#include "nodedef/text/schema.h"

#include <algorithm>
#include <iterator>

#include "base/text.h"
#include "nodedef/text/schema_rows.h"

namespace tellurin::ndf {
namespace {

template <class Item, class Key>
const Item* find_by(std::span<const Item> items, Key Item::*member, Key key) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.*member == key; });
    return found == items.end() ? nullptr : &*found;
}

std::span<const Schema> statement_schemas() {
    static const std::vector<Schema> schemas = [] {
        // Moved rather than copied: the rows of a statement hold vectors of their own.
        std::vector<Schema> all = rows::node_statements();
        for (const auto statements : {rows::session_statements, rows::server_statements}) {
            std::vector<Schema> part = statements();
            std::move(part.begin(), part.end(), std::back_inserter(all));
        }
        return all;
    }();
    return schemas;
}

// Looks one level into groups, and only after the statement's own rows, so a token found there
// hides a group member with the same token.
const Row* row_or_member_of(std::span<const Row> rows, Token parameter) {
    if (const Row* row = row_of(rows, parameter)) return row;
    for (const Row& group : rows) {
        if (const Row* member = row_of(group.members, parameter)) return member;
    }
    return nullptr;
}

}  // namespace

uint32_t Field::number(ByteView record) const {
    // Narrow fields are widened to 32 bits, low byte first: the bytes 34 12 read as 0x1234. A
    // masked field gives 0 or 1, so a set bit 0x40 reads as 1, not 64.
    const uint32_t value = load_padded<Le32>(in(record));
    return mask == 0 ? value : (value & mask) != 0;
}

void Field::set_number(ByteSpan record, uint32_t value) const {
    if (mask != 0) return set_flag(record[offset], mask, value != 0);
    // Only the low bytes that fit the width are kept: 0x1234 in a one-byte field becomes 0x34. The
    // range must therefore be checked beforehand, and the width must not exceed 4.
    const Le32 stored = value;
    std::copy_n(bytes_of(stored).begin(), width, record.subspan(offset).begin());
}

void Field::set_text(ByteSpan record, std::string_view text) const {
    std::copy_n(padded_to(text, width).begin(), width, record.subspan(offset).begin());
}

Form Form::with(unsigned more) const {
    Form form = *this;
    form.traits |= more;
    return form;
}

// Like the two below, this changes a copy, so calls can be chained and the original row stays as
// it was.
Row Row::when(Condition condition) const {
    Row row = *this;
    row.written = std::move(condition);
    return row;
}

Row Row::unless(uint32_t value) const {
    Row row = *this;
    row.unwritten_value = value;
    return row;
}

Row Row::otherwise() const {
    Row row = *this;
    row.alternative = true;
    return row;
}

const Schema* schema_of(Token statement) {
    return find_by(statement_schemas(), &Schema::token, statement);
}

const Schema* schema_of(Opcode opcode) {
    return find_by(statement_schemas(), &Schema::opcode, opcode);
}

const Row* row_of(std::span<const Row> rows, Token parameter) {
    return find_by(rows, &Row::token, parameter);
}

// An unknown statement or parameter gives false. Trailing blanks are dropped before the test, so a
// value of blanks only gives true.
bool lexes_back(Token statement, Token parameter, std::string_view value) {
    const Schema* schema = schema_of(statement);
    const Row* row = schema ? row_or_member_of(schema->rows, parameter) : nullptr;
    if (!row) return false;

    // What counts as not given is never written.
    value = trim_right(value, " ");
    if (value.empty() || (row->shape == Shape::Description && value.front() == ' ')) return true;
    return lexes_back(value, scan_for(row->form.mode), DELIMITER_SET{});
}

}  // namespace tellurin::ndf
