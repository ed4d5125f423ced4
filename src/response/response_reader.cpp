#include "response/response_reader.h"

#include <algorithm>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/text.h"
#include "host/environment.h"
#include "host/files.h"
#include "response/reporter.h"
#include "response/response_syntax.h"

namespace tellurin {
namespace {

constexpr std::string_view include_keyword = "INCLUDE";
constexpr std::string_view secret_keyword = "PASSWORD";
constexpr std::string_view work_directory = R"(:\VNT\INSTALL\TLRI)";

bool is_file(std::string_view path) {
    const auto info = host::file_info(path);
    return info && !info->is_directory;
}

std::optional<std::string> find_response_file(std::string_view name) {
    if (is_file(name)) return std::string(name);
    if (name.starts_with('\\') || drive_of(name)) return std::nullopt;
    for (const auto variable : {"DPATH", "PATH"}) {
        if (auto path = host::search_path(host::variable(variable).value_or(""), name)) return *path;
    }
    return std::nullopt;
}

/// How a line inside a group changes the depth of nesting.
int depth_change(const SourceLine& line) {
    if (line.name == ")") return -1;
    return line.kind == EntryKind::Group || line.name == "(" ? 1 : 0;
}

/// The number of lines before the one that closes their level, or of all when none does.
size_t lines_before_close(GroupCursor lines) {
    ptrdiff_t depth = 0;
    const auto close = std::find_if(lines.begin(), lines.end(),
                                    [&depth](const SourceLine& line) { return (depth += depth_change(line)) < 0; });
    return static_cast<size_t>(close - lines.begin());
}

}  // namespace

bool ResponseReader::RSP_OPEN(std::string_view name) {
    RSP_CLOSE();
    return push_file(name);
}

void ResponseReader::open_text(std::string_view name, std::string text) {
    RSP_CLOSE();
    push_text(name, std::nullopt, std::move(text));
}

void ResponseReader::RSP_CLOSE() {
    frames_.clear();
    group_.clear();
    failed_ = false;
}

std::string ResponseReader::RSP_CURRENT_FILE() const {
    if (frames_.empty()) return {};
    const std::string_view name = frames_.back().name;
    // The work directory is gone by the time anyone reads the log.
    const bool is_scratch = drive_of(name) && starts_with_ignoring_case(name.substr(1), work_directory);
    return std::string(is_scratch ? file_name_of(name) : name);
}

unsigned ResponseReader::line_number() const {
    return frames_.empty() ? 0 : frames_.back().line_number;
}

std::optional<ResponseEntry> ResponseReader::RSP_NEXT_KEYWORD() {
    while (!frames_.empty() && !failed_) {
        auto line = read_line(StarLines::Comment);
        if (!line) {
            if (frames_.size() == 1) break;
            frames_.pop_back();
            continue;
        }
        ResponseEntry entry = finish_entry(std::move(*line));
        if (entry.kind == EntryKind::Malformed || !equals_ignoring_case(entry.name, include_keyword)) return entry;

        const std::string name = extension_of(entry.value).empty() ? entry.value + ".RSP" : entry.value;
        if (refuses_include(name)) {
            entry.kind = EntryKind::Malformed;
            return entry;
        }
        failed_ = !push_file(name, concat(" (the INCLUDE in line ", entry.number, " of ", RSP_CURRENT_FILE(), ')'));
    }
    return std::nullopt;
}

std::optional<ResponseEntry> ResponseReader::RSP_NEXT_SUBKEYWORD(GroupCursor& cursor, bool quiet) const {
    if (cursor.empty()) return std::nullopt;
    ResponseEntry entry{cursor.front(), {}};
    cursor = cursor.subspan(1);
    if (entry.kind == EntryKind::Group) {
        entry.items = cursor.first(lines_before_close(cursor));
        cursor = cursor.subspan(std::min(entry.items.size() + 1, cursor.size()));
    }
    if (entry.kind == EntryKind::Malformed && !quiet) report_syntax_error(entry);
    return entry;
}

void ResponseReader::report_syntax_error(const SourceLine& line) const {
    if (!options_.report_syntax_errors) return;
    REPORT_MESSAGE(Msg::SyntaxError, {line.number, RSP_CURRENT_FILE(), without_secret(line, trim(line.text))});
}

std::string_view ResponseReader::without_secret(const SourceLine& line, std::string_view quotation) const {
    const std::string_view name = line.name;
    const size_t keyword = to_upper(name).find(secret_keyword);
    if (keyword != npos) return name.substr(0, keyword + secret_keyword.size());
    if (!group_has_secret_) return quotation;
    // A word by itself may be the password on a line of its own.
    return line.kind == EntryKind::NameOnly ? "" : name;
}

bool ResponseReader::push_file(std::string_view name, std::string_view included_at) {
    const auto path = find_response_file(name);
    const auto file = path ? host::File::open(*path) : host::Error::FileNotFound;
    const auto info = file ? file->info() : file.error();
    if (!info) {
        REPORT_MESSAGE(Msg::ResponseFileNotFound, {name, included_at});
        return false;
    }
    const auto is_same = [&info](const INCLUDE_FRAME& frame) { return frame.identity == info->identity; };
    if (std::any_of(frames_.begin(), frames_.end(), is_same)) return true;

    auto text = file->read_all();
    if (!text) {
        REPORT_MESSAGE(Msg::FileNotRead, {*path, text.error()});
        return false;
    }
    push_text(*path, info->identity, std::move(*text));
    return true;
}

void ResponseReader::push_text(std::string_view name, std::optional<host::FileIdentity> identity, std::string text) {
    text.resize(std::min(text.size(), text.find(ctrl_z)));
    frames_.push_back({std::string(name), identity, std::move(text)});
}

std::optional<SourceLine> ResponseReader::read_line(StarLines stars, bool passing_over) {
    INCLUDE_FRAME& frame = frames_.back();
    std::string_view rest = std::string_view(frame.text).substr(frame.position);
    if (rest.empty()) return std::nullopt;
    const std::string_view text = take_line(rest);
    // A line without a parenthesis leaves the depth of nesting as it is.
    const bool is_unread =
        passing_over && std::none_of(text.begin(), text.end(), [](char c) { return c == '(' || c == ')'; });
    SourceLine line = is_unread ? SourceLine{} : classify_line(text, stars);
    frame.position = frame.text.size() - rest.size();
    line.number = ++frame.line_number;
    return line;
}

/// False at the end of the file.
bool ResponseReader::collect_group(bool passing_over) {
    group_.clear();
    ptrdiff_t depth = 0;
    while (auto line = read_line(depth == 0 ? StarLines::Comment : StarLines::Ordinary, passing_over)) {
        depth += depth_change(*line);
        if (depth < 0) return true;
        if (passing_over) continue;
        if (line->kind != EntryKind::Comment || options_.keep_comments) group_.push_back(std::move(*line));
    }
    return false;
}

ResponseEntry ResponseReader::finish_entry(SourceLine line) {
    ResponseEntry entry{std::move(line), {}};
    group_has_secret_ = entry.kind == EntryKind::Group && ends_with_ignoring_case(entry.name, secret_keyword);
    if (entry.kind == EntryKind::NameOnly || entry.kind == EntryKind::Malformed) {
        report_syntax_error(entry);
        entry.kind = EntryKind::Malformed;
    } else if (entry.kind == EntryKind::Group) {
        if (collect_group(options_.passes_over && options_.passes_over(entry.name))) {
            entry.items = group_;
        } else {
            if (options_.report_syntax_errors) {
                REPORT_MESSAGE(Msg::GroupNotClosed, {entry.name, entry.number, RSP_CURRENT_FILE()});
            }
            entry.kind = EntryKind::Malformed;
        }
    }
    return entry;
}

bool ResponseReader::refuses_include(std::string_view name) const {
    const auto drive = drive_of(name);
    if (!drive || options_.refused_drives.find(*drive) == npos) return false;
    if (options_.report_syntax_errors) REPORT_MESSAGE(Msg::RemovableDrive, {include_keyword, name});
    return true;
}

}  // namespace tellurin
