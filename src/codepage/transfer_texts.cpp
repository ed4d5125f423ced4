#include "codepage/transfer_texts.h"

#include <algorithm>

#include "base/dbcs.h"
#include "base/fields.h"
#include "base/text.h"

namespace tellurin::codepage {
namespace {

constexpr uint16_t host_with_volumes = 2;
constexpr uint16_t host_with_code_pages = 3;

struct FT_HOST_OPTION {
    bool wanted;
    std::string text;
};

template <size_t N>
std::string_view field_text(const char (&field)[N]) {
    return trim_left(unpadded({field, N}));
}

void add_options(std::string& command, std::initializer_list<FT_HOST_OPTION> options, size_t capacity) {
    for (const auto& option : options) {
        if (option.wanted && command.size() + option.text.size() < capacity) command += option.text + ' ';
    }
}

void add_host_options(std::string& command, const FT_TRANSFER_REQUEST& request, size_t capacity) {
    const bool send = starts_with_ignoring_case(command, "SEND");
    const bool to_volume = send && request.host_type == host_with_volumes;
    const bool has_code_pages = request.host_type == host_with_code_pages;
    const bool names_pages = has_code_pages && request.ascii == 1;
    const auto pc_page = field_text(request.pc_code_page);
    const auto free_options = unpadded({request.free_options, sizeof request.free_options});

    add_options(command,
                {
                    {to_volume && !field_text(request.volume).empty(), concat("V(", field_text(request.volume), ')')},
                    {to_volume && !field_text(request.unit).empty(), concat("U(", field_text(request.unit), ')')},
                },
                capacity);
    command += options_opening;
    const size_t opened = command.size();
    add_options(command,
                {
                    {request.ascii == 1, "ASCII"},
                    {names_pages, concat("P(", pc_page, ')')},
                    {names_pages, concat("H(", field_text(request.host_code_page), ')')},
                    {names_pages, pc_page == "932" || pc_page == "942" ? "JISCII" : "CNSCII"},
                    {request.crlf == 1, "CRLF"},
                    {request.user == 1, "USER"},
                    {send && request.no_shifts == 1, "NOSO"},
                    {!send && request.shifts == 1, "SO"},
                    {!send && request.crlf == 1 && request.blank == 1, "BLANK"},
                    {to_volume && request.release == 1, "REL"},
                    {!send && has_code_pages && request.delete_after == 1, "DELETE"},
                    {has_code_pages && !free_options.empty(), concat(')', free_options)},
                },
                capacity);
    if (command.size() == opened) command.pop_back();
}

/// As much of the text as goes on one line: up to the last blank that fits, else cut where the line is full.
std::string_view first_line(std::string_view text, size_t room) {
    if (text.size() <= room) return text;
    const size_t blank = DBCS_STRRCHR(text.substr(0, room + 1), ' ');
    return blank != npos && blank != 0 ? text.substr(0, blank) : whole_characters(text, room);
}

}  // namespace

std::string with_host_options(std::string command, const FT_TRANSFER_REQUEST& request, size_t capacity) {
    const size_t given = command.size();
    if (!command.ends_with(' ')) command += ' ';
    const size_t separated = command.size();
    add_host_options(command, request, capacity);
    if (command.size() == separated) command.resize(given);

    for (size_t i = 0; i < command.size();) {
        const std::string_view character = character_at(command, i);
        if (character == double_byte_blank) command.replace(i, double_byte_blank.size(), "  ");
        i += character.size();
    }
    return command;
}

FT_REPLY interpret_reply(std::span<char> reply) {
    std::string_view text(reply.data(), reply.size());
    if (const size_t end = DBCS_STRCHR(text, '$'); end != npos) {
        reply[end] = ' ';
        text = text.substr(0, end);
    }
    FT_REPLY result{.length = static_cast<uint16_t>(text.size())};

    const std::string_view identifier = text.substr(0, DBCS_STRCHR(text, ' '));
    if (identifier != "TRANS003" && identifier != "TRANS124" && !identifier.starts_with("INW00")) return result;
    const size_t start = identifier.find_first_of("0123456789");
    const size_t digits = DBCS_STRSPN(identifier.substr(start), "0123456789");
    const int64_t number = parse_decimal(identifier.substr(start, digits)).value_or(-1);
    if (number < 0 || number > UINT16_MAX) return result;

    const std::string edited = padded_to(concat(number, identifier.substr(start + digits)), identifier.size() - start);
    std::copy(edited.begin(), edited.end(), &reply[start]);
    result.recognised = 1;
    result.number = static_cast<uint16_t>(number);
    return result;
}

WrappedText wrap_message(std::string_view text, size_t width, size_t indent, size_t capacity) {
    std::string lines;
    for (text = trim_right(text, " "); !text.empty();) {
        const size_t margin = lines.empty() ? 0 : std::min(indent, width);
        const std::string_view line = first_line(text, width - margin);
        if (line.empty() || lines.size() + width > capacity) return {lines, false};
        lines += std::string(margin, ' ') + padded_to(line, width - margin);
        text = trim_left(text.substr(line.size()), " ");
    }
    return {lines, true};
}

}  // namespace tellurin::codepage
