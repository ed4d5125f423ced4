/*
 * Turns an identifier or a literal text into dialog.message, the one pending message. An
 * identifier is split into prefix, digits and severity; the prefix selects a message file, or the
 * host's messages when it is empty, and the digits select a line. The text then passes through
 * SUBSTITUTE_VARIABLES on its way into replace_pending, which overwrites the old message. A lookup
 * that fails leaves a report about the missing message pending instead.
 */
#include "panel/messages.h"

#include <algorithm>
#include <utility>

#include "base/dbcs.h"
#include "base/text.h"
#include "host/messages.h"
#include "panel/built_in.h"
#include "panel/dialog.h"
#include "panel/services.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

using terminal::Colour;

// The index of a letter is its Severity value, so this order and the enumeration must agree.
// severity_colours begins one later, at I.
constexpr std::string_view severity_letters = " IWE";
constexpr Attribute severity_colours[] = {
    terminal::colours(Colour::Green, Colour::Black),
    terminal::colours(Colour::Brown, Colour::Black) | terminal::bright,
    terminal::colours(Colour::Red, Colour::Black),
};
constexpr char immediate_mark = '\x01';
constexpr size_t longest_prefix = 4;
constexpr size_t most_digits = 4;

struct Identifier {
    std::string_view prefix;
    std::string_view digits;
    Severity severity;
};

struct Line {
    Severity severity;
    std::string_view text;
};

// A blank or the end of the text counts as Severity::None, and small letters are accepted. Another
// character gives nothing, which callers take as "not a message number".
std::optional<Severity> severity_at(std::string_view text) {
    const size_t index = text.empty() || is_blank(text[0]) ? 0 : severity_letters.find(to_upper(text[0]));
    return index == npos ? std::nullopt : std::optional(static_cast<Severity>(index));
}

// Splits off at most four letters and four digits, then looks at the severity. After a severity
// letter the word must end, unless both parts have full length: ABC12Ex is refused, DWLM0001Ex is
// accepted.
std::optional<Identifier> parse_identifier(const Alphabet& alphabet, std::string_view text) {
    const auto take_while = [&text](size_t most, auto belongs) {
        size_t count = 0;
        while (count < std::min(most, text.size()) && belongs(text[count])) ++count;
        return std::exchange(text, text.substr(count)).substr(0, count);
    };
    const auto prefix = take_while(longest_prefix, [&](char byte) { return alphabet.is_name_letter(byte); });
    const auto digits = take_while(most_digits, is_digit);
    const auto severity = severity_at(text);
    if (digits.empty() || !severity) return std::nullopt;
    const bool ends_there = severity == Severity::None || text.size() == 1 || is_blank(text[1]);
    if (!ends_there && prefix.size() + digits.size() < longest_prefix + most_digits) return std::nullopt;
    return Identifier{prefix, digits, *severity};
}

std::optional<Line> find_line(std::string_view file, std::string_view digits) {
    for (std::string_view line : split_lines(file)) {
        line = SKIP_BLANKS(line);
        if (!line.starts_with(digits)) continue;
        line.remove_prefix(digits.size());
        const auto severity = severity_at(line);
        // Without a severity the number was only the start of a longer one, as 12 is of 123, and
        // the search goes on. Otherwise the separator is skipped too: "0012W Disk full" gives a
        // warning "Disk full". The limit to line.size() keeps substr in range for a line with no
        // text.
        if (severity)
            return Line{*severity, line.substr(std::min<size_t>(severity == Severity::None ? 1 : 2, line.size()))};
    }
    return std::nullopt;
}

// ZMAT holds up to three groups parted by slashes, for I, W and E in that order. A group that is
// missing or cannot be parsed falls back to severity_colours; without a severity the place of
// display decides.
std::optional<Attribute> attribute_for(Dialog& dialog, Severity severity) {
    if (severity == Severity::None) return std::nullopt;
    const Palette& palette = dialog.desktop.palette;
    const auto index = static_cast<size_t>(severity) - 1;
    const std::string chosen = dialog.variables.text("ZMAT");
    const auto groups = split(chosen, '/');
    const auto attribute = index < groups.size() ? palette.parse(groups[index]) : std::nullopt;
    return attribute.value_or(palette.from_colours(severity_colours[index]));
}

void replace_pending(Dialog& dialog, const Line& line) {
    dialog.message = {};
    // Members not listed return to their defaults, so the new message is announced afresh.
    dialog.message = {SUBSTITUTE_VARIABLES(dialog, line.text), line.severity, attribute_for(dialog, line.severity),
                      dialog.settings.messages_pop_up};
}

void SET_PENDING_TEXT(Dialog& dialog, std::string_view text) {
    if (dialog.message.text.empty()) replace_pending(dialog, {Severity::None, text});
}

Code set_host_message(Dialog& dialog, const Identifier& identifier) {
    const std::string file = dialog.variables.text("ZOSM");
    if (file.empty()) {
        SET_MESSAGE_BY_ID(dialog, message::host_file_not_named);
        return DWL_INVALID;
    }
    // The digits are one to four, so the number exists and is at most 9999.
    const auto number = static_cast<uint16_t>(*parse_decimal(identifier.digits));
    std::string text = host::fetch_message(file, number).value_or("");
    // SUBSTITUTE_VARIABLES stops at the first line break, which would lose the rest of a host text
    // of several lines.
    std::replace_if(
        text.begin(), text.end(), [](char byte) { return byte == '\r' || byte == '\n'; }, ' ');
    // Without a severity letter a host message yields to one that is pending.
    if (identifier.severity != Severity::None || dialog.message.text.empty())
        replace_pending(dialog, {identifier.severity, text});
    return DWL_DONE;
}

bool set_from_file(Dialog& dialog, const Identifier& identifier, std::string_view file) {
    const auto line = find_line(file, identifier.digits);
    if (line) replace_pending(dialog, *line);
    return line.has_value();
}

/// A DWLM.MSG of the user's that lacks the text is not asked again.
void report_missing(Dialog& dialog, std::string_view missing) {
    // ZSUB must be set before the report is looked up, because its text is substituted as it
    // becomes pending.
    dialog.variables.SET_VARIABLE_VALUE("ZSUB", name_in(missing), Pool::Shared);
    const auto report =
        *parse_identifier(dialog.alphabet, dialog.has_started ? message::not_found : message::message_file_missing);
    // Calls set_from_file directly, not SET_MESSAGE_BY_ID, so a report that is itself missing
    // cannot start another report.
    if (!set_from_file(dialog, report, OPEN_LIBRARY_FILE(dialog, "MSG", report.prefix).value_or(""))) {
        set_from_file(dialog, report, *built_in_member("DWLM.MSG"));
    }
}

Code GET_MESSAGE_TEXT(Dialog& dialog, std::string_view given, IfMissing if_missing) {
    if (given.empty() || is_blank(given[0])) {
        dialog.message = {};
        return DWL_DONE;
    }
    const auto identifier =
        parse_identifier(dialog.alphabet, given.starts_with(message::free_text_alias) ? message::free_text : given);
    if (!identifier) return DWL_INVALID;
    if (identifier->prefix.empty()) return set_host_message(dialog, *identifier);
    const Member file = OPEN_LIBRARY_FILE(dialog, "MSG", identifier->prefix, if_missing);
    // A file that could not be opened counts as empty, and so ends in report_missing like a
    // missing line. The severity kept is that of the line, not of the identifier.
    if (set_from_file(dialog, *identifier, file.value_or(""))) return DWL_DONE;
    report_missing(dialog, given);
    return DWL_INVALID;
}

/// Takes an & and the name behind it off the text, and returns what stands for them.
std::string take_mark(Dialog& dialog, std::string_view& text) {
    // Two marks give one &. A name ends at a period, which is swallowed: with DISK set to C,
    // "&DISK.:" becomes "C:". Where no valid name follows, only the & is taken and the rest is
    // read as plain text. An unknown name stays in the text behind its &.
    text.remove_prefix(1);
    if (text.starts_with('&')) {
        text.remove_prefix(1);
        return "&";
    }
    const auto name = text.substr(0, std::min(FIND_WORD_END(text), text.find('.')));
    if (name.empty() || name.size() > longest_name || !dialog.alphabet.is_name_letter(name[0])) return "&";
    text.remove_prefix(name.size());
    if (text.starts_with('.')) text.remove_prefix(1);
    const Value value = dialog.variables.GET_VARIABLE_VALUE(dialog.alphabet.upper(name));
    return value.found() ? value.text : concat('&', name);
}

/// Takes the option of SETMSG out of the parameters between identifier and condition. Nothing when it is a wrong one.
std::optional<std::string_view> take_presentation(Arguments& arguments) {
    constexpr size_t own_place = 4;
    // Finds the last filled parameter up to the fourth, so the option may follow the identifier
    // directly when the others are omitted. In the fourth place anything but -P or -F is wrong;
    // further forward only a word with a hyphen is taken for an option. It is emptied so that the
    // cursor's parameters do not include it.
    size_t last = own_place;
    while (last > 0 && arguments[last].empty()) --last;
    if (last == 0 || (last != own_place && !arguments[last].starts_with('-'))) return "";
    const auto option = std::exchange(arguments.words[last], {});
    return option == "-P" || option == "-F" ? std::optional(option) : std::nullopt;
}

}  // namespace

std::string SUBSTITUTE_VARIABLES(Dialog& dialog, std::string_view text) {
    while (!text.empty() && is_control(text[0])) text.remove_prefix(1);
    // The explicit length of 3 makes the zero byte one of the terminators.
    text = text.substr(0, text.find_first_of(std::string_view("\r\n\0", 3)));
    std::string result;
    // Values go straight to the result and are not searched for further marks. The last one may
    // overshoot the limit, so the result is cut afterwards.
    while (!text.empty() && result.size() < longest_value) {
        const auto character = character_at(text, 0);
        if (character == "&") {
            result += take_mark(dialog, text);
        } else {
            result += character;
            text.remove_prefix(character.size());
        }
    }
    return cut_to(result, longest_value).text;
}

Code SET_MESSAGE_BY_ID(Dialog& dialog, std::string_view identifier, IfMissing if_missing) {
    if (identifier.empty() || !is_control(identifier[0])) return GET_MESSAGE_TEXT(dialog, identifier, if_missing);
    if (identifier.size() == 1 || is_control(identifier[1])) return DWL_TRUNCATED;
    SET_PENDING_TEXT(dialog, identifier.substr(1));
    return DWL_DONE;
}

void set_message_from_exit(Dialog& dialog, std::string_view returned, IfMissing if_missing) {
    if (returned.empty()) return;
    const auto word = returned.substr(0, FIND_WORD_END(returned));
    // A word shaped like an identifier counts as one only when it stands alone; with more words
    // behind it the whole is a text. Such a text gets immediate_mark in front, and so yields to a
    // pending message.
    const bool is_identifier =
        parse_identifier(dialog.alphabet, word) && SKIP_BLANKS(returned.substr(word.size())).empty();
    SET_MESSAGE_BY_ID(
        dialog, is_identifier || is_control(returned[0]) ? std::string(returned) : concat(immediate_mark, returned),
        if_missing);
}

Code service::SETMSG(Dialog& dialog, const Arguments& given) {
    Arguments arguments = given;
    const auto presentation = take_presentation(arguments);
    if (arguments[0].empty() || !presentation) return DWL_INVALID;
    if (arguments.words.back().starts_with("COND") && !dialog.message.text.empty()) return DWL_WARNING;

    CursorRequest cursor;
    const bool has_numbers = cursor.parse(arguments[1], arguments[2], arguments[3]);
    const Code code = SET_MESSAGE_BY_ID(dialog, arguments[0]);
    dialog.cursor_request = cursor;
    // Has to follow SET_MESSAGE_BY_ID, since replace_pending sets as_pop_up from the settings.
    if (!presentation->empty()) dialog.message.as_pop_up = presentation == "-P";
    // Wrong cursor numbers do not keep the message from being set; they only change the code
    // returned.
    return has_numbers ? code : DWL_INVALID;
}

}  // namespace tellurin::panel
