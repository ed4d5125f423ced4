/*
 * Builds the text of a recording line by line in one string, and admits a value only if its line
 * would be parsed back as that value. Single values are checked in write_assignment and lists in
 * write_list, and both put a comment in the place of what fails. Comments take their words from
 * the message file and are wrapped before they reach write_line, through which all text is added.
 * The caller pairs WRITE_GROUP_HEADER with end_group, as the first opens the parenthesis that the
 * second closes.
 */
#include "recorder/recording_output.h"

#include <algorithm>

#include "base/dbcs.h"
#include "base/text.h"
#include "host/console.h"
#include "host/messages.h"
#include "response/reporter.h"
#include "response/response_syntax.h"

namespace tellurin {
namespace {

constexpr std::string_view indentation = "     ";
constexpr size_t list_indentation = 27;
constexpr size_t comment_width = 78;

bool ends_line(char c) {
    return c == '\r' || c == '\n' || c == ctrl_z;
}

/// Stored text is not trusted: a value that ended its line or opened a group would add keywords to the recording.
bool reads_back(std::string_view line) {
    const auto ends_here = [](char c) { return ends_line(c); };
    // The limit applies to the whole line, so indentation, keyword and equal sign leave that much
    // less room for the value.
    return line.size() <= longest_response_line && std::none_of(line.begin(), line.end(), ends_here) &&
           split_line(line).kind == EntryKind::Value;
}

/// The reader joins the lines of a list, and keeps an equal sign within a name.
bool is_list_entry(const std::string& name) {
    const SourceLine line = classify_line(name, StarLines::Ordinary);
    const bool is_nesting = line.name == "(" || line.name == ")";
    const bool is_name = line.kind == EntryKind::NameOnly || line.kind == EntryKind::Value;
    return is_name && !is_nesting && std::none_of(name.begin(), name.end(), ends_line);
}

/// The first line of a comment that is too long for one: up to its last blank, or else as much as fits.
std::string_view first_comment_line(std::string_view text) {
    const auto fitting = whole_characters(text, comment_width);
    const size_t blank = DBCS_STRRCHR(fitting, ' ');
    // A blank at position 0 is no place to break: the line would be empty, and the loop in
    // WRITE_MESSAGE_COMMENT would remove nothing and never end. This case does arise, because the
    // rest of a broken text begins with the blank it was broken at.
    return blank == npos || blank == 0 ? fitting : fitting.substr(0, blank);
}

}  // namespace

void RecordingOutput::WRITE_GROUP_HEADER(const RESPONSE_SECTION& request) {
    write_line(concat(keyword_name(request.group), " = ("));
    if (request.deleting) write_line(concat(indentation, "DELETE"));
    if (request.copy_source) WRITE_VALUE_LINE("COPY", *request.copy_source);
}

void RecordingOutput::end_group() {
    write_line(")");
    write_empty_line();
}

void RecordingOutput::WRITE_VALUE_LINE(std::string_view name, std::optional<std::string_view> value) {
    if (!value || value->empty() || value->starts_with(' ')) return WRITE_MESSAGE_COMMENT(Msg::NoValueComment, {name});
    write_assignment(indentation, name, *value);
}

void RecordingOutput::write_list(std::string_view subkeyword, std::span<const std::string> names) {
    // One unfit name turns the whole list into a comment, so a list is never recorded in part.
    if (names.empty() || !std::all_of(names.begin(), names.end(), is_list_entry)) {
        return WRITE_MESSAGE_COMMENT(Msg::NoValueComment, {subkeyword});
    }
    write_line(concat(indentation, subkeyword, " = ("));
    for (const std::string& name : names) write_line(std::string(list_indentation, ' ') + name);
    write_line(concat(indentation, ')'));
}

void RecordingOutput::write_passed_line(const RESPONSE_LINE& line) {
    // Lines of other kinds are dropped without a comment. Both kinds written here still go through
    // the check in write_assignment.
    if (line.kind == LineKind::UnknownKeyword) write_assignment(indentation, line.keyword, line.value);
    if (line.kind == LineKind::Copy) write_assignment("", "COPY", line.value);
}

void RecordingOutput::write_assignment(std::string_view indent, std::string_view name, std::string_view value) {
    const std::string line = concat(indent, name, " = ", value);
    if (!reads_back(line)) return WRITE_MESSAGE_COMMENT(Msg::NoValueComment, {name});
    write_line(line);
}

void RecordingOutput::WRITE_MESSAGE_COMMENT(Msg message, const Inserts& inserts) {
    const auto fetched = host::fetch_text(message_file_name(), to_number(message), inserts);
    if (!fetched) {
        const auto complaint =
            concat("Message ", message, " cannot be fetched: ", host::describe(fetched.error()), crlf);
        // A text that cannot be had costs only the comment. The complaint goes to the console and
        // not into the recording, which goes on.
        return ignore_failure(host::write_output(complaint));
    }
    std::string text(trim_right(*fetched, crlf));
    // Line ends within the message become blanks, or the words after one would start a line
    // without an asterisk and be read as a keyword.
    std::replace_if(text.begin(), text.end(), ends_line, ' ');

    std::string_view rest = text;
    while (rest.size() > comment_width) {
        const auto line = first_comment_line(rest);
        write_line(concat("* ", line));
        // The blank stays with the rest. If the last blank that fits is at position 70, this line
        // takes 70 characters and the next one starts with that blank.
        rest.remove_prefix(line.size());
    }
    // A comment in place of a value lines up with the values around it.
    write_line(concat(message == Msg::NoValueComment ? "*    " : "* ", rest));
}

void RecordingOutput::write_heading(Msg message, const Inserts& inserts) {
    write_empty_line();
    WRITE_MESSAGE_COMMENT(message, inserts);
    write_empty_line();
}

void RecordingOutput::write_line(std::string_view line) {
    text_ += line;
    text_ += crlf;
}

}  // namespace tellurin
