#include "response/keyword_errors.h"

#include "groups/keywords.h"
#include "response/reporter.h"

namespace tellurin {
namespace {

bool is_warning(Msg message) {
    return message == Msg::ValueOverridden || message == Msg::PvcCannotMove || message == Msg::CountryIgnored ||
           message == Msg::ServerNameIgnored;
}

}  // namespace

std::string group_as_named(std::string_view keyword, std::string_view name) {
    return name.empty() ? std::string(keyword) : concat(keyword, ' ', name);
}

std::string line_in_words(unsigned line, std::string_view file) {
    return line == 0 ? "" : concat(" (line ", line, " of ", file, ')');
}

Inserts keyword_inserts(std::string_view keyword, std::string_view name, std::string_view subkeyword,
                        std::string_view extra, std::string_view line) {
    const bool is_outside_groups = keyword.empty() && !subkeyword.empty();
    // The first insert is for a file's name, in the messages that are also reported about files.
    std::vector<std::string> texts{
        "", std::string(keyword), std::string(name), std::string(subkeyword), std::string(extra), std::string(line)};
    const std::string group = is_outside_groups ? "the response file" : group_as_named(keyword, name);
    if (!group.empty()) texts.push_back(group);
    return Inserts(std::move(texts));
}

void KeywordErrors::REPORT_KEYWORD_ERROR(Msg message, const KeywordPlace& place, std::string_view extra) {
    raise(is_warning(message) ? StepResult::Warning : StepResult::Error);
    if (message == Msg::SystemError || message == Msg::ModemFileNotRead) {
        REPORT_MESSAGE(message, {extra});
    } else {
        REPORT_MESSAGE(message, keyword_inserts(keyword_name(place.group), place.name, place.subkeyword, extra,
                                                line_in_words(place.line, place.file)));
    }
}

}  // namespace tellurin
