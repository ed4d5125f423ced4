// The vocabulary of a node-definitions file, as a keyword control file defines it (docs/formats/keyword-file.md).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "keywords/token.h"

namespace tellurin {

constexpr std::string_view keyword_file_name = "VERBKEYS.CTL";

/// Tokens are numbered from 1 to this.
constexpr size_t last_token = 233;

/// The special characters of the text. A keyword control file may choose all but the white space.
struct DELIMITER_SET {
    static constexpr size_t choosable = 7;
    static constexpr std::string_view white_space = " \t\v\n\f\r";

    /// Asked of nearly every byte of a file, so a table rather than a search.
    static constexpr bool is_white_space(char character) { return white_space_bytes[static_cast<uint8_t>(character)]; }

    char open = '(';
    char close = ')';
    char separator = ',';
    char verb_end = ';';
    char comment = '/';        ///< twice, it starts a comment that ends with the line
    char block_comment = '*';  ///< after `comment` it opens a comment, and before it closes one
    char quote = '\'';

    /// All thirteen, in the order that the character-class validators take them.
    std::string characters() const {
        return std::string{open, close, separator, verb_end, comment, block_comment, quote}.append(white_space);
    }

private:
    static constexpr std::array<bool, 256> white_space_bytes = [] {
        std::array<bool, 256> bytes{};
        for (const char character : white_space) bytes[static_cast<uint8_t>(character)] = true;
        return bytes;
    }();
};

/// Words and their tokens, one to one. Words are kept, and must be asked for, in upper case.
class KEYWORD_TABLE {
public:
    /// False, with nothing changed, when the word is taken. The token is one from 1 to `last_token` without a word.
    bool define(Token token, const std::string& word) {
        if (!tokens_.emplace(word, token).second) return false;
        words_.at(static_cast<size_t>(token)) = word;
        return true;
    }

    /// Empty for a token without a word.
    std::string_view word(Token token) const {
        const auto index = static_cast<size_t>(token);
        return index < words_.size() ? words_[index] : std::string_view();
    }

    /// Token::None for any other word.
    Token find(std::string_view word) const {
        const auto found = tokens_.find(word);
        return found == tokens_.end() ? Token::None : found->second;
    }

private:
    std::array<std::string, last_token + 1> words_;
    std::map<std::string, Token, std::less<>> tokens_;
};

}  // namespace tellurin
