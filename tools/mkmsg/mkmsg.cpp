// Turns message sources (see data/messages/README.md) into a message file and a header with their enumeration.
#include <algorithm>
#include <iostream>
#include <map>
#include <stdexcept>

#include "base/drive_path.h"
#include "base/message_catalog.h"
#include "generator_files/generator_files.h"

namespace tellurin {
namespace {

// A heading with the text lines below it. `place` is the heading's "path:line" for error messages.
// `text` stays empty when no text line follows; the entry then gets an enumerator but no message
// in the catalog.
struct Entry {
    std::string place;
    uint16_t number;
    MessageKind kind;
    std::string name;
    std::optional<std::string> text;
    // Tells `add_text` whether the next plain line needs a blank before it.
    bool ends_in_plain_line = false;
};

[[noreturn]] void refuse(std::string_view place, std::string_view problem) {
    throw std::runtime_error(concat(place, ": error: ", problem));
}

/// An unchanged header keeps its time, which spares its users a compilation.
void write_if_changed(const std::string& path, const std::string& contents) {
    // A file that cannot be read compares as different from any contents, even empty ones, and is
    // written.
    if (generator::read_file(path) != contents) generator::write_file(path, contents);
}

// "12W DISK_FULL" gives number 12 and a warning; "12 DISK_FULL" gives the same number as a data
// text.
Entry parse_heading(std::string_view line, const std::string& place) {
    const auto words = split(line, ' ');
    if (words.size() != 2) refuse(place, "expected a number and a name");
    std::string_view digits = words[0];
    MessageKind kind = MessageKind::Data;
    if (digits.ends_with('I') || digits.ends_with('W') || digits.ends_with('E') || digits.ends_with('A')) {
        // The letter itself is the value of the enumerator.
        kind = MessageKind(digits.back());
        digits.remove_suffix(1);
    }
    const auto number = parse_decimal(digits);
    // The range is checked before the cast below, which would otherwise wrap 65536 to 0.
    if (!number || *number < 0 || *number > UINT16_MAX) refuse(place, "expected a number from 0 to 65535");
    return {place, static_cast<uint16_t>(*number), kind, std::string(words[1])};
}

std::string unescape(std::string_view text, const std::string& place) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        // A backslash at the very end yields a zero code, which no branch accepts, so it is
        // refused.
        const char code = ++i < text.size() ? text[i] : '\0';
        const auto byte = code == 'x' ? parse_hex(text.substr(i + 1, 2)) : std::nullopt;
        // A zero byte is treated like hex that cannot be parsed: both fall through to the refusal,
        // as no later branch takes an 'x'.
        if (byte.value_or(0) != 0) {
            result += static_cast<char>(*byte);
            // Skips the two digits; the loop steps on to the character after them.
            i += 2;
        } else if (code == 'r' || code == 'n') {
            result += code == 'r' ? '\r' : '\n';
        } else if (code == '"' || code == '\\') {
            result += code;
        } else {
            refuse(place, "unknown escape");
        }
    }
    return result;
}

void add_text(Entry& entry, std::string_view line, const std::string& place) {
    // The length test keeps a lone quotation mark from counting as both the opening and the
    // closing one.
    const bool quoted = line.size() >= 2 && line.starts_with('"') && line.ends_with('"');
    const std::string piece = quoted ? unescape(line.substr(1, line.size() - 2), place) : std::string(line);
    // Only two plain lines in a row are joined by a blank: Press and Enter make "Press Enter". If
    // either is quoted, the pieces meet directly, and a blank that is wanted there must stand
    // inside the quotes.
    entry.text = concat(entry.text.value_or(""), entry.ends_in_plain_line && !quoted ? " " : "", piece);
    entry.ends_in_plain_line = !quoted;
}

void parse_source(const std::string& path, std::vector<Entry>& entries) {
    const auto source = generator::read_file(path);
    if (!source) refuse(path, "cannot be read");
    // `entries` already holds those of earlier sources. Without this mark, a text at the top of
    // one source would be added to the last message of the source before it.
    const size_t first_entry = entries.size();
    int line_number = 0;
    for (const auto line : split_lines(*source)) {
        const std::string place = concat(path, ':', ++line_number);
        // A number sign starts a comment only in the first column; after a blank it is part of a
        // text. Empty lines do not end an entry.
        if (trim(line).empty() || line.starts_with('#')) continue;
        if (!line.starts_with(' ')) {
            entries.push_back(parse_heading(trim(line), place));
        } else if (entries.size() > first_entry) {
            add_text(entries.back(), trim(line), place);
        } else {
            refuse(place, "a text without a number");
        }
    }
}

/// A number may have one data text and one log text. A second severity would make `message_id` ambiguous.
void check_unique(const std::vector<Entry>& entries) {
    std::map<std::string, std::string> places;
    for (const Entry& entry : entries) {
        // The severities share one role, so 12W and 12E collide while 12 and 12W may stand side by
        // side. Names go into the same map but cannot clash with these keys, which contain a
        // blank, since a heading is split at its blanks.
        const auto role = entry.kind == MessageKind::Data ? "data text " : "message ";
        for (const auto& key : {entry.name, concat(role, entry.number)}) {
            const auto [first, is_new] = places.emplace(key, entry.place);
            if (!is_new) refuse(entry.place, concat(key, " is already defined at ", first->second));
        }
    }
}

std::string cases_of_kind(const std::vector<Entry>& entries, MessageKind kind, std::string_view kind_name) {
    std::string cases;
    for (const Entry& entry : entries) {
        if (entry.kind == kind) cases += concat("    case ", entry.number, ":\n");
    }
    // Without a matching entry nothing may be returned, as the assignment and the break would then
    // stand in the switch without a label.
    return cases.empty() ? "" : concat(cases, "        id.kind = MessageKind::", kind_name, ";\n        break;\n");
}

// The `message_id` this writes starts from Error and has cases for the other three severities
// only, so a number with just a data text also comes out as an Error. `check_unique` must have run
// before: a number with two severities would give the switch the same label twice.
std::string header_for(const std::vector<Entry>& entries, std::string_view enumeration, std::string_view prefix,
                       std::string_view file_name) {
    std::string header = concat("// Generated from data/messages.\n#pragma once\n\n",
                                "#include \"base/message_catalog.h\"\n\nnamespace tellurin {\n\n", "enum class ",
                                enumeration, " : uint16_t {\n");
    // A data text and a log text with one number become two enumerators of equal value.
    for (const Entry& entry : entries) header += concat("    ", entry.name, " = ", entry.number, ",\n");
    return header + concat("};\n\nconstexpr std::string_view message_file(", enumeration, ") { return \"", file_name,
                           "\"; }\n\nconstexpr MessageId message_id(", enumeration, " message) {\n",
                           "    MessageId id{\"", prefix, "\", static_cast<uint16_t>(message), MessageKind::Error};\n",
                           "    switch (id.number) {\n",
                           cases_of_kind(entries, MessageKind::Information, "Information"),
                           cases_of_kind(entries, MessageKind::Warning, "Warning"),
                           cases_of_kind(entries, MessageKind::Action, "Action"),
                           "    default: break;\n    }\n    return id;\n}\n\n}  // namespace tellurin\n");
}

/// A text as one table cell: line ends and control codes become blanks, and a bar is escaped.
std::string as_cell(std::string_view text) {
    std::string cell;
    for (const char c : trim(text)) {
        if (c == '|') {
            cell += "\\|";
        } else {
            // The cast matters where `char` is signed: bytes from 0x80 up would be negative there
            // and turn into blanks.
            cell += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
        }
    }
    return cell;
}

/// The part of docs/messages.md that lists this file's messages; data texts are left out.
std::string page_for(const std::vector<Entry>& entries, std::string_view prefix, std::string_view file_name) {
    std::string page = concat("\n## ", prefix, " (`", file_name, "`)\n\n| Message | Text |\n|---|---|\n");
    for (const Entry& entry : entries) {
        if (entry.kind == MessageKind::Data || !entry.text) continue;
        const MessageId id{prefix, entry.number, entry.kind};
        page += concat("| `", id.text(), "` | ", as_cell(*entry.text), " |\n");
    }
    return page;
}

void generate(const std::string& prefix, const std::string& enumeration, const std::string& message_file,
              const std::string& header, const std::string& page, std::span<const std::string> sources) {
    std::vector<Entry> entries;
    for (const auto& source : sources) parse_source(source, entries);
    // The check runs before the sort, so the later definition in source order is the one refused,
    // and the earlier one is named.
    check_unique(entries);
    // A stable sort keeps a data text and a log text of the same number in the order of the
    // sources.
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.number < b.number; });

    MessageCatalog catalog(prefix);
    for (const Entry& entry : entries) {
        if (entry.text) catalog.add(entry.number, {entry.kind, *entry.text});
    }
    // Parsing and checking are over by now, so a mistake in a source leaves all three files as
    // they were.
    write_if_changed(message_file, catalog.encode());
    write_if_changed(header, header_for(entries, enumeration, prefix, file_name_of(message_file)));
    write_if_changed(page, page_for(entries, prefix, file_name_of(message_file)));
}

}  // namespace
}  // namespace tellurin

int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Five arguments are enough; without sources the span is empty, and the files are made with no
    // messages.
    if (arguments.size() < 5) {
        throw std::runtime_error("usage: mkmsg PREFIX ENUM MESSAGE-FILE HEADER PAGE [SOURCE]...");
    }
    tellurin::generate(arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                       std::span(arguments).subspan(5));
    return 0;
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return 1;
}
