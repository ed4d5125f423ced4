// Builds the text of the migrated file, an ordinary response file of the current level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "groups/keyword_id.h"
#include "migrate/findings.h"

namespace tellurin::migration {

/// A line of a generated group. It is left out when its value is empty, unless it is the NAME.
struct GroupLine {
    std::string name;
    std::string value;
};
using GroupLines = std::vector<GroupLine>;

enum class Deletion { No, Yes };

/// A line that would not be read back as that one line is refused, as an error of the line being converted.
class MigWriter {
public:
    explicit MigWriter(Findings& findings) : findings_(findings) {}

    /// A comment or a malformed line, just as the reader delivered it. A line of blanks, which the reader delivers as a
    /// comment, is left out.
    void copy(std::string_view line);

    void setting(KeywordId keyword, std::string_view value);
    void setting(std::string_view keyword, std::string_view value);

    void open(std::string_view keyword);
    void subkeyword(std::string_view name, std::string_view value);
    /// An indented line that is complete in itself; `name` is all of it that a message may show.
    void group_text(std::string_view line, std::string_view name);
    void close();

    /// A whole group. Its subkeywords must be those of the keyword table.
    void group(KeywordId keyword, const GroupLines& lines, Deletion deletion = Deletion::No);

    const std::string& text() const { return text_; }

private:
    void assignment(std::string_view indentation, std::string_view name, std::string_view value);
    void WRITE_MIG_LINE(std::string_view line, std::string_view name);
    void append(std::string_view line);
    void refuse(std::string_view name);

    Findings& findings_;
    std::string text_;
};

}  // namespace tellurin::migration
