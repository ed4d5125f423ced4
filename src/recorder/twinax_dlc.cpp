/*
 * Leaves the whole work of finding and writing the definitions to record_group.
 */
#include "groups/twinax_dlc.h"

#include "recorder/record_recorder.h"

namespace tellurin {

RecordResult RECORD_TWINAX_DLC(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return record_group(recording, request, twinax_dlc::group);
}

}  // namespace tellurin
