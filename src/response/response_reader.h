// Splits a response file, with the files it includes, into entries. It knows no keyword but INCLUDE.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/file.h"
#include "response/response_syntax.h"

namespace tellurin {

/// The lines of a group that are still to be walked. A copy walks them again.
using GroupCursor = std::span<const SourceLine>;

/// A keyword or a subkeyword. Its lines stay valid until the reader's next `RSP_NEXT_KEYWORD`.
struct ResponseEntry : SourceLine {
    GroupCursor items;  ///< of a group, without its closing line
};

struct ReaderOptions {
    bool report_syntax_errors = true;
    bool keep_comments = false;  ///< inside groups; at the top level they are always delivered
    /// The letters of the drives that INCLUDE may not name, because nobody could be asked for their medium.
    std::string refused_drives = {};
    /// Which groups are passed over, their lines unread and not delivered, for a caller that wants only the lines of
    /// the top level and of a few groups.
    bool (*passes_over)(std::string_view group_name) = nullptr;
};

class ResponseReader {
public:
    explicit ResponseReader(ReaderOptions options = {}) : options_(std::move(options)) {}

    /// Looks for the file by its name, then along DPATH and PATH. False, after a message, when it cannot be read.
    [[nodiscard]] bool RSP_OPEN(std::string_view name);
    /// Reads text that is at hand as though it were the file `name`.
    void open_text(std::string_view name, std::string text);
    void RSP_CLOSE();

    /// Nothing at the end of the first file, or when an included file cannot be read: see `failed`.
    std::optional<ResponseEntry> RSP_NEXT_KEYWORD();
    /// Nothing at the end of the group. Within a nested group `quiet` keeps malformed lines from being reported.
    std::optional<ResponseEntry> RSP_NEXT_SUBKEYWORD(GroupCursor& cursor, bool quiet = false) const;

    /// Whether reading ended on an error, which has been reported.
    bool failed() const { return failed_; }

    /// The file being read, as messages name it.
    std::string RSP_CURRENT_FILE() const;
    /// The last line read from it: after a group, the closing line.
    unsigned line_number() const;

    /// Reports a line of the current entry as malformed.
    void report_syntax_error(const SourceLine& line) const;
    /// What a message may quote from such a line: `quotation`, or only the keyword when it could hold a password.
    std::string_view without_secret(const SourceLine& line, std::string_view quotation) const;

private:
    struct INCLUDE_FRAME {
        std::string name;
        std::optional<host::FileIdentity> identity;
        std::string text;
        size_t position = 0;
        unsigned line_number = 0;
    };

    /// `included_at` says where an INCLUDE names the file, for the message when it cannot be read.
    bool push_file(std::string_view name, std::string_view included_at = {});
    void push_text(std::string_view name, std::optional<host::FileIdentity> identity, std::string text);
    std::optional<SourceLine> read_line(StarLines stars, bool passing_over = false);
    bool collect_group(bool passing_over);
    ResponseEntry finish_entry(SourceLine line);
    bool refuses_include(std::string_view name) const;

    ReaderOptions options_;
    std::vector<INCLUDE_FRAME> frames_;
    std::vector<SourceLine> group_;
    bool group_has_secret_ = false;
    bool failed_ = false;
};

}  // namespace tellurin
