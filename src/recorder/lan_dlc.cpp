#include "groups/lan_dlc.h"

#include "base/text.h"
#include "recorder/record_recorder.h"

namespace tellurin {

RecordResult RECORD_LAN_DLC(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    const auto item = recording.config.read<LAN_DLC_ITEM>();
    if (!item) return REPORT_GROUP_READ_RESULT(item.error(), Msg::LanItemMissing, request);

    bool found = false;
    for (size_t number = 0; number < std::size(item->adapters); ++number) {
        const lan_dlc::Adapter adapter{static_cast<uint8_t>(number), item->adapters[number]};
        if (!adapter.entry.is_configured() || !(asks_for_all(request) || request.name() == concat(number))) continue;
        record_definition(recording.output, request, lan_dlc::fields, adapter);
        found = true;
    }
    if (!found) record_absence(recording.output, request);
    return RecordResult::Done;
}

}  // namespace tellurin
