#include "groups/file_transfer.h"

#include "recorder/record_recorder.h"

namespace tellurin {

RecordResult RECORD_FILE_TRANSFER(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return record_group(recording, request, file_transfer::group(request.group));
}

}  // namespace tellurin
