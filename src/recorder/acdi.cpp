#include "groups/acdi.h"

#include "recorder/record_recorder.h"

namespace tellurin {
namespace {

bool is_port(const ACDI_PORT_ITEM& item) {
    return item.name != ACDI_PORT_ITEM::api_marker_name;
}

/// Enough of the group to find its items by.
constexpr Field<ACDI_PORT_ITEM> name_row[] = {{"NAME", at<&ACDI_PORT_ITEM::name>, acdi::port_name}};
constexpr RecordGroup<ACDI_PORT_ITEM> ports{name_row, ACDI_PORT_ITEM::default_name, is_port};

RecordResult record_port(ProfileRecording& recording, const RESPONSE_SECTION& request, acdi::Port port) {
    RecordingOutput& output = recording.output;
    begin_definition(output, request, acdi::port_fields, port);
    record_values(output, request, acdi::port_fields, port, {.last = acdi::first_modem_slot - 1});
    if (port.has_modem()) {
        const auto modem = recording.config.read<ACDI_MODEM_ITEM>(port.item.name);
        if (!modem) return REPORT_GROUP_READ_RESULT(modem.error(), Msg::ListedRecordMissing, request);
        port.modem = *modem;
        record_values(output, request, acdi::port_fields, port, {.first = acdi::first_modem_slot});
    } else if (request.slots.lower_bound(acdi::first_modem_slot) != request.slots.end()) {
        output.WRITE_MESSAGE_COMMENT(Msg::NoModemComment);
    }
    output.end_group();
    return RecordResult::Done;
}

/// One of the groups that live in the workstation item, or the comment that it is not in use.
RecordResult record_settings(ProfileRecording& recording, const RESPONSE_SECTION& request,
                             const std::function<bool(const WORKSTATION_ITEM&)>& is_in_use) {
    const auto item = recording.config.read<WORKSTATION_ITEM>();
    if (!item) return REPORT_GROUP_READ_RESULT(item.error(), Msg::WorkstationItemMissing, request);
    if (is_in_use(*item)) {
        record_definition(recording.output, request, acdi::workstation_fields, *item);
    } else {
        record_absence(recording.output, request);
    }
    return RecordResult::Done;
}

}  // namespace

RecordResult RECORD_ACDI_PORT(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    const auto workstation = recording.config.read<WORKSTATION_ITEM>();
    if (!workstation) return REPORT_GROUP_READ_RESULT(workstation.error(), Msg::WorkstationItemMissing, request);
    return for_each_record(recording, request, ports, [&](const ACDI_PORT_ITEM& item) {
        return record_port(recording, request, {item, {}, special_characters_of(*workstation)});
    });
}

RecordResult RECORD_ACDI_REDIRECT(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return record_settings(recording, request, [](auto& item) { return !item.netbios_name.view().starts_with(' '); });
}

RecordResult RECORD_ACDI_SPECIAL_CHARACTERS(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    auto names = recording.config.list_entries(ACDI_PORT_ITEM::type);
    if (!names) return REPORT_GROUP_READ_RESULT(names.error(), Msg::NoSuchEntry, request);
    std::erase(*names, ACDI_PORT_ITEM::api_marker_name.view());
    return record_settings(recording, request, [&](auto&) { return !names->empty(); });
}

}  // namespace tellurin
