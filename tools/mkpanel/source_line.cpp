/*
 * Splits a source line into words and turns them into numbers, positions, sizes, attributes and
 * names, throwing on what does not fit. SourceLine removes each word as it is taken, so a word
 * serves once and finish can name one that is left over. take goes by order while flag and option
 * search the whole line, so an option standing before a positional word must be taken first.
 */
#include "mkpanel/source_line.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"
#include "panel/attributes.h"
#include "panel/pool_file.h"
#include "panel/words.h"

namespace tellurin::panel {

void refuse(const std::string& reason) {
    throw std::runtime_error(reason);
}

int number_from(std::string_view text, int minimum, int maximum) {
    const auto number = parse_decimal(text);
    if (!number || *number < minimum || *number > maximum) {
        refuse(concat('"', text, "\" is not a number from ", minimum, " to ", maximum));
    }
    return static_cast<int>(*number);
}

PanelPosition position_from(std::string_view text) {
    const auto numbers = split(text, ',');
    if (numbers.size() != 2) refuse(concat('"', text, "\" is not a position: row,column"));
    // The second number is the column.
    return {.column = static_cast<uint8_t>(number_from(numbers[1], 0, UINT8_MAX)),
            .row = static_cast<uint8_t>(number_from(numbers[0], 0, UINT8_MAX))};
}

Size size_from(std::string_view text) {
    const size_t cross = text.find('x');
    // "20x3" is 20 columns and 3 rows; "20" alone is one row.
    const int rows = cross == text.npos ? 1 : number_from(text.substr(cross + 1), 1, UINT8_MAX);
    return {rows, number_from(text.substr(0, cross), 1, INT16_MAX)};
}

StoredAttribute attribute_from(std::string_view text) {
    // Codes count from 1 in the source and from 0 in the file, so "L3" is stored as 2.
    if (text.starts_with('L')) return {static_cast<uint8_t>(number_from(text.substr(1), 1, 128) - 1), true};
    // A small l is refused here and does not reach the palette.
    const auto attribute = text.starts_with('l') ? std::nullopt : Palette().parse(text);
    if (!attribute) refuse(concat('"', text, "\" is not a colour: two of EBGCRMYW, then perhaps I or B"));
    return {*attribute, false};
}

std::string name_from(std::string_view text) {
    if (text.size() > longest_name) refuse(concat("the name ", text, " has more than ", longest_name, " characters"));
    return to_upper(text);
}

SourceLine::SourceLine(std::string_view text) : words_(split_arguments(text)) {}

std::string SourceLine::take(std::string_view what) {
    if (words_.empty()) refuse(concat(what, " is missing"));
    std::string word = std::move(words_.front());
    words_.erase(words_.begin());
    return word;
}

bool SourceLine::flag(std::string_view name) {
    // Removes every copy, so a repeated flag does no harm.
    return std::erase(words_, name) > 0;
}

std::optional<std::string> SourceLine::option(std::string_view name) {
    // The equals sign keeps a name from matching a longer one that begins with it. A second option
    // of the same name stays for another call.
    const std::string start = concat(name, '=');
    const auto found = std::find_if(words_.begin(), words_.end(), [&](auto& word) { return word.starts_with(start); });
    if (found == words_.end()) return std::nullopt;
    std::string value = found->substr(start.size());
    words_.erase(found);
    return value;
}

void SourceLine::finish() const {
    if (!words_.empty()) refuse(concat('"', words_.front(), "\" means nothing here"));
}

}  // namespace tellurin::panel
