/*
 * Turns a failed read into one message and the result `Failed`, so that a recorder can return the
 * call itself. An absent entry gets the caller's own message; other errors are reported with their
 * system code and place.
 */
#include "recorder/record_recorder.h"

#include "base/text.h"
#include "response/keyword_errors.h"
#include "response/reporter.h"

namespace tellurin {

RecordResult REPORT_GROUP_READ_RESULT(const CfgError& error, Msg if_missing, const RESPONSE_SECTION& request,
                                      std::string_view subkeyword) {
    if (error.is_missing()) {
        REPORT_MESSAGE(if_missing, {keyword_name(request.group)});
    } else {
        const KeywordPlace place{request.group, request.name().value_or(""), subkeyword};
        KeywordErrors().REPORT_KEYWORD_ERROR(error.message, place, concat(error.system_code));
    }
    return RecordResult::Failed;
}

}  // namespace tellurin
