/*
 * Records the one workstation definition, whose values are spread over several items of the
 * configuration. Everything is read before record_definition is called, so a failed read leaves no
 * part of the group in the output.
 */
#include "groups/workstation.h"

#include "formats/acdi_items.h"
#include "recorder/record_recorder.h"

namespace tellurin {

RecordResult RECORD_WORKSTATION(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    const CfgFile& config = recording.config;
    const auto item = config.read<WORKSTATION_ITEM>();
    if (!item) return REPORT_GROUP_READ_RESULT(item.error(), Msg::WorkstationItemMissing, request);
    const auto services = config.read<SERVICE_LOAD_ITEM>();
    if (!services) return REPORT_GROUP_READ_RESULT(services.error(), Msg::ServiceLoadItemMissing, request);
    const auto header = config.read_header();
    if (!header) return REPORT_GROUP_READ_RESULT(header.error(), Msg::NoSuchEntry, request);
    const auto marker = config.read<ACDI_PORT_ITEM>(ACDI_PORT_ITEM::api_marker_name);
    // A missing marker is an answer and not an error: it makes the setting built from it false.
    // Other errors are reported at USE_ACDI_API, and as they are never of the missing kind,
    // NoSuchEntry is not shown.
    if (!marker && !marker.error().is_missing()) {
        return REPORT_GROUP_READ_RESULT(marker.error(), Msg::NoSuchEntry, request, "USE_ACDI_API");
    }

    const workstation::Settings settings{*item, *services, static_cast<bool>(marker), header->workstation_features};
    record_definition(recording.output, request, workstation::fields, settings);
    return RecordResult::Done;
}

}  // namespace tellurin
