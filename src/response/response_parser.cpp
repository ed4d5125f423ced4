#include "response/response_parser.h"

#include <algorithm>

#include "base/text.h"
#include "groups/conversion.h"
#include "response/reporter.h"
#include "response/response_reader.h"

namespace tellurin {
namespace {

bool is_valid_setting(KeywordId id, int64_t number) {
    if (id == KeywordId::UpdateType) return number >= 0 && number <= 6;
    if (id == KeywordId::WorkstationType) return number >= 1 && number <= 3;
    return number == 0 || number == 1;
}

std::optional<uint16_t> setting_number(KeywordId id, std::string_view value) {
    const bool is_yes = equals_ignoring_case(value, "Y");
    const bool is_no = equals_ignoring_case(value, "N");
    const int64_t number = is_yes ? 1 : leading_decimal(value);
    if (number == 0 && !is_no && !value.starts_with('0')) return std::nullopt;
    if (!is_valid_setting(id, number)) return std::nullopt;
    return static_cast<uint16_t>(number);
}

bool every_group(std::string_view) {
    return true;
}

/// A nested group stands for its lines, with a blank between each two.
std::string joined(GroupCursor lines) {
    std::string text;
    for (const SourceLine& line : lines) {
        if (!text.empty()) text += ' ';
        text += line.name;
        if (line.kind != EntryKind::NameOnly) text += concat(line.kind == EntryKind::Malformed ? ' ' : '=', line.value);
    }
    return text;
}

class Parser {
public:
    explicit Parser(const ParseOptions& options)
        : reader_(
              {.refused_drives = options.refused_drives, .passes_over = options.settings_only ? every_group : nullptr}),
          recording_(options.recording),
          settings_only_(options.settings_only) {}

    ResponseReader& reader() { return reader_; }
    ParseResult parse(RecordPool& pool);

private:
    void parse_entry(const ResponseEntry& entry);
    void parse_line(KeywordId id, const ResponseEntry& entry);
    void parse_setting(KeywordId id, const ResponseEntry& entry);
    void parse_group(KeywordId id, const ResponseEntry& entry);
    void parse_item(RESPONSE_SECTION& section, std::string_view keyword, const ResponseEntry& item);
    std::optional<SubkeywordMatch> find_subkeyword(KeywordId group, std::string_view keyword, const SourceLine& item);

    void raise(ParseResult result) {
        result_ = std::max(result_, result);
        group_result_ = std::max(group_result_, result);
    }
    void report(Msg message, const ResponseEntry& entry, ParseResult result);

    ResponseReader reader_;
    bool recording_;
    bool settings_only_;
    RecordPool records_;
    ParseResult result_ = ParseResult::Clean;
    ParseResult group_result_ = ParseResult::Clean;  ///< of the group being parsed
};

ParseResult Parser::parse(RecordPool& pool) {
    while (const auto entry = reader_.RSP_NEXT_KEYWORD()) parse_entry(*entry);
    if (reader_.failed()) return ParseResult::Stopped;
    records_.put_profile_groups_first();
    pool = std::move(records_);
    return result_;
}

void Parser::parse_entry(const ResponseEntry& entry) {
    if (entry.kind == EntryKind::Comment) return;
    if (entry.kind == EntryKind::Malformed) return raise(ParseResult::Malformed);
    const KeywordId id = LOOKUP_KEYWORD(entry.name);
    if (is_group(id)) {
        if (!settings_only_) parse_group(id, entry);
        return;
    }
    if (is_number_setting(id) || is_text_setting(id)) return parse_setting(id, entry);
    parse_line(id, entry);
}

void Parser::parse_line(KeywordId id, const ResponseEntry& entry) {
    if (entry.kind == EntryKind::Group) return report(Msg::LineAsGroup, entry, ParseResult::Malformed);
    const LineKind kind = id == KeywordId::Copy            ? LineKind::Copy
                          : id == KeywordId::ConfigSysLine ? LineKind::ConfigSysLine
                                                           : LineKind::UnknownKeyword;
    if (kind == LineKind::UnknownKeyword) report(Msg::UnknownKeyword, entry, ParseResult::UnknownKeywords);
    records_.lines.push_back({kind, entry.name, entry.value});
}

void Parser::parse_setting(KeywordId id, const ResponseEntry& entry) {
    if (entry.kind == EntryKind::Group) return report(Msg::SettingAsGroup, entry, ParseResult::Malformed);
    if (entry.value.empty() && !recording_) return;
    if (is_text_setting(id)) {
        records_.settings.texts[id] = entry.value;
    } else if (const auto number = setting_number(id, entry.value); number || recording_) {
        records_.settings.numbers[id] = number.value_or(0);
    } else {
        REPORT_MESSAGE(Msg::InvalidSetting, {entry.value, entry.name, entry.number, reader_.RSP_CURRENT_FILE()});
        return raise(ParseResult::InvalidSetting);
    }
    records_.settings.places[id] = {entry.number, reader_.RSP_CURRENT_FILE()};
}

void Parser::parse_group(KeywordId id, const ResponseEntry& entry) {
    if (entry.kind != EntryKind::Group) return report(Msg::GroupExpected, entry, ParseResult::Malformed);
    RESPONSE_SECTION section{id};
    section.line = entry.number;
    section.file = reader_.RSP_CURRENT_FILE();
    group_result_ = ParseResult::Clean;
    GroupCursor cursor = entry.items;
    while (const auto item = reader_.RSP_NEXT_SUBKEYWORD(cursor)) parse_item(section, entry.name, *item);

    if (section.name() == "" && !recording_) return report(Msg::EmptyName, entry, ParseResult::Clean);
    records_.sections.push_back(std::move(section));
}

void Parser::parse_item(RESPONSE_SECTION& section, std::string_view keyword, const ResponseEntry& item) {
    const auto is_named = [&item](std::string_view name) { return equals_ignoring_case(item.name, name); };
    if (item.kind == EntryKind::Malformed) return raise(ParseResult::Malformed);
    // An item left empty is only a fault in a group that already has one.
    if (item.kind == EntryKind::Value && item.value.empty() && !recording_ && !is_named("NAME")) {
        if (group_result_ != ParseResult::Clean) raise(ParseResult::Malformed);
        return;
    }
    if (is_named("DELETE")) {
        section.deleting = true;
        return;
    }

    const auto match = is_named("COPY") ? std::nullopt : find_subkeyword(section.group, keyword, item);
    if (!match && !is_named("COPY")) return;
    if (item.kind == EntryKind::NameOnly) {
        reader_.report_syntax_error(item);
        return raise(ParseResult::Malformed);
    }

    const std::string value = item.kind == EntryKind::Group ? joined(item.items) : item.value;
    if (match) {
        section.set(match->slot, value, match->indexes);
    } else {
        section.copy_source = value;
    }
}

std::optional<SubkeywordMatch> Parser::find_subkeyword(KeywordId group, std::string_view keyword,
                                                       const SourceLine& item) {
    auto match = LOOKUP_SUBKEYWORD(item.name, group);
    if (match && !match->refused_index) return match;

    const std::string file = reader_.RSP_CURRENT_FILE();
    if (match) REPORT_MESSAGE(Msg::IndexOutOfRange, {*match->refused_index, item.name, item.number, file});
    REPORT_MESSAGE(Msg::UnknownSubkeyword, {reader_.without_secret(item, item.name), keyword, item.number, file});
    raise(ParseResult::UnknownSubkeyword);
    return std::nullopt;
}

void Parser::report(Msg message, const ResponseEntry& entry, ParseResult result) {
    REPORT_MESSAGE(message, {entry.name, reader_.line_number(), reader_.RSP_CURRENT_FILE()});
    raise(result);
}

}  // namespace

ParseResult PARSE_RESPONSE_FILE(std::string_view file, RecordPool& pool, const ParseOptions& options) {
    pool = {};
    Parser parser(options);
    return parser.reader().RSP_OPEN(file) ? parser.parse(pool) : ParseResult::NotOpened;
}

ParseResult parse_response_text(std::string_view name, std::string text, RecordPool& pool,
                                const ParseOptions& options) {
    pool = {};
    Parser parser(options);
    parser.reader().open_text(name, std::move(text));
    return parser.parse(pool);
}

}  // namespace tellurin
