// Splits the text of a node-definitions file into words, numbers and punctuation.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/dbcs.h"
#include "formats/keyword_table.h"

namespace tellurin::ndf {

enum class Symbol {
    End,
    Word,    ///< a keyword or a name; which, the parser decides
    Number,  ///< `text` holds the digits
    Hex,     ///< `text` holds the digits, in upper case
    Open,
    Close,
    Separator,
    VerbEnd,
    MalformedHex,
    UnendedComment,
    // After these the input has ended.
    WordTooLong,
    NumberTooLong,
    HexTooLong,
};

struct Lexeme {
    Symbol symbol = Symbol::End;
    std::string text;
};

/// What the parser expects next, which decides where a word starts and ends.
enum class Scan {
    Anything,
    Name,               ///< a leading digit or X' is part of the word
    TextWithoutBlanks,  ///< ends only at white space or the closing bracket
    FreeText,           ///< the same, but holds blanks
};

class Lexer {
public:
    static constexpr size_t longest_lexeme = 256;

    /// The text must outlive the lexer. It ends at its first Ctrl-Z.
    Lexer(std::string_view text, const DELIMITER_SET& delimiters);

    Lexeme NEXT_NDF_TOKEN(Scan scan);

    /// The line that has been read up to, from 1.
    size_t line() const { return line_; }

private:
    Lexeme SCAN_NDF_NAME(Scan scan);
    /// The length of the word ahead, or more than `longest_lexeme` when it is too long.
    size_t measure_word(Scan scan) const;
    size_t measure_single_byte_word(Scan scan) const;
    Lexeme SCAN_NDF_NUMBER();
    Lexeme SCAN_NDF_HEX();
    /// False when the text ends inside the comment.
    bool SKIP_NDF_COMMENT();

    bool skip_to_lexeme();
    bool at_pair(char first, char second, size_t offset = 0) const;
    bool at_comment(size_t offset = 0) const;
    /// Whether the word ends before the character at `offset`.
    bool ends_word_at(size_t offset, Scan scan) const;
    bool ends_word(char character, Scan scan) const;
    std::string_view take(size_t length);
    size_t character_width(size_t offset) const;
    std::string_view take_character();
    Lexeme punctuation(Symbol symbol);
    Lexeme give_up(Symbol symbol);

    std::string_view rest_;
    DELIMITER_SET delimiters_;
    size_t line_ = 1;
    bool double_bytes_ = dbcs_present();  ///< without them every character is one byte
    /// The delimiters and white space: asked of every byte of a name, and no other byte can end one.
    std::array<bool, 256> special_{};
};

/// Whether the lexer reads exactly `value` from between brackets, so that it can neither be changed on the way nor end
/// its parameter or statement.
bool lexes_back(std::string_view value, Scan scan, const DELIMITER_SET& delimiters);

}  // namespace tellurin::ndf
