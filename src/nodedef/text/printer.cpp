/*
 * Writes the verbs of the configuration lists as the statements of a node-definitions file,
 * following the same schemas as the parser. print_verbs selects the verbs and gives each to a
 * StatementPrinter of its own, which goes through the rows and turns fields into lines. Fields are
 * read from the head of the verb; entries behind it are used up by take, so rows with entries must
 * stand in the order in which their data lie. The first value that cannot be written ends the
 * whole run with the verb and the parameter at fault.
 */
#include "nodedef/text/printer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "formats/verbs/node_verbs.h"
#include "nodedef/text/schema.h"

namespace tellurin::ndf {
namespace {

/// Lines without their ends, indented relative to the first.
using Lines = std::vector<std::string>;

template <class T>
using Printed = Result<T, Unwritable>;

/// Puts `lead` before the first line, and aligns the others under that.
Lines hanging(const std::string& lead, Lines lines) {
    // Without lines the lead is dropped too, so a group whose members are all left out leaves no
    // trace.
    if (lines.empty()) return lines;
    lines.front().insert(0, lead);
    for (size_t i = 1; i < lines.size(); ++i) lines[i].insert(0, lead.size(), ' ');
    return lines;
}

void add_lines(Lines& lines, Lines more) {
    if (lines.empty()) {
        lines = std::move(more);
        return;
    }
    lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Good for one call of print_to, since take uses up unread_. It keeps references to the header,
// the schema and the vocabulary, which must outlive it.
class StatementPrinter {
public:
    StatementPrinter(const VERB_HEADER& header, const Schema& schema, const Vocabulary& vocabulary)
        : header_(header),
          schema_(schema),
          keywords_(vocabulary.keywords),
          delimiters_(vocabulary.delimiters),
          unread_(fixed_bytes(header)) {}

    /// Appends the statement's lines, each with its end, and the empty line behind them; nothing when it fails.
    Printed<void> print_to(std::string& text) {
        // Taking the head first leaves unread_ at the first entry, where the rows with a count
        // expect it.
        const ByteView head = TRY(take(schema_.head_size, schema_.token));
        Block block = TRY(print_rows(schema_.rows, head));
        const std::string verb = concat("  ", keywords_.word(schema_.token));
        if (block.lines.empty()) {
            text.append(verb).append(1, delimiters_.verb_end).append(crlf).append(crlf);
            return {};
        }

        // The end sign shares a line only with the last row of the schema. If that row was left
        // out or is a description, the sign gets a line of its own.
        if (!block.ends_with_last_row) block.lines.emplace_back();
        block.lines.back() += delimiters_.verb_end;
        // The first line follows the verb, and the others are aligned under it.
        const std::string_view gap = "  ";
        text.append(verb).append(gap).append(block.lines.front()).append(crlf);
        for (size_t i = 1; i < block.lines.size(); ++i) {
            text.append(verb.size() + gap.size(), ' ').append(block.lines[i]).append(crlf);
        }
        text += crlf;
        return {};
    }

private:
    struct Block {
        Lines lines;
        // True if the row handled last has printed something other than a description.
        // Alternatives rely on it during the loop, and print_to after it.
        bool ends_with_last_row = false;
    };

    Printed<Block> print_rows(std::span<const Row> rows, ByteView record) {
        Block block;
        for (const Row& row : rows) {
            // A skipped alternative leaves the flag as it is, so of several alternatives in
            // succession at most one is printed.
            if (row.alternative && block.ends_with_last_row) continue;
            Lines lines = !row.written || row.written(header_) ? TRY(print_row(row, record)) : Lines{};
            block.ends_with_last_row = !lines.empty() && row.shape != Shape::Description;
            add_lines(block.lines, std::move(lines));
        }
        return block;
    }

    /// No lines when the parameter is left out.
    Printed<Lines> print_row(const Row& row, ByteView record) {
        switch (row.shape) {
        case Shape::Single: return parameter(row, TRY(single_value(row, record)));
        case Shape::Description: return parameter(row, TRY(description(row)));
        case Shape::ServiceName: return parameter(row, TRY(service_name(row, record)));
        case Shape::List: return print_list(row, record);
        case Shape::Pair: return row.repeats() ? print_entries(row, record) : print_pair(row, record);
        case Shape::Group:
        case Shape::Extension: return print_entries(row, record);
        }
        return Lines{};
    }

    Printed<Lines> print_entries(const Row& row, ByteView record) {
        size_t count = row.count.number(record);
        // For an extension the field holds a length in bytes. With an entry size of 24, a length
        // of 24 gives one entry, and 0 or another length gives none.
        if (row.shape == Shape::Extension) count = count == row.entry_size ? 1 : 0;

        Lines lines;
        for (size_t i = 0; i < count; ++i) {
            const ByteView entry = TRY(take(row.entry_size, row.token));
            add_lines(lines, TRY(row.shape == Shape::Pair ? print_pair(row, entry) : print_group(row, entry)));
        }
        return lines;
    }

    Printed<Lines> print_group(const Row& row, ByteView entry) {
        return bracketed(row, TRY(print_rows(row.members, entry)).lines, " ");
    }

    Printed<Lines> print_pair(const Row& row, ByteView record) const {
        const std::string low = TRY(code(row, row.field.byte(0).number(record)));
        const std::string high = TRY(code(row, row.field.byte(1).number(record)));
        return parameter(row, concat(low, delimiters_.separator, high));
    }

    Printed<Lines> print_list(const Row& row, ByteView record) {
        // The name in the head comes first, then those of the entries. An entry may be longer than
        // its name, so just the first form.maximum bytes of it are shown.
        std::vector<ByteView> fields = {row.field.in(record)};
        for (size_t i = row.count.number(record); i > 0; --i) {
            fields.push_back(TRY(take(row.entry_size, row.token)).first(row.form.maximum));
        }

        Lines lines;
        for (const ByteView field : fields) {
            std::string item = TRY(name(row, field));
            // Blank names are passed over before a separator is added, so A, a blank and B give
            // two items with one separator between them and none at the end.
            if (item.empty()) continue;
            if (!lines.empty()) lines.back() += delimiters_.separator;
            lines.push_back(std::move(item));
        }
        return bracketed(row, std::move(lines));
    }

    Lines parameter(const Row& row, const std::string& value) const {
        // An empty value is the sign that the parameter is to be left out, keyword and all.
        if (value.empty()) return Lines{};
        return Lines{concat(keywords_.word(row.token), delimiters_.open, value, delimiters_.close)};
    }

    Lines bracketed(const Row& row, Lines lines, std::string_view gap = {}) const {
        if (!lines.empty()) lines.back() += delimiters_.close;
        return hanging(concat(keywords_.word(row.token), delimiters_.open, gap), std::move(lines));
    }

    // The values. One that is not to be written is empty.

    Printed<std::string> single_value(const Row& row, ByteView record) const {
        if (row.form.kind == Form::Name) return name(row, row.field.in(record));
        if (row.form.kind == Form::Hex) return bytes(row, record);
        const uint32_t number = row.field.number(record);
        // The value to leave out is tested before code looks for a word, so it needs none and
        // cannot make the parameter unwritable.
        return number == row.unwritten_value ? std::string() : code(row, number);
    }

    Printed<std::string> name(const Row& row, ByteView field) const {
        const std::string_view text = unpadded(text_of(field));
        // A blank name is left out unless its form has a word for it.
        if (text.empty()) return std::string(row.form.is(Form::BlankWord) ? keywords_.word(Token::Blank) : "");
        TRY(check_lexes_back(row, text));
        // Without Form::Trimmed the name is written at the full width of its field: ABC in a field
        // of 8 bytes takes 8 characters.
        return padded_to(text, row.form.is(Form::Trimmed) ? text.size() : field.size());
    }

    Printed<std::string> description(const Row& row) const {
        const std::string_view text = description_of(header_);
        // A description that begins with a blank counts as none.
        if (text.empty() || text.front() == ' ') return std::string();
        TRY(check_lexes_back(row, text));
        return std::string(text);
    }

    Printed<std::string> service_name(const Row& row, ByteView record) const {
        const ByteView field = row.field.in(record);
        // The tail starts at the second byte, behind the one that is written in hex. If it is
        // blank, the separator goes with it.
        const std::string tail = TRY(name(row, field.subspan(1)));
        const std::string first = hex_string(field.first(1));
        return tail.empty() ? first : concat(first, delimiters_.separator, tail);
    }

    Printed<std::string> bytes(const Row& row, ByteView record) const {
        const ByteView field = row.field.in(record);
        // Without a length field there is no telling how many bytes count, so the field is written
        // whole, or left out if all of it is zero.
        if (row.count.width == 0) {
            const bool given = std::any_of(field.begin(), field.end(), [](uint8_t byte) { return byte != 0; });
            return given ? hex_string(field) : std::string();
        }
        const size_t length = row.count.number(record);
        // Refused here, because first() below may not reach beyond the field.
        if (length > field.size()) return unwritable(row.token);
        return length != 0 ? hex_string(field.first(length)) : std::string();
    }

    Printed<std::string> code(const Row& row, uint32_t number) const {
        const Form& form = row.form;
        // Words go before numbers, so a NAU address of 0 comes out as NoNau. A code without a word
        // is then written in hex or decimal if the form allows it, or else with the word for other
        // codes; failing that, the parameter is unwritable.
        for (const CodedWord& word : form.words) {
            if (word.code == number) return std::string(keywords_.word(word.token));
        }
        if (form.is(Form::InHex)) return hex_string(Bytes<1>{static_cast<uint8_t>(number)});
        if (form.kind == Form::Number) return concat(number);
        if (form.other_codes == Token::None) return unwritable(row.token);
        return std::string(keywords_.word(form.other_codes));
    }

    std::string hex_string(ByteView value) const {
        return concat('X', delimiters_.quote, hex_bytes(value), delimiters_.quote);
    }

    // Uses the scan that parse_name asks for in the same mode, so text that the parser would split
    // or read differently is refused instead of written.
    Printed<void> check_lexes_back(const Row& row, std::string_view text) const {
        if (!lexes_back(text, scan_for(row.form.mode), delimiters_)) return unwritable(row.token);
        return {};
    }

    /// The next bytes of the fixed part. A count that promises more than there is makes its parameter unwritable.
    Printed<ByteView> take(size_t length, Token parameter) {
        if (length > unread_.size()) return unwritable(parameter);
        // The exchange returns the old view, cut to the length asked for, while unread_ moves
        // behind it: of 20 bytes, taking 8 hands out the first 8 and leaves 12.
        return std::exchange(unread_, unread_.subspan(length)).first(length);
    }

    Unwritable unwritable(Token parameter) const { return {schema_.token, parameter}; }

    const VERB_HEADER& header_;
    const Schema& schema_;
    const KEYWORD_TABLE& keywords_;
    const DELIMITER_SET& delimiters_;
    // The part of the verb that take has not handed out yet, shared by all rows with entries.
    ByteView unread_;
};

bool belongs_in_file(const VERB_HEADER& header, const Schema& schema, Supplied supplied) {
    // Must come first, since the tests below read the body of the verb. A verb let through here
    // fails in print_to when its head is taken.
    if (header.fixed_length < schema.head_size) return true;  // to be refused
    if (schema.opcode == Opcode::Verb105 && body_of<VERB_105>(header).kind == Verb105Kind::OwnNode) return false;
    return supplied == Supplied::Included || !schema.supplied || !schema.supplied(header);
}

}  // namespace

Printed<std::string> print_verbs(const VerbLists& lists, const Vocabulary& vocabulary, Supplied supplied) {
    std::string text;
    // The order of the VerbList values is the order of the statements in the file.
    for (size_t list = 0; list < configuration_list_count; ++list) {
        for (const VERB_HEADER& header : lists.verbs(static_cast<VerbList>(list))) {
            // The verbs that carry passwords have no schema.
            const Schema* schema = schema_of(opcode_of(header));
            if (!schema || !belongs_in_file(header, *schema, supplied)) continue;
            // A failure discards the text gathered so far, so the caller gets the whole file or
            // the error.
            TRY(StatementPrinter(header, *schema, vocabulary).print_to(text));
        }
    }
    return text;
}

}  // namespace tellurin::ndf
