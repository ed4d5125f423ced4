#include "node/update_record.h"

#include <algorithm>

#include "base/entry.h"
#include "base/text.h"
#include "cfgutil/conversions.h"
#include "formats/kernel_status.h"
#include "host/files.h"
#include "host/shared_segment.h"
#include "node/running_node.h"
#include "probe/probe.h"

namespace tellurin::node {
namespace {

template <class Verb, class Field>
std::string ascii_name(const void* verb, Field Verb::*name) {
    return std::string(field_text(static_cast<const Verb*>(verb)->*name));
}

template <class Verb, class Field>
std::string ebcdic_name(const void* verb, Field Verb::*name) {
    return std::string(field_text(in_ascii(static_cast<const Verb*>(verb)->*name)));
}

template <class Verb, class Field>
std::string service_name(const void* verb, Field Verb::*name) {
    const Field& stored = static_cast<const Verb*>(verb)->*name;
    const uint8_t first = bytes_of(stored)[0];
    if (first > highest_service_byte) return ebcdic_name(verb, name);
    return concat("X'", hex(first, 2), "',", field_text(in_ascii(stored).view().substr(1)));
}

/// Nothing for a verb that the interface does not take while the node runs.
std::optional<std::string> name_in(Interface interface, const void* verb) {
    const Opcode opcode = static_cast<const VerbStatus*>(verb)->opcode;
    if ((opcode == Opcode::SideInfo) != (interface == Interface::Cpic)) return std::nullopt;
    switch (opcode) {
    case Opcode::SideInfo: return ascii_name(verb, &SIDE_INFO_VERB::sym_dest_name);
    case Opcode::LuLuPassword: return ascii_name(verb, &LU_LU_PASSWORD_VERB::lu_alias);
    case Opcode::Lua: return ascii_name(verb, &LUA_VERB::lu_name);
    case Opcode::LocalLu: return ebcdic_name(verb, &LOCAL_LU_VERB::lu_name);
    case Opcode::LogicalLink: return ebcdic_name(verb, &LOGICAL_LINK_VERB::link_name);
    case Opcode::PartnerLu: return ebcdic_name(verb, &PARTNER_LU_VERB::fq_partner_lu_name);
    case Opcode::PartnerLuLocation: return ebcdic_name(verb, &PARTNER_LU_LOCATION_VERB::partner_lu_name);
    case Opcode::Cos: return ebcdic_name(verb, &COS_VERB::cos_name);
    case Opcode::Mode: return ebcdic_name(verb, &MODE_VERB::mode_name);
    case Opcode::GatewayHost: return ebcdic_name(verb, &GATEWAY_HOST_VERB::host_link_name);
    case Opcode::GatewayWorkstation: return ebcdic_name(verb, &GATEWAY_WORKSTATION_VERB::workstation_name);
    case Opcode::UserPassword: return ebcdic_name(verb, &USER_PASSWORD_VERB::user_id);
    case Opcode::Tp: return service_name(verb, &TP_VERB::tp_name);
    case Opcode::Verb100: return service_name(verb, &VERB_100::name);
    case Opcode::Verb103: return service_name(verb, &VERB_103::name);
    case Opcode::Verb105: return service_name(verb, &VERB_105::name);
    default: return std::nullopt;
    }
}

uint16_t carry_out(Interface interface, void* verb, VerbStatus& status) {
    if (!active_configuration()) return not_running;
    const std::optional<std::string> name = name_in(interface, verb);
    if (!name) return wrong_verb;

    const auto recorded = record(concat(interface == Interface::Appc ? "APPC " : "CPIC ", status.opcode, ' ', *name));
    status.secondary_code = host::code_of(recorded);
    return recorded ? 0 : not_recorded;
}

}  // namespace

std::optional<std::string> active_configuration() {
    const auto segment = host::SharedSegment::open(KERNEL_STATUS_SEGMENT::segment_name, sizeof(KERNEL_STATUS_SEGMENT));
    if (!segment) return std::nullopt;
    const auto& status = segment->as<KERNEL_STATUS_SEGMENT>();
    if (!(status.node_flags & KERNEL_STATUS_SEGMENT::NodeRunning)) return std::nullopt;
    return std::string(status.active_name());
}

host::Result<> record(std::string_view line) {
    std::string text(trim_right(line));
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < ' '; }, '?');
    TRY(host::make_directories(probe::log_directory));
    return host::append_to_log(update_log, concat(text, crlf));
}

void take_verb(Interface interface, void* verb) noexcept {
    if (!verb) return;
    VerbStatus& status = *static_cast<VerbStatus*>(verb);
    status.secondary_code = 0;
    status.primary_code = guarded_entry(not_recorded, [&] { return carry_out(interface, verb, status); });
}

}  // namespace tellurin::node
