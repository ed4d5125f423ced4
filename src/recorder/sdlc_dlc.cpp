#include "groups/sdlc_dlc.h"

#include "recorder/record_recorder.h"

namespace tellurin {

RecordResult RECORD_SDLC_DLC(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return record_group(recording, request, sdlc_dlc::group);
}

}  // namespace tellurin
