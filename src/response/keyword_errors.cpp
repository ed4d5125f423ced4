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

void KeywordErrors::REPORT_KEYWORD_ERROR(Msg message, const KeywordPlace& place, std::string_view extra) {
    raise(is_warning(message) ? StepResult::Warning : StepResult::Error);
    if (message == Msg::SystemError || message == Msg::ModemFileNotRead) {
        REPORT_MESSAGE(message, {extra});
    } else {
        // The first insert is for a file's name, in the messages that are also reported about files.
        const std::string line = place.line == 0 ? "" : concat(" (line ", place.line, " of ", place.file, ')');
        REPORT_MESSAGE(message, {"", keyword_name(place.group), place.name, place.subkeyword, extra, line});
    }
}

}  // namespace tellurin
