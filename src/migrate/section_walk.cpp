/*
 * Walks through the lines of one old group and checks the numbers in them. A converter calls
 * SectionWalk::next until it gives nothing; lines that cannot be used become findings on the way,
 * and the converter passes those it does not know to report_unknown or report_dropped. A walk owns
 * only its cursor, while findings and reader are references that must outlive it.
 */
#include "migrate/section_walk.h"

#include "base/dbcs.h"
#include "base/text.h"
#include "groups/value_words.h"

namespace tellurin::migration {
namespace {

/// What a refusal of a number outside the rule's range adds to its message.
std::string range_in_words(const NumberRule& rule) {
    // The text brings its own space or semicolon because it is joined to a sentence. A highest
    // value of 31 gives " of 1 to 31".
    if (!rule.hexadecimal) return concat(" of 1 to ", rule.highest);
    return concat("; it takes a hexadecimal number from 01 to ", hex(static_cast<uint64_t>(rule.highest), 2));
}

/// What a refusal of a text that is no number adds to its message.
std::string what_it_takes(const NumberRule& rule) {
    if (rule.hexadecimal) return range_in_words(rule);
    return concat("; it takes ", numbers_in_words(1, rule.highest));
}

}  // namespace

std::optional<int> PARSE_BOUNDED_NUMBER(Findings& findings, std::string_view keyword, std::string_view subkeyword,
                                        std::string_view digits, const NumberRule& rule) {
    // An empty text gets past this test, since all_of holds for no characters; it is left to the
    // parse and the range test below.
    if (!std::all_of(digits.begin(), digits.end(), rule.hexadecimal ? is_hex_digit : is_digit)) {
        findings.fail(Msg::InvalidValue,
                      keyword_inserts(keyword, rule.name_if_malformed, subkeyword, what_it_takes(rule)));
        return std::nullopt;
    }
    const auto number = rule.hexadecimal ? parse_hex(digits) : parse_decimal(digits);
    // With a highest value of 255 and hexadecimal digits, "FF" gives 255 and is accepted, while
    // "100" gives 256 and "0" falls below the lowest. A parse without a result is reported as out
    // of range too, as its characters have already passed.
    if (number && *number >= 1 && *number <= rule.highest) return static_cast<int>(*number);
    const std::string_view name = rule.name_if_out_of_range;
    findings.fail(Msg::OutOfRange, {findings.place.file, keyword, name, subkeyword, range_in_words(rule), "",
                                    group_as_named(keyword, name)});
    return std::nullopt;
}

std::optional<SourceLine> SectionWalk::next(BareDelete bare_delete) {
    while (auto item = reader_.RSP_NEXT_SUBKEYWORD(items_)) {
        // Callers compare names with ==, so the case is settled here once for all of them.
        item->name = DBCS_STRUPR(item->name);
        switch (item->kind) {
        case EntryKind::Comment: break;
        case EntryKind::Malformed: findings_.raise(StepResult::Error); break;
        case EntryKind::Group: findings_.fail(Msg::NestedGroup, {item->number, findings_.place.file}); break;
        case EntryKind::NameOnly:
            // Where a bare DELETE is refused, it is reported as a syntax error like any other name
            // without a value.
            if (item->name == "DELETE" && bare_delete == BareDelete::Allowed) return *item;
            reader_.report_syntax_error(*item);
            findings_.raise(StepResult::Error);
            break;
        case EntryKind::Value:
            // Other empty values are skipped silently. An empty NAME is handed out, so a caller
            // must be ready for a line without a value.
            if (!item->value.empty() || item->name == "NAME") return *item;
            break;
        }
    }
    return std::nullopt;
}

bool SectionWalk::has_name(std::string_view name) const {
    // The search moves a copy of the cursor, so the next call of next() goes on where the walk
    // stood.
    GroupCursor rest = items_;
    while (const auto item = reader_.RSP_NEXT_SUBKEYWORD(rest, /*quiet=*/true)) {
        const bool is_name = item->kind == EntryKind::Value && equals_ignoring_case(item->name, "NAME");
        if (is_name && equals_ignoring_case(item->value, name)) return true;
    }
    return false;
}

void SectionWalk::report_unknown(const SourceLine& line, StepResult severity) const {
    findings_.report(severity, Msg::UnknownSubkeyword,
                     {reader_.without_secret(line, line.name), keyword_, line.number, findings_.place.file});
}

void SectionWalk::report_dropped(const SourceLine& line) const {
    findings_.warn(Msg::OldSubkeywordDropped, {line.name, keyword_, line.number, findings_.place.file});
}

}  // namespace tellurin::migration
