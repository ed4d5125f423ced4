#include "groups/keyboards.h"

#include "recorder/record_recorder.h"

namespace tellurin {

RecordResult RECORD_KEYBOARD(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    RecordingOutput& output = recording.output;
    auto names = recording.config.list_entries(keyboards::item_type(request.group));
    if (!names) return REPORT_GROUP_READ_RESULT(names.error(), Msg::NoSuchEntry, request);
    if (names->empty()) {
        record_absence(output, {request.group});
        return RecordResult::Done;
    }
    if (!asks_for_all(request)) std::erase_if(*names, [&](auto& name) { return unpadded(name) != request.name(); });
    if (names->empty()) record_absence(output, request);

    // The keys themselves have no subkeywords, but a model may say in which file a replay finds them.
    const std::string_view source_cfg = request.value("SOURCE_CFG").value_or("");
    for (const std::string& name : *names) {
        output.WRITE_GROUP_HEADER(request);
        output.WRITE_VALUE_LINE("NAME", name);
        if (!source_cfg.empty()) output.WRITE_VALUE_LINE("SOURCE_CFG", source_cfg);
        output.end_group();
    }
    return RecordResult::Done;
}

}  // namespace tellurin
