// The lines of a response file. See docs/formats/response-file.md.
#pragma once

#include <string>
#include <string_view>

namespace tellurin {

/// A longer line is read as several.
constexpr size_t longest_response_line = 383;

enum class EntryKind {
    Value,     ///< which may be empty
    NameOnly,  ///< inside a group; at the top level such a line is malformed
    Group,
    Comment,    ///< an empty line too
    Malformed,  ///< also an unfinished group and a refused INCLUDE; already reported, unless reporting is off
};

/// One line, taken apart.
struct SourceLine {
    EntryKind kind = EntryKind::Comment;
    std::string name;
    std::string value;
    std::string text;  ///< as it stands in the file, without its line end
    unsigned number = 0;
};

/// Inside a nested group a leading "*" starts no comment.
enum class StarLines { Comment, Ordinary };

/// Takes the next line, or the next piece of a long one, off the front of `rest`.
std::string_view take_line(std::string_view& rest);

/// The parts of a line, within the line.
struct LineParts {
    EntryKind kind = EntryKind::Comment;
    std::string_view name;
    std::string_view value;
};

LineParts split_line(std::string_view text, StarLines stars = StarLines::Comment);

SourceLine classify_line(std::string_view text, StarLines stars = StarLines::Comment);

/// Whether the line holds nothing but blanks; it is read as a comment.
bool is_blank_line(std::string_view text);

}  // namespace tellurin
