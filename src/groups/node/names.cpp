#include "groups/node/names.h"

#include "base/text.h"
#include "cfgutil/conversions.h"
#include "nodedef/text/lexer.h"

namespace tellurin::node {
namespace {

ValueResult<> fits(std::string_view text, ndf::Scan scan) {
    text = trim_right(text, " ");
    if (!text.empty() && !ndf::lexes_back(text, scan, DELIMITER_SET{})) return Msg::InvalidValue;
    return {};
}

}  // namespace

ValueResult<> fits_as_name(const ConvertedValue& value) {
    return fits(value.text, ndf::Scan::Name);
}

ValueResult<> fits_as_program_name(const ConvertedValue& value) {
    return fits(value.text, ndf::Scan::TextWithoutBlanks);
}

ValueResult<> fits_as_text(const ConvertedValue& value) {
    return fits(value.text, ndf::Scan::FreeText);
}

ValueResult<> fit_as_names(const Names& names) {
    for (const std::string_view name : names) TRY(fits(name, ndf::Scan::Name));
    return {};
}

ValueResult<> fit_parts_as_names(const ConvertedValue& value) {
    return fit_as_names(split(value.text, ','));
}

ValueResult<> parse_service_name(std::string_view text, ByteSpan field) {
    const std::string stored =
        padded_to(TRY(CONVERT_KEYWORD_VALUE(text, {ValueType::ServiceTpName})).text, field.size());
    std::copy(stored.begin(), stored.end(), field.begin());
    return {};
}

ValueText format_service_name(ByteView field) {
    constexpr size_t longest_tail = 3;
    const std::string_view tail = unpadded(text_of(field.subspan(1, longest_tail)));
    return concat("X'", hex_bytes(field.first(1)), '\'', tail.empty() ? "" : ",", tail);
}

ValueResult<Names> split_name(std::string_view text, std::initializer_list<size_t> widths) {
    Names parts;
    for (const size_t width : widths) {
        const bool is_last = parts.size() + 1 == widths.size();
        const std::string_view part = text.substr(0, is_last ? npos : text.find(','));
        if (part.size() > width) return Msg::WrongLength;
        parts.push_back(trim_right(part, " "));
        text.remove_prefix(std::min(part.size() + 1, text.size()));
    }
    return parts;
}

ValueResult<Names> SPLIT_NAME_LIST(std::string_view text, size_t width) {
    constexpr std::string_view separators = " ,";
    Names names;
    while (!(text = trim_left(text, separators)).empty()) {
        names.push_back(text.substr(0, text.find_first_of(separators)));
        if (names.back().size() > width) return Msg::WrongLength;
        text.remove_prefix(names.back().size());
    }
    if (names.empty()) return Msg::InvalidValue;
    if (names.size() > max_verb_entries) return Msg::TooManyNames;
    return names;
}

std::string key_of(std::initializer_list<std::string_view> fields) {
    std::string key;
    for (const std::string_view field : fields) key += upper_cased(unpadded(field)) + '\0';
    return key;
}

}  // namespace tellurin::node
