#include "netini/profile_text.h"

#include <tellurin/keyini.h>

#include <algorithm>

#include "base/text.h"

namespace tellurin::netini {
namespace {

constexpr size_t max_name_length = 15;

constexpr std::string_view ADAPTER_DRIVER_TABLE[] = {
    "pcn2",   "pcn2l",  "trxnet", "trxnet2", "ne2",   "ne2-32", "ne1000",
    "ne2000", "ne2100", "token",  "3c501",   "3c503", "3c505",  "3c523",
};

bool is_section_character(char c) {
    return is_letter(c) || is_digit(c) || std::string_view("_$-.").find(c) != std::string_view::npos;
}

/// Gives a section without keywords the name of its driver; false when it is named after none.
bool ADD_DRIVER_NAME(PROT_SECTION& section) {
    if (!section.keywords.empty()) return true;
    for (const std::string_view driver : ADAPTER_DRIVER_TABLE) {
        if (same_name(section.name, driver)) section.keywords.push_back({"DriverName", concat(driver, '$')});
    }
    return !section.keywords.empty();
}

class Parser {
public:
    explicit Parser(std::string_view text) : rest_(text.substr(0, text.find(ctrl_z))) {}

    Result<Sections, Failure> parse() {
        const auto parsed = parse_lines();
        if (sections_.empty()) return Failure{PROT_NO_SECTION};
        const bool bad_section_line = !parsed && parsed.error().code == PROT_BAD_SECTION_LINE;
        if (!bad_section_line && !ADD_DRIVER_NAME(sections_.back())) return Failure{PROT_EMPTY_SECTION};
        TRY(parsed);
        return std::move(sections_);
    }

private:
    Result<void, Failure> parse_lines() {
        while (!(rest_ = trim_left(rest_, white_space)).empty()) {
            const std::string_view line = TRY(NEXT_PROFILE_LINE());
            if (line.starts_with(';')) continue;
            TRY(sections_.empty() || line.starts_with('[') ? PARSE_SECTION_LINE(line) : PARSE_KEYWORD_LINE(line));
        }
        return {};
    }

    /// Within double quotes a line goes on over its end, even when it is a comment.
    Result<std::string_view, Failure> NEXT_PROFILE_LINE() {
        bool quoted = false;
        size_t length = 0;
        for (; length < rest_.size() && (quoted || crlf.find(rest_[length]) == crlf.npos); ++length) {
            quoted ^= rest_[length] == '"';
        }
        if (quoted) return Failure{PROT_QUOTE_UNCLOSED};
        return std::exchange(rest_, rest_.substr(length)).substr(0, length);
    }

    Result<void, Failure> PARSE_SECTION_LINE(std::string_view line) {
        line = trim_right(line, white_space);
        if (line.size() < 3 || !line.starts_with('[') || !line.ends_with(']')) return Failure{PROT_BAD_SECTION_LINE};
        const std::string_view name = line.substr(1, line.size() - 2);
        if (!std::all_of(name.begin(), name.end(), is_section_character)) return Failure{PROT_BAD_SECTION_LINE};
        if (!sections_.empty() && !ADD_DRIVER_NAME(sections_.back())) return Failure{PROT_EMPTY_SECTION};
        sections_.push_back({std::string(name.substr(0, max_name_length))});
        return {};
    }

    Result<void, Failure> PARSE_KEYWORD_LINE(std::string_view line) {
        const std::string_view name = line.substr(0, line.find_first_of(" \t="));
        if (name.size() > max_name_length) return Failure{PROT_KEYWORD_TOO_LONG};
        // No caller could be handed what follows a NUL.
        if (line.find('\0') != line.npos) return Failure{PROT_BAD_KEYWORD_LINE};

        std::string_view value = trim_left(line.substr(name.size()));
        if (!value.empty()) {
            if (!value.starts_with('=')) return Failure{PROT_BAD_KEYWORD_LINE};
            value = trim_left(value.substr(1));
            // The blank keeps the equal sign in the file when it is written again.
            if (value.empty()) value = " ";
        }
        sections_.back().keywords.push_back({std::string(name), std::string(value)});
        return {};
    }

    std::string_view rest_;
    Sections sections_;
};

}  // namespace

Result<Sections, Failure> PARSE_PROFILE_TEXT(std::string_view text) {
    return Parser(text).parse();
}

std::string FORMAT_PROFILE_TEXT(const Sections& sections) {
    std::string text;
    for (const PROT_SECTION& section : sections) {
        text += concat('[', section.name, ']', crlf, crlf);
        for (const auto& [name, value] : section.keywords)
            text += concat("   ", name, value.empty() ? "" : " = ", value, crlf);
        text += crlf;
    }
    return text + ctrl_z;
}

bool can_be_read_back(std::string_view section, std::string_view keyword, std::string_view value) {
    const PROT_SECTION written{std::string(section), {{std::string(keyword), std::string(value)}}};
    const auto read = PARSE_PROFILE_TEXT(FORMAT_PROFILE_TEXT({written}));
    if (!read || keyword.empty() || read->front().name != section) return false;
    const PROT_KEYWORD& first = read->front().keywords.front();
    return first.name == keyword && trim_left(first.value) == trim_left(value);
}

}  // namespace tellurin::netini
