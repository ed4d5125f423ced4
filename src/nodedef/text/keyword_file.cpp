#include "nodedef/text/keyword_file.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "base/dbcs.h"
#include "cfgutil/character_classes.h"
#include "cfgutil/conversions.h"
#include "nodedef/config_files.h"

namespace tellurin::ndf {
namespace {

constexpr size_t longest_comment = 256;

// What may follow a word in place of a token number.
constexpr int64_t defines_delimiters = 0;
constexpr int64_t ends_definitions = 999;

struct Fault {
    Apn message;
    Inserts inserts = {};
};

std::string_view take_item(std::string_view& rest) {
    rest.remove_prefix(std::find_if_not(rest.begin(), rest.end(), DELIMITER_SET::is_white_space) - rest.begin());
    const std::string_view item(rest.begin(), std::find_if(rest.begin(), rest.end(), DELIMITER_SET::is_white_space));
    rest.remove_prefix(item.size());
    return item;
}

std::string_view take_word(std::string_view& rest) {
    std::string_view item = take_item(rest);
    for (; item.starts_with("//"); item = take_item(rest)) {
        rest.remove_prefix(std::min({rest.size(), rest.find('\n'), longest_comment}));
    }
    return item;
}

int64_t take_number(std::string_view& rest) {
    const std::string_view item = take_item(rest);
    if (item.empty() || !std::all_of(item.begin(), item.end(), is_digit)) return ends_definitions;
    return parse_decimal(item).value_or(INT64_MAX);
}

/// A delimiter must be printable, and must not occur in names or in paths.
bool may_delimit(char character) {
    constexpr uint16_t any_name = SNA_CLASS_DIGIT_FIRST | SNA_CLASS_LOWER_CASE;
    constexpr uint16_t name_classes[] = {SNA_CLASS_NAME | any_name, SNA_CLASS_QUALIFIED_NAME,
                                         SNA_CLASS_SHORT_NAME | any_name};
    constexpr std::string_view in_paths = ":\\.";
    const auto in_names = [character](uint16_t name_class) { return allows_character(name_class, character, 1); };
    return allows_character(TEXT_CLASS_PRINTABLE, character, 1) &&
           std::none_of(std::begin(name_classes), std::end(name_classes), in_names) && in_paths.find(character) == npos;
}

Result<void, Fault> define_delimiters(std::string_view word, DELIMITER_SET& delimiters) {
    if (word.size() != DELIMITER_SET::choosable) return Fault{Apn::DelimiterCountWrong};
    for (const char character : word) {
        if (!may_delimit(character)) return Fault{Apn::DelimiterNotAllowed, {character}};
    }
    for (const char character : word) {
        if (word.find(character) != word.rfind(character)) return Fault{Apn::DelimiterRepeated, {character}};
    }
    delimiters = {word[0], word[1], word[2], word[3], word[4], word[5], word[6]};
    return {};
}

Result<void, Fault> define_word(std::string_view word, int64_t number, Vocabulary& vocabulary) {
    if (first_refused(TEXT_CLASS_WORD, word, vocabulary.delimiters.characters()) != 0) {
        return Fault{Apn::KeywordInvalid, {word}};
    }
    if (is_digit(word.front())) return Fault{Apn::KeywordBeginsWithDigit, {word}};
    if (number > static_cast<int64_t>(last_token)) return Fault{Apn::TokenOutOfRange, {word}};

    const auto token = static_cast<Token>(number);
    if (!vocabulary.keywords.word(token).empty()) return Fault{Apn::TokenDefinedTwice, {number}};
    if (!vocabulary.keywords.define(token, upper_cased(word))) return Fault{Apn::KeywordDefinedTwice, {word}};
    return {};
}

Result<void, Fault> define_all(std::string_view text, Vocabulary& vocabulary) {
    for (std::string_view rest = text.substr(0, text.find(ctrl_z));;) {
        const std::string_view word = take_word(rest);
        const int64_t number = take_number(rest);
        if (number == ends_definitions) break;
        if (word.size() > longest_keyword) return Fault{Apn::KeywordTooLong, {word}};
        TRY(number == defines_delimiters ? define_delimiters(word, vocabulary.delimiters)
                                         : define_word(word, number, vocabulary));
    }
    for (size_t number = 1; number <= last_token; ++number) {
        if (vocabulary.keywords.word(static_cast<Token>(number)).empty()) return Fault{Apn::TokenUndefined, {number}};
    }
    return {};
}

}  // namespace

std::optional<Vocabulary> LOAD_KEYWORD_TABLE(std::string_view text, const CONTROL_INFO& control) {
    Vocabulary vocabulary;
    const auto defined = define_all(text, vocabulary);
    if (defined) return vocabulary;
    control.error(defined.error().message, defined.error().inserts);
    return std::nullopt;
}

Result<std::shared_ptr<const Vocabulary>, LoadFailure> load_vocabulary(const char* keyword_file,
                                                                       CONTROL_INFO& control) {
    const auto text = nodedef::OPEN_KEYWORD_FILE(keyword_file, control);
    if (!text) return LoadFailure{text.error().code};

    // A run reads the file for each node-definitions file that it reads or writes; the same text is worked out once.
    struct Loaded {
        std::string text;
        std::shared_ptr<const Vocabulary> vocabulary;
    };
    static std::mutex mutex;
    static Loaded last;
    if (const std::lock_guard lock(mutex); last.vocabulary && last.text == *text) return last.vocabulary;

    std::optional<Vocabulary> vocabulary = LOAD_KEYWORD_TABLE(*text, control);
    if (!vocabulary) {
        control.error(Apn::KeywordFileNotLoaded);
        return LoadFailure{keyword_file_has_errors};
    }
    auto loaded = std::make_shared<const Vocabulary>(std::move(*vocabulary));
    const std::lock_guard lock(mutex);
    last = {*text, loaded};
    return loaded;
}

}  // namespace tellurin::ndf
