#include "cfgutil/connections/connection_lists.h"

#include <algorithm>
#include <bit>

#include "cfgutil/conversions.h"

namespace tellurin::connections {
namespace {

/// The profile counts the choices of a setting from 1; anything beyond them is taken as the last.
uint16_t choice_from_zero(uint16_t stored, uint16_t choices = 2) {
    return stored >= 1 && stored <= choices ? stored - 1 : choices - 1;
}

template <size_t N>
void copy_words(Le16 (&words)[N], const X25_LINK_RECORD& record, size_t offset) {
    for (size_t i = 0; i < N; ++i) words[i] = load_padded<Le16>(bytes_of(record).subspan(offset + i * sizeof(Le16)));
}

std::optional<uint16_t> port_of_link(const SnaName& link_name, const CONTROL_INFO& control) {
    const auto* link =
        control.verbs<X25_LINK_ENTRY>().find([&](const X25_LINK_ENTRY& entry) { return entry.name == link_name; });
    if (!link) return std::nullopt;
    const auto* port = control.verbs<X25_PORT_ENTRY>().find(
        [&](const X25_PORT_ENTRY& entry) { return entry.name == link->port_name; });
    if (!port) return std::nullopt;
    return static_cast<uint16_t>(port->port_number - 1);
}

}  // namespace

Outcome<ADAPTER_RECORD*> add_adapter(CONTROL_INFO& control, const SnaName& dlc_name, uint8_t adapter_number) {
    ADAPTER_RECORD* adapter = TRY(add<ADAPTER_RECORD>(control));
    adapter->dlc_name = dlc_name;
    adapter->adapter_number = adapter_number;
    adapter->connection_network_name = SnaName::blank();
    adapter->x25_link_name = SnaName::blank();
    return adapter;
}

uint16_t decimal_in(std::string_view field) {
    if (field.starts_with('\0')) return 0;
    const auto number = parse_decimal(unpadded(field));
    return number && *number >= 0 && *number <= UINT16_MAX ? static_cast<uint16_t>(*number) : UINT16_MAX;
}

Outcome<ByteBuffer> read_rest(BUFFERED_FILE& file, Apn message, const CONTROL_INFO& control) {
    ByteBuffer contents;
    Bytes<FILE_BUFFER_LENGTH> block;
    uint16_t count = 0;
    do {
        if (const uint16_t result = READ_FILE(&file, block.data(), FILE_BUFFER_LENGTH, &count, nullptr)) {
            control.error(message, {result});
            return Failure::NotRead;
        }
        append(contents, ByteView(block).first(count));
    } while (count == block.size());
    return contents;
}

Outcome<std::vector<LUPROF_DLC_LINE>> read_dlc_lines(BUFFERED_FILE& file, const CONTROL_INFO& control) {
    const ByteBuffer contents = TRY(read_rest(file, Apn::DlcFileReadFailed, control));
    const auto lines = decode_luprof(text_of(contents));
    if (!lines) {
        control.error(Apn::DlcFileDamaged);
        return Failure::NotRead;
    }
    std::vector<LUPROF_DLC_LINE> dlc_lines;
    for (const LuprofLine& line : *lines) {
        if (line.text.kind == LuprofKind::Dlc) dlc_lines.push_back(std::bit_cast<LUPROF_DLC_LINE>(line.text));
    }
    return dlc_lines;
}

Outcome<DLC_PROFILE_RECORD*> add_dlc_profile(CONTROL_INFO& control, const LUPROF_DLC_LINE& line) {
    DLC_PROFILE_RECORD* profile = TRY(add<DLC_PROFILE_RECORD>(control));
    profile->dlc_name = line.dlc_name;
    profile->module_name = line.module_name;
    profile->entry_name = line.entry_name;
    return profile;
}

Outcome<> add_x25_directory_entry(CONTROL_INFO& control, const X25_DIRECTORY_RECORD& record) {
    X25_DIRECTORY_ENTRY& entry = *TRY(add<X25_DIRECTORY_ENTRY>(control));
    entry.name = record.name;
    entry.link_name = record.link_name;
    entry.address_kind = record.circuit == X25Circuit::Permanent ? X25AddressKind::ByName : X25AddressKind::Numeric;
    entry.address = record.remote_address;
    entry.address_length = static_cast<uint8_t>(std::min(entry.address.view().find(' '), entry.address.size()));
    entry.pvc_name = record.pvc_name;
    return {};
}

Outcome<> add_x25_name(CONTROL_INFO& control, const X25_PVC_RECORD& record) {
    X25_NAME_ENTRY& entry = *TRY(add<X25_NAME_ENTRY>(control));
    entry.name = record.name;
    entry.link_name = record.link_name;
    entry.logical_channel_number = record.logical_channel_number;
    entry.carries_sna = record.sna_entry_type == YesNo::Yes;
    entry.incoming_pkt_size = record.incoming_pkt_size;
    entry.outgoing_pkt_size = record.outgoing_pkt_size;
    entry.incoming_window_size = record.incoming_window_size;
    entry.outgoing_window_size = record.outgoing_window_size;
    entry.later_edition = record.remote_ccitt_comp != X25Edition::Earlier;
    return {};
}

Outcome<> add_x25_link(CONTROL_INFO& control, const X25_LINK_RECORD& record) {
    X25_LINK_ENTRY& entry = *TRY(add<X25_LINK_ENTRY>(control));
    entry.name = record.name;
    entry.port_name = record.adapter_name;
    entry.network_type = record.network_type;
    entry.local_address = record.local_address;
    entry.operation_mode = choice_from_zero(record.operation_mode);
    entry.later_edition = record.ccitt_comp != X25Edition::Earlier;
    entry.init_link_mode = choice_from_zero(record.init_link_mode, 3);
    entry.link_set_up_mode = choice_from_zero(record.link_set_up_mode);
    entry.auto_call_unit = record.auto_call_unit == YesNo::Yes;
    entry.disconnect_delay_timeout = record.disconnect_delay_timeout;
    entry.connect_timeout = record.connect_timeout;
    entry.frames_modulo_128 = record.frame_seq_mod != X25Modulo::Of8;
    entry.window_size = record.window_size;
    entry.frame_retry_timeout = record.frame_retry_timeout;
    copy_words(entry.circuit_settings, record, offsetof(X25_LINK_RECORD, frame_retry_count));
    entry.packets_modulo_128 = record.pkt_seq_mod != X25Modulo::Of8;
    copy_words(entry.window_settings, record, offsetof(X25_LINK_RECORD, svc_default_incoming_window));
    return {};
}

Outcome<> add_x25_port(CONTROL_INFO& control, const X25_LINK_ADAPTER_RECORD& record) {
    X25_PORT_ENTRY& entry = *TRY(add<X25_PORT_ENTRY>(control));
    entry.name = record.name;
    entry.port_number = record.adapter_slot_number;
    return {};
}

void link_x25_records(CONTROL_INFO& control) {
    for (X25_DIRECTORY_ENTRY& entry : control.verbs<X25_DIRECTORY_ENTRY>()) {
        const auto port = port_of_link(entry.link_name, control);
        entry.adapter_number = port.value_or(0);
        mark_deleted(entry, !port);
    }
    for (ADAPTER_RECORD& adapter : control.verbs<ADAPTER_RECORD>()) {
        if (!same_name(adapter.dlc_name, dlc::x25)) continue;
        const auto port = port_of_link(adapter.x25_link_name, control);
        adapter.adapter_number = static_cast<uint8_t>(port.value_or(unknown_adapter_number));
    }
}

}  // namespace tellurin::connections
