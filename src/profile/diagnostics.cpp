/*
 * Reports failures of profile and record services and writes their requests to the system trace. A
 * host failure becomes an error record, sent under the component name found in the kernel status
 * segment; a full disk met under another code becomes a log message, and other failures pass in
 * silence. Function codes are turned into two-letter ids that error records and trace lines share.
 * Nothing here returns a result, so a caller can't tell whether a report went out.
 */
#include "profile/diagnostics.h"

#include "base/text.h"
#include "formats/kernel_status.h"
#include "host/shared_segment.h"
#include "host/system_trace.h"
#include "probe/probe.h"
#include "probe/service.h"
#include "profile/requests.h"

namespace tellurin::profile {
namespace {

constexpr uint16_t system_call_failure = 0x2200;

constexpr uint8_t major_code = 240;
// Indexed by Moment, so the value for entry comes first; reordering that enum would swap the codes
// here and in the record table.
constexpr uint16_t profile_minor_codes[] = {1, 2};
constexpr uint16_t record_minor_codes[] = {254, 255};
constexpr size_t traced_name_length = 64;

// By function code; the first stands for the dispatcher itself.
constexpr std::string_view profile_functions[] = {"MN", "OP", "RD", "WT", "DL", "LI", "CL", "HD", "HD", "LK", "UL"};
constexpr std::string_view record_functions[] = {"MN", "IN", "RD", "WT", "DL", "LI", "RS"};

// A code past the end of the table falls back to the first id: record function 6 gives "RS", 7
// gives "MN".
std::string_view id_of(std::span<const std::string_view> ids, uint8_t function) {
    return ids[function < ids.size() ? function : 0];
}

// Sent as raw bytes through bytes_of, so the order and width of these fields are the format of the
// record's data.
struct ErrorData {
    Le32 system_code;
    Text<2> function;
    Reserved<2> reserved;
};

// Gives up quietly if the segment can't be opened. A blank error_log_name holds back the records
// of profile services but not those of record services.
void send_error_record(KernelComponent component, const Failure& failure, std::string_view function) {
    const auto segment = host::SharedSegment::open(KERNEL_STATUS_SEGMENT::segment_name, sizeof(KERNEL_STATUS_SEGMENT));
    if (!segment) return;
    const auto& kernel = segment->as<KERNEL_STATUS_SEGMENT>();
    if (component == KernelComponent::ProfileServices && kernel.error_log_name.is_blank()) return;

    const auto name = kernel.name_of(component);
    const ErrorData data{failure.system_code(), Text<2>::padded(function)};
    service::OVKSVSI({name.trimmed(), system_call_failure, to_number(failure.place), bytes_of(data)});
}

// The log message is reached only when the code is not SystemFailure; with that code a full disk
// goes into the error record instead.
void report(const Failure& failure, std::string_view function) {
    if (failure.code == ProfileCode::SystemFailure) {
        send_error_record(KernelComponent::ProfileServices, failure, function);
    } else if (failure.cause == host::Error::DiskFull) {
        probe::log_message({}, message_id(Ovk::ProfileDiskFull));
    }
}

// The cast matters where char is signed: byte 0x81 would be negative there and turn into a dot,
// while now just 0x00 to 0x1F do.
std::string printable(std::string_view name) {
    std::string text(name);
    for (char& c : text) c = static_cast<uint8_t>(c) < ' ' ? '.' : c;
    return text;
}

}  // namespace

void REPORT_SERVICE_ERROR(const Failure& failure, uint8_t function) {
    report(failure, id_of(profile_functions, function));
}

// A system failure met by record services themselves is recorded under their component. Otherwise
// the profile failure kept as the cause is reported under profile services, still with the id of
// the record function.
void RRSERR(const RecordFailure& failure, uint8_t function) {
    if (failure.code == RecordCode::SystemFailure) {
        send_error_record(KernelComponent::RecordServices, failure.cause, id_of(record_functions, function));
    } else {
        report(failure.cause, id_of(record_functions, function));
    }
}

void trace(const PROFILE_REQUEST& request, Moment moment) {
    if (!host::is_traced(major_code)) return;
    // Functions that are neither an open nor in this range get length 0, so the name given to a
    // lock request, for one, does not show in the trace.
    const bool names_entry = request.function >= PROFILE_READ && request.function <= PROFILE_LIST;
    const size_t name_length = request.function == PROFILE_OPEN ? traced_name_length
                               : names_entry                    ? EntryName::size()
                                                                : 0;
    // Before an open the handle holds nothing yet.
    const bool has_handle = request.handle && (request.function != PROFILE_OPEN || moment == Moment::Exit);
    host::write_trace(major_code, profile_minor_codes[to_number(moment)],
                      concat(id_of(profile_functions, request.function), " type ", request.type, " instance ",
                             request.instance, " length ", request.length, " flags ", hex(request.flags, 4), " handle ",
                             has_handle ? *request.handle : 0, " code ", request.return_code->code, " name ",
                             printable(request.name ? bounded_text(request.name, name_length) : "")));
}

void trace(const RECORD_REQUEST& request, Moment moment) {
    if (!host::is_traced(major_code)) return;
    host::write_trace(
        major_code, record_minor_codes[to_number(moment)],
        concat(id_of(record_functions, request.function), " type ", request.type, " options ", hex(request.options, 2),
               " handle ", request.handle, " code ", request.return_code->code, " name ",
               printable(request.set_name ? bounded_text(request.set_name, EntryName::size()) : "")));
}

}  // namespace tellurin::profile
