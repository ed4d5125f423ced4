#include "groups/idlc_dlc.h"

#include "recorder/record_recorder.h"

namespace tellurin {

RecordResult RECORD_IDLC_DLC(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return record_group(recording, request, idlc_dlc::group);
}

}  // namespace tellurin
