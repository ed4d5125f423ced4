#include "groups/sdlc_dlc.h"

#include "base/text.h"
#include "groups/value_classes.h"
#include "recorder/record_recorder.h"

namespace tellurin {
namespace {

/// A model names an adapter by a number of at most three characters, its sign and leading zeros among them.
bool names_an_adapter(std::string_view name) {
    constexpr size_t longest = 3;
    const std::string_view number = trim_right(name, " ");
    return number.size() <= longest && IS_NUMERIC_STRING(number);
}

}  // namespace

RecordResult RECORD_SDLC_DLC(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    if (!asks_for_all(request) && !names_an_adapter(*request.name())) {
        record_absence(recording.output, request);
        return RecordResult::Done;
    }
    return record_group(recording, request, sdlc_dlc::group);
}

}  // namespace tellurin
