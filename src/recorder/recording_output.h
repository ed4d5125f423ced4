// The lines of a recorded response file. Whatever a configuration holds, they read back as what they seem to be.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/message_catalog.h"
#include "groups/response_records.h"
#include "messages/wib.h"

namespace tellurin {

/// A recording's result is the highest of its parts. A missing definition or value is a comment, and no warning.
enum class RecordResult : uint16_t { Done = 0, Warnings = 4, Failed = 16 };

/// Gathers the whole text, so that adding to it cannot fail.
class RecordingOutput {
public:
    /// The group's keyword, and the DELETE and COPY lines that the request has.
    void WRITE_GROUP_HEADER(const RESPONSE_SECTION& request);
    void end_group();

    /// An indented keyword or subkeyword. A comment takes the line's place when there is no value, or one that starts
    /// with a blank or would not read back as one value.
    void WRITE_VALUE_LINE(std::string_view name, std::optional<std::string_view> value);
    /// A nested group with a line for each name, or else that same comment.
    void write_list(std::string_view subkeyword, std::span<const std::string> names);
    /// A line of a model file, as the run would be given it.
    void write_passed_line(const RESPONSE_LINE& line);

    /// The text of a message, wrapped. A text that cannot be fetched is left out.
    void WRITE_MESSAGE_COMMENT(Msg message, const Inserts& inserts = {});
    /// The same between empty lines.
    void write_heading(Msg message, const Inserts& inserts = {});
    void write_empty_line() { write_line(""); }

    const std::string& text() const { return text_; }

private:
    void write_line(std::string_view line);
    void write_assignment(std::string_view indent, std::string_view name, std::string_view value);

    std::string text_;
};

}  // namespace tellurin
