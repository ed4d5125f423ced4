/*
 * Gathers the migrated file in one string, each line ended by CR LF. Settings, subkeywords and
 * group texts are checked by WRITE_MIG_LINE(), while copied lines and the closing parenthesis go
 * straight to append(). A refused line is missing from the text and is reported at
 * findings_.place, which must therefore be up to date before each write.
 */
#include "migrate/mig_writer.h"

#include "base/text.h"
#include "groups/keywords.h"
#include "response/response_syntax.h"

namespace tellurin::migration {
namespace {

constexpr std::string_view group_indentation = "     ";

// Ctrl-Z is included because DOS-style text reading takes it as the end of the file.
bool breaks_line(char c) {
    return c == '\r' || c == '\n' || c == ctrl_z;
}

}  // namespace

void MigWriter::copy(std::string_view line) {
    if (!is_blank_line(line)) append(line);
}

void MigWriter::setting(KeywordId keyword, std::string_view value) {
    setting(keyword_name(keyword), value);
}

void MigWriter::setting(std::string_view keyword, std::string_view value) {
    assignment("", keyword, value);
}

void MigWriter::open(std::string_view keyword) {
    WRITE_MIG_LINE(concat(keyword, " = ("), keyword);
}

void MigWriter::subkeyword(std::string_view name, std::string_view value) {
    assignment(group_indentation, name, value);
}

void MigWriter::group_text(std::string_view line, std::string_view name) {
    WRITE_MIG_LINE(concat(group_indentation, line), name);
}

void MigWriter::close() {
    append(")");
}

void MigWriter::group(KeywordId keyword, const GroupLines& lines, Deletion deletion) {
    open(keyword_name(keyword));
    for (const GroupLine& line : lines) {
        const auto match = LOOKUP_SUBKEYWORD(line.name, keyword);
        // The names come from the program and not from the user, hence an internal error. The
        // remaining lines are still written.
        if (line.name != "COPY" && (!match || match->refused_index)) {
            findings_.fail(Msg::InternalError, {line.name});
        } else if (!line.value.empty() || line.name == "NAME") {
            subkeyword(line.name, line.value);
        }
    }
    if (deletion == Deletion::Yes) group_text("DELETE", "DELETE");
    close();
}

void MigWriter::assignment(std::string_view indentation, std::string_view name, std::string_view value) {
    // A lone parenthesis as a value would be read back as the start of a nested group.
    if (trim(value) == "(") return refuse(name);
    WRITE_MIG_LINE(concat(indentation, name, value.empty() ? " =" : " = ", value), name);
}

void MigWriter::WRITE_MIG_LINE(std::string_view line, std::string_view name) {
    // The length includes the indentation and the name, not just the value.
    if (line.size() > longest_response_line || std::any_of(line.begin(), line.end(), breaks_line)) return refuse(name);
    append(line);
}

void MigWriter::append(std::string_view line) {
    text_.append(line).append(crlf);
}

void MigWriter::refuse(std::string_view name) {
    findings_.fail(Msg::SyntaxError, {findings_.place.line, findings_.place.file, name});
}

}  // namespace tellurin::migration
