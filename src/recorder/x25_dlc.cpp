#include "groups/x25_dlc.h"

#include "recorder/record_recorder.h"

namespace tellurin {

RecordResult RECORD_X25_DLC(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return record_group(recording, request, x25_dlc::group);
}

}  // namespace tellurin
