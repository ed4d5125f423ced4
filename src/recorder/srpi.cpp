/*
 * Records the two SRPI groups. Servers go through the common record_group, while the single base
 * record is read directly and written only if the configuration has at least one server.
 */
#include "groups/srpi.h"

#include "recorder/record_recorder.h"

namespace tellurin {

RecordResult RECORD_SRPI_SVRBASE(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    const auto servers = recording.config.count_records(RecordType::SrpiServer);
    if (!servers) return REPORT_GROUP_READ_RESULT(servers.error(), Msg::NoSuchEntry, request);
    // The base is not looked for without servers, so its absence is an error only beside them: no
    // server gives a comment, two servers without a base give `Failed`.
    if (*servers == 0) {
        record_absence(recording.output, request);
        return RecordResult::Done;
    }
    const auto base = recording.config.read_base<SRPI_BASE_RECORD>();
    if (!base) return REPORT_GROUP_READ_RESULT(base.error(), Msg::SrpiBaseMissing, request);
    record_definition(recording.output, request, srpi_base::fields, *base);
    return RecordResult::Done;
}

RecordResult RECORD_SRPI_SERVER(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return record_group(recording, request, srpi_server::group);
}

}  // namespace tellurin
