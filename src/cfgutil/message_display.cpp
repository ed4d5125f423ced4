/*
 * Decides whether a message is shown, lays it out in lines for standard output, and builds time
 * and date texts. show checks the type against the display flags first; a ready text, or number 0,
 * goes through with_heading to wrapped, while a numbered message is handed to the probe. One table
 * ties the message types to their kind, flag and heading, and severity_of is the way into it. The
 * headings come from load_text once and are then shared by later calls.
 */
#include "cfgutil/message_display.h"

#include <tellurin/cfgkit.h>

#include <array>

#include "base/dbcs.h"
#include "cfgutil/conversions.h"
#include "host/console.h"
#include "host/messages.h"
#include "messages/msghoard.h"
#include "probe/probe.h"

namespace tellurin::cfgkit {
namespace {

constexpr size_t line_width = 77;
// wrapped subtracts the indent from the line width without a sign, so an indent must stay below
// 77. With headings cut to 29 bytes, the later lines keep at least 48 for text.
constexpr size_t heading_limit = 29;

/// Each severity has three types in a row: without a heading, with it, and with blanks in its place.
struct Severity {
    // The middle one of the three types: one less means no heading, one more means blanks in its
    // place.
    uint16_t headed_type;
    MessageKind kind;
    uint16_t display_flag;
    Hoard heading;
};

// heading_of takes a row's position in this table as the index of its heading, so it must be given
// a reference to a row here and not to a copy.
constexpr Severity severities[] = {
    {MESSAGE_TYPE_INFORMATION, MessageKind::Information, MESSAGE_SHOW_INFORMATION, Hoard::InformationHeading},
    {MESSAGE_TYPE_WARNING, MessageKind::Warning, MESSAGE_SHOW_WARNINGS, Hoard::WarningHeading},
    {MESSAGE_TYPE_ERROR, MessageKind::Error, MESSAGE_SHOW_ERRORS, Hoard::ErrorHeading},
    {MESSAGE_TYPE_SEVERE, MessageKind::Error, MESSAGE_SHOW_SEVERE, Hoard::SevereHeading},
};

const Severity* severity_of(uint16_t type) {
    for (const Severity& severity : severities) {
        if (type >= severity.headed_type - 1 && type <= severity.headed_type + 1) return &severity;
    }
    return nullptr;
}

// For a summary a single bit of MESSAGE_SHOW_ALL is enough. A type outside the table is not shown,
// whatever the flags.
bool is_shown(uint16_t type, uint16_t display_flags) {
    if (type == MESSAGE_TYPE_SUMMARY) return (display_flags & MESSAGE_SHOW_ALL) != 0;
    const Severity* severity = severity_of(type);
    return severity && (display_flags & severity->display_flag) != 0;
}

// Empty text gives an empty character, and a lead byte at the very end comes back alone, because
// substr stops at the end of the text.
std::string_view first_character(std::string_view text) {
    return text.substr(0, !text.empty() && starts_double_byte(text[0]) ? 2 : 1);
}

bool is_blank(std::string_view character) {
    return character == " " || character == double_byte_blank;
}

// The loop ends on empty text, since an empty character does not count as a blank.
std::string_view without_leading_blanks(std::string_view text) {
    while (is_blank(first_character(text))) text.remove_prefix(first_character(text).size());
    return text;
}

/// How much of `line` goes into `room` bytes: all of it, or up to its last blank, or else the whole characters.
size_t fitting_length(std::string_view line, size_t room) {
    if (line.size() <= room) return line.size();
    size_t last_blank = 0;
    for (size_t end = 0;;) {
        const std::string_view character = first_character(line.substr(end));
        // The blank is noted before the room is checked, so a word that exactly fills the room
        // stays whole. With room 5, "ab cdef" gives 2, "abcde fg" gives 5, and "abcdefg", having
        // no blank, is cut at 5.
        if (is_blank(character)) last_blank = end;
        if (end + character.size() > room) return last_blank != 0 ? last_blank : end;
        end += character.size();
    }
}

/// The four are loaded together, the first time one is needed; one that cannot be had stays empty.
const std::string& heading_of(const Severity& severity) {
    using Headings = std::array<std::string, std::size(severities)>;
    static const Headings headings = [] {
        Headings loaded;
        for (size_t i = 0; i < loaded.size(); ++i) {
            loaded[i] = load_text(to_number(severities[i].heading)).value_or("").substr(0, heading_limit);
        }
        return loaded;
    }();
    return headings[static_cast<size_t>(&severity - severities)];
}

std::string with_heading(uint16_t number, uint16_t type, std::string_view text) {
    const Severity* severity = severity_of(type);
    if (!severity || type < severity->headed_type) return wrapped("", 0, text);
    const std::string& heading = heading_of(*severity);
    if (type > severity->headed_type) return wrapped(padded_to("", heading.size()), heading.size(), text);
    return wrapped(Inserts{decimal(number, 4)}.applied_to(heading), heading.size(), text);
}

}  // namespace

std::optional<std::string> load_text(uint16_t number) {
    // A text keeps its marks, for the caller to fill.
    const Inserts marks{"%1", "%2", "%3", "%4", "%5", "%6", "%7", "%8", "%9"};
    auto text = host::fetch_text("MSGHOARD.PML", number, marks);
    if (text) return *std::move(text);
    ignore_failure(host::write_output("APN0807E: Could not load message/text string from MSGHOARD.PML.\r\n"));
    return std::nullopt;
}

// Each pass takes text up to the next line break or the width, then drops the blanks and at most
// one break behind it. A single break therefore ends a line, and two in a row leave an empty one.
// Empty text still gives the heading and a line end.
std::string wrapped(std::string_view heading, size_t indent, std::string_view text) {
    std::string lines(heading);
    for (size_t used = heading.size();; used = indent) {
        const size_t length = fitting_length(text.substr(0, text.find(crlf)), line_width - used);
        lines.append(text.substr(0, length)).append(crlf);
        text = without_leading_blanks(text.substr(length));
        if (text.starts_with(crlf)) text = without_leading_blanks(text.substr(crlf.size()));
        if (text.empty()) return lines;
        lines.append(indent, ' ');
    }
}

MessageId apn_id(uint16_t number, uint16_t type) {
    const Severity* severity = severity_of(type);
    // A type outside the table is logged and shown as information.
    return {"APN", number, severity ? severity->kind : MessageKind::Information};
}

void show(uint16_t number, uint16_t type, uint16_t display_flags, const char* text, const Inserts& inserts) {
    if (!is_shown(type, display_flags)) return;
    if (text || number == 0) {
        ignore_failure(host::write_output(with_heading(number, type, c_text(text))));
    } else {
        probe::show_message(apn_id(number, type), inserts);
    }
}

std::string time_text(const host::DateTime& time, const host::Country& country) {
    // Adding 11 before the remainder turns hour 0 into 12, leaves 12 as it is and turns 13 into 1.
    const int hour = country.clock_24_hours ? time.hour : (time.hour + 11) % 12 + 1;
    const std::string_view half = country.clock_24_hours ? "" : time.hour < 12 ? "a" : "p";
    return concat(decimal(hour, 2), country.time_separator, decimal(time.minute, 2), half);
}

// The country decides the order of the three numbers. Only the last two digits of the year are
// used, so 1995 goes in as 95.
std::string date_text(const host::DateTime& time, const host::Country& country) {
    const char separator = country.date_separator;
    const auto [first, second, third] = country.in_date_order(time.day, time.month, time.year % 100);
    return concat(decimal(first, 2), separator, decimal(second, 2), separator, decimal(third, 2));
}

}  // namespace tellurin::cfgkit
