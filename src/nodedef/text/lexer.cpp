#include "nodedef/text/lexer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin::ndf {
namespace {

bool is_white_space(char character) {
    return DELIMITER_SET::is_white_space(character);
}

bool is_text(Scan scan) {
    return scan == Scan::FreeText || scan == Scan::TextWithoutBlanks;
}

size_t span_of(std::string_view text, bool (*belongs)(char)) {
    return static_cast<size_t>(std::find_if_not(text.begin(), text.end(), belongs) - text.begin());
}

}  // namespace

Lexer::Lexer(std::string_view text, const DELIMITER_SET& delimiters)
    : rest_(text.substr(0, text.find(ctrl_z))), delimiters_(delimiters) {
    for (const char character : delimiters.characters()) special_[static_cast<uint8_t>(character)] = true;
}

Lexeme Lexer::NEXT_NDF_TOKEN(Scan scan) {
    if (!skip_to_lexeme()) return {Symbol::UnendedComment, {}};
    if (rest_.empty()) return {};

    const char first = rest_.front();
    if (first == delimiters_.open) return punctuation(Symbol::Open);
    if (first == delimiters_.close) return punctuation(Symbol::Close);
    if (first == delimiters_.verb_end) return punctuation(Symbol::VerbEnd);
    if (first == delimiters_.separator && !is_text(scan)) return punctuation(Symbol::Separator);
    if (scan == Scan::Anything) {
        if (is_digit(first)) return SCAN_NDF_NUMBER();
        if (at_pair('X', delimiters_.quote) || at_pair('x', delimiters_.quote)) return SCAN_NDF_HEX();
    }
    return SCAN_NDF_NAME(scan);
}

Lexeme Lexer::SCAN_NDF_NAME(Scan scan) {
    // Measured first and taken whole, since names are most of what a file holds.
    const size_t length = double_bytes_ ? measure_word(scan) : measure_single_byte_word(scan);
    if (length > longest_lexeme) {
        take(length);
        return give_up(Symbol::WordTooLong);
    }
    std::string word(take(length));

    // A file may hold a name together with the NULs that padded its field.
    word.resize(std::min(word.size(), word.find('\0')));
    return {Symbol::Word, std::move(word)};
}

size_t Lexer::measure_word(Scan scan) const {
    size_t length = 0;
    do {
        length += character_width(length);
    } while (length <= longest_lexeme && length < rest_.size() && !ends_word_at(length, scan));
    return length;
}

size_t Lexer::measure_single_byte_word(Scan scan) const {
    const size_t limit = std::min(rest_.size(), longest_lexeme + 1);
    size_t length = 1;
    while (length < limit) {
        while (length < limit && !special_[static_cast<uint8_t>(rest_[length])]) ++length;
        if (length == limit || ends_word_at(length, scan)) break;
        ++length;
    }
    return length;
}

Lexeme Lexer::SCAN_NDF_NUMBER() {
    const std::string_view digits = take(span_of(rest_, is_digit));
    if (digits.size() > longest_lexeme) return give_up(Symbol::NumberTooLong);
    return {Symbol::Number, std::string(digits)};
}

Lexeme Lexer::SCAN_NDF_HEX() {
    take(2);
    const std::string_view digits = take(span_of(rest_, is_hex_digit));
    if (digits.size() > longest_lexeme) return give_up(Symbol::HexTooLong);
    if (digits.empty() || !rest_.starts_with(delimiters_.quote)) return {Symbol::MalformedHex, {}};
    take(1);
    return {Symbol::Hex, to_upper(digits)};
}

bool Lexer::SKIP_NDF_COMMENT() {
    if (take(2).back() == delimiters_.comment) {
        take(rest_.find('\n'));
        return true;
    }
    while (!at_pair(delimiters_.block_comment, delimiters_.comment)) {
        if (rest_.empty()) return false;
        take_character();
    }
    take(2);
    return true;
}

bool Lexer::skip_to_lexeme() {
    while (!rest_.empty()) {
        if (at_comment()) {
            if (!SKIP_NDF_COMMENT()) return false;
        } else if (is_white_space(rest_.front())) {
            take(span_of(rest_, is_white_space));
        } else if (double_bytes_ && character_at(rest_, 0) == double_byte_blank) {
            take_character();
        } else {
            break;
        }
    }
    return true;
}

inline bool Lexer::at_pair(char first, char second, size_t offset) const {
    return rest_.size() >= offset + 2 && rest_[offset] == first && rest_[offset + 1] == second;
}

inline bool Lexer::at_comment(size_t offset) const {
    return at_pair(delimiters_.comment, delimiters_.comment, offset) ||
           at_pair(delimiters_.comment, delimiters_.block_comment, offset);
}

inline bool Lexer::ends_word_at(size_t offset, Scan scan) const {
    const char character = rest_[offset];
    return special_[static_cast<uint8_t>(character)] && (ends_word(character, scan) || at_comment(offset));
}

inline bool Lexer::ends_word(char character, Scan scan) const {
    if (character == ' ') return scan != Scan::FreeText;
    if (character == delimiters_.close || is_white_space(character)) return true;
    if (is_text(scan)) return false;
    return character == delimiters_.open || character == delimiters_.separator || character == delimiters_.verb_end;
}

inline std::string_view Lexer::take(size_t length) {
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(taken.size());
    line_ += static_cast<size_t>(std::count(taken.begin(), taken.end(), '\n'));
    return taken;
}

inline size_t Lexer::character_width(size_t offset) const {
    return double_bytes_ ? character_at(rest_, offset).size() : 1;
}

std::string_view Lexer::take_character() {
    return take(character_width(0));
}

Lexeme Lexer::punctuation(Symbol symbol) {
    return {symbol, std::string(take(1))};
}

Lexeme Lexer::give_up(Symbol symbol) {
    rest_ = {};
    return {symbol, {}};
}

bool lexes_back(std::string_view value, Scan scan, const DELIMITER_SET& delimiters) {
    const std::string text = concat(value, delimiters.close);
    const Lexeme lexeme = Lexer(text, delimiters).NEXT_NDF_TOKEN(scan);
    return lexeme.symbol == Symbol::Word && lexeme.text == value;
}

}  // namespace tellurin::ndf
