// The statements of a node-definitions file. One row says how a parameter is written, checked and stored, so the
// parser, the builder and the writer cannot drift apart.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "cfgutil/verb_lists.h"
#include "formats/verbs/opcodes.h"
#include "nodedef/text/name_modes.h"

namespace tellurin::ndf {

/// A place in a verb, or in one of its repeated entries.
struct Field {
    size_t offset = 0;
    size_t width = 0;
    uint8_t mask = 0;  ///< not 0: the field is this bit of a byte

    Field() = default;
    Field(size_t field_offset, size_t field_width) : offset(field_offset), width(field_width) {}

    template <class Record, class Member>
    Field(Member Record::*member, uint8_t bit = 0) : offset(member_offset(member)), width(sizeof(Member)), mask(bit) {}

    /// The first or the second byte of a pair.
    Field byte(size_t index) const { return {offset + index, 1}; }

    ByteView in(ByteView record) const { return record.subspan(offset, width); }
    uint32_t number(ByteView record) const;
    void set_number(ByteSpan record, uint32_t value) const;
    /// Cut, or padded with blanks, to the width.
    void set_text(ByteSpan record, std::string_view text) const;
};

/// A word that stands for a stored code. Where two rows have the same word or code, the first counts.
struct CodedWord {
    Token token;
    uint32_t code;
};

/// One value: what may be written, and how it is stored.
struct Form {
    enum Kind { Name, Number, Choice, Hex };

    Kind kind = Name;
    uint32_t minimum = 0;  ///< characters of a name, bytes of a hexadecimal string, or the value of a number
    uint32_t maximum = 0;
    NameMode mode = NameMode::Unchecked;
    std::vector<CodedWord> words = {};
    Token other_codes = Token::None;  ///< written for a code without a word

    enum Trait : unsigned {
        UpperCase = 1,
        BlankWord = 2,    ///< the word of Token::Blank stands for a name of blanks
        Trimmed = 4,      ///< a name is written without its padding
        InHex = 8,        ///< a number is written as one hexadecimal byte
        FiveDigits = 16,  ///< a node identifier may leave out its block number
    };
    unsigned traits = 0;

    bool is(Trait trait) const { return (traits & trait) != 0; }
    Form with(unsigned more) const;
};

enum class Shape {
    Single,
    Description,
    Pair,         ///< a lower and an upper bound, a byte each
    List,         ///< one name for each entry; the first goes to `field` when the row has one
    ServiceName,  ///< a hexadecimal byte, then a name of the row's form
    Group,        ///< `members`, in an entry for each occurrence
    Extension,    ///< `members`, in one entry whose size goes to `count`
};

using Condition = std::function<bool(const VERB_HEADER&)>;

struct Row {
    Token token = Token::None;
    Field field = {};
    Form form = {};
    Shape shape = Shape::Single;

    /// Entries follow the head of the verb, or the entry that they belong to, in the order of the rows.
    Field count = {};  ///< for a hexadecimal string of variable length, that length
    size_t entry_size = 0;
    std::vector<Row> members = {};

    bool separators_allowed = false;  ///< between the members of a group
    bool tail_required = false;       ///< of a service name

    // The writer leaves out an empty name and a node identifier of zeros of its own accord.
    Condition written = {};
    std::optional<uint32_t> unwritten_value = {};
    bool alternative = false;  ///< written only in place of the row before it

    bool repeats() const { return entry_size != 0 && (shape == Shape::Group || shape == Shape::Pair); }

    Row when(Condition condition) const;
    Row unless(uint32_t value) const;
    Row otherwise() const;
};

struct Schema {
    Token token;
    Opcode opcode;
    size_t head_size;
    std::vector<Row> rows;    ///< in the order in which they are written
    Condition supplied = {};  ///< the library adds this verb by itself, so a file need not hold it
};

/// Null when there is none.
const Schema* schema_of(Token statement);
const Schema* schema_of(Opcode opcode);
const Row* row_of(std::span<const Row> rows, Token parameter);

/// Whether a name or text, stored as that parameter (or as a member of one of the statement's groups), can be written
/// to a file with the usual delimiters and read back. Its length and its character class are not looked at.
bool lexes_back(Token statement, Token parameter, std::string_view value);

}  // namespace tellurin::ndf
