// From the records of an older profile to those of the connection lists.
#include <algorithm>

#include "cfgutil/connections/older_profile.h"
#include "cfgutil/conversions.h"

namespace tellurin::connections {
namespace {

using namespace older;

// The adapters

DLC_PROFILE_RECORD* find_dlc_profile(CONTROL_INFO& control, const SnaName& dlc_name) {
    return control.all_verbs<DLC_PROFILE_RECORD>().find(
        [&](const DLC_PROFILE_RECORD& profile) { return same_name(profile.dlc_name, dlc_name); });
}

ADAPTER_RECORD* find_adapter(CONTROL_INFO& control, const SnaName& dlc_name, std::optional<uint8_t> number = {}) {
    return control.all_verbs<ADAPTER_RECORD>().find([&](const ADAPTER_RECORD& adapter) {
        return same_name(adapter.dlc_name, dlc_name) &&
               number.value_or(adapter.adapter_number) == adapter.adapter_number;
    });
}

uint8_t possible_adapters(const SnaName& dlc_name) {
    for (const SnaName& paired : {dlc::sdlc, dlc::token_ring, dlc::kolvanet, dlc::pc_network}) {
        if (same_name(dlc_name, paired)) return 2;
    }
    return 1;
}

void bring_into_use(DLC_PROFILE_RECORD& profile, YesNo load) {
    mark_deleted(profile, false);
    if (load == YesNo::Yes) profile.loaded = true;
}

/// The adapter, now in use; null, with nothing changed, when LUPROF.DAT does not know its data link control.
ADAPTER_RECORD* configure_adapter(CONTROL_INFO& control, const SnaName& dlc_name, uint8_t number, YesNo load) {
    DLC_PROFILE_RECORD* profile = find_dlc_profile(control, dlc_name);
    ADAPTER_RECORD* adapter = find_adapter(control, dlc_name, number);
    if (!profile || !adapter) return nullptr;
    bring_into_use(*profile, load);
    mark_deleted(*adapter, false);
    return adapter;
}

Outcome<> convert_sdlc_adapters(CONTROL_INFO& control, const ADAPTER_PAIR<SDLC_ADAPTER>& pair) {
    for (size_t number = 0; number < std::size(pair.adapters); ++number) {
        const SDLC_ADAPTER& settings = pair.adapters[number];
        if (!settings.configured) continue;
        if (ADAPTER_RECORD* adapter =
                configure_adapter(control, dlc::sdlc, static_cast<uint8_t>(number), settings.load)) {
            adapter->max_i_field_size = decimal_in(settings.max_ru_size.view());
            adapter->free_link = settings.free_link == YesNo::Yes;
        }
    }
    return {};
}

SnaName dlc_of(LanKind kind) {
    switch (kind) {
    case LanKind::PcNet: return dlc::pc_network;
    case LanKind::TrNet: return dlc::token_ring;
    case LanKind::Kolvanet: return dlc::kolvanet;
    }
    return {};
}

Outcome<> convert_lan_adapters(CONTROL_INFO& control, const ADAPTER_PAIR<LAN_ADAPTER>& pair) {
    for (size_t number = 0; number < std::size(pair.adapters); ++number) {
        const LAN_ADAPTER& settings = pair.adapters[number];
        if (!settings.configured) continue;
        if (ADAPTER_RECORD* adapter =
                configure_adapter(control, dlc_of(settings.kind), static_cast<uint8_t>(number), settings.load)) {
            const std::string_view digits = settings.max_ru_size.view();
            adapter->max_i_field_size =
                decimal_in(settings.kind == LanKind::PcNet ? digits.substr(0, digits.size() - 1) : digits);
            adapter->free_link = settings.free_link == YesNo::Yes;
            adapter->connection_network_name.assign(settings.connection_network_name.until_nul());
        }
    }
    return {};
}

Outcome<> convert_x25_adapter(CONTROL_INFO& control, const X25_DLC_SETTINGS& settings) {
    ADAPTER_RECORD* adapter = find_adapter(control, dlc::x25);
    if (!adapter || !is_deleted(*adapter)) adapter = TRY(add_adapter(control, dlc::x25, unknown_adapter_number));
    mark_deleted(*adapter, false);
    adapter->max_i_field_size = decimal_in(settings.max_ru_size.view());
    adapter->free_link = settings.free_link == YesNo::Yes;
    adapter->x25_link_name = settings.link_name;
    if (DLC_PROFILE_RECORD* profile = find_dlc_profile(control, dlc::x25)) bring_into_use(*profile, settings.load);
    return {};
}

Outcome<> convert_twinax_adapter(CONTROL_INFO& control, const TWINAX_DLC_SETTINGS& settings) {
    if (ADAPTER_RECORD* adapter = configure_adapter(control, dlc::twinax, 0, settings.load)) {
        adapter->max_i_field_size = decimal_in(settings.max_ru_size.view());
    }
    return {};
}

// Where an LU or a gateway finds its partner

uint8_t byte_of(const HexByte& digits) {
    uint8_t byte = 0;
    pack_hex({&byte, 1}, digits.until_nul());
    return byte;
}

uint8_t adapter_number_of(AdapterWord word) {
    return word != 1;
}

/// The fields that several records have for one.
struct Destination {
    Destination(LinkCode link, AdapterWord adapter, ByteView lan_address, const SnaName& entry_name) {
        static constexpr SnaName dlc_names[] = {SnaName::blank(), dlc::sdlc,       dlc::token_ring,
                                                dlc::x25,         dlc::pc_network, dlc::kolvanet};
        if (to_number(link) < std::size(dlc_names)) dlc_name = dlc_names[to_number(link)];
        address.fill(' ');
        if (link == LinkCode::X25) {
            x25_entry_name = entry_name;
            return;
        }
        adapter_number = adapter_number_of(adapter);
        if (link == LinkCode::Sdlc || dlc_name.is_blank()) return;
        address_length = lan_address_length;
        std::copy(lan_address.begin(), lan_address.end(), address.begin());
    }

    SnaName dlc_name = SnaName::blank();
    uint8_t adapter_number = 0;
    uint8_t address_length = 0;
    DestinationAddress address;
    SnaName x25_entry_name = SnaName::blank();
};

template <class Record, class Settings>
void set_destination(Record& record, const Settings& settings, LinkCode link) {
    Bytes<lan_address_length> address{};
    pack_hex(address, settings.address.until_nul());
    const Destination destination(link, settings.adapter, address, settings.x25_entry_name);
    record.dlc_name = destination.dlc_name;
    record.adapter_number = destination.adapter_number;
    record.address_length = destination.address_length;
    record.address = destination.address;
    record.x25_entry_name = destination.x25_entry_name;
}

Outcome<> convert_lua_lu(CONTROL_INFO& control, const LUA_LU_SETTINGS& settings) {
    OLDER_LUA_LU& lu = *TRY(add<OLDER_LUA_LU>(control));
    lu.lu_name = settings.lu_name;
    lu.nau_address = byte_of(settings.nau_address);
    set_destination(lu, settings, settings.link);
    return {};
}

Outcome<> convert_gateway_lu(CONTROL_INFO& control, const GATEWAY_LU_SETTINGS& settings) {
    OLDER_GATEWAY_LU& lu = *TRY(add<OLDER_GATEWAY_LU>(control));
    lu.lu_name = settings.lu_name;
    lu.workstation_name = settings.workstation_name;
    lu.nau_address_at_workstation = byte_of(settings.nau_address_at_workstation);
    lu.is_dedicated = settings.dedicated == YesNo::Yes;
    if (lu.is_dedicated) {
        lu.nau_address_at_host = byte_of(settings.nau_address_at_host);
    } else {
        lu.pool = settings.pool;
    }
    set_destination(lu, settings, settings.link);
    return {};
}

Outcome<> convert_host_connection(CONTROL_INFO& control, const HOST_CONNECTION_SETTINGS& settings) {
    OLDER_HOST_CONNECTION& connection = *TRY(add<OLDER_HOST_CONNECTION>(control));
    connection.name = settings.name;
    connection.first_setting = settings.first_setting;
    connection.second_setting = settings.second_setting;
    set_destination(connection, settings, settings.link.get() <= LinkCode::X25 ? settings.link.get() : LinkCode{0});
    return {};
}

// The rest

Outcome<> convert_workstation(CONTROL_INFO& control, const WORKSTATION_SETTINGS& settings) {
    PROFILE_SUMMARY_RECORD& summary = *TRY(add<PROFILE_SUMMARY_RECORD>(control));
    summary.first_lock_value = settings.first_lock_value;
    summary.second_lock_value = settings.second_lock_value;
    summary.locked = settings.locked;
    summary.loads_sna = static_cast<uint8_t>(settings.load_emulator[settings.ByNau3270] |
                                             settings.load_emulator[settings.Host5250] | settings.load_sna_appc);
    return {};
}

SnaName dlc_of_hardware(uint16_t hardware) {
    constexpr uint16_t last_token_ring = 5, pc_network = 6, last_kolvanet = 12;
    if (hardware <= last_token_ring) return dlc::token_ring;
    if (hardware == pc_network) return dlc::pc_network;
    return hardware <= last_kolvanet ? dlc::kolvanet : SnaName::blank();
}

Outcome<> convert_lan_hardware(CONTROL_INFO& control, const LAN_ADAPTER_SETTINGS& settings) {
    if (settings.hardware == 0) return {};
    OLDER_LAN_ADAPTER& adapter = *TRY(add<OLDER_LAN_ADAPTER>(control));
    adapter.name = settings.name;
    adapter.dlc_name = dlc_of_hardware(settings.hardware);
    adapter.adapter_number = adapter_number_of(settings.adapter);
    return {};
}

Outcome<> convert_x25_directory_entry(CONTROL_INFO& control, const X25_DIRECTORY_RECORD& record) {
    if (record.kind != X25DirectoryKind::Remote || record.sna_entry_type != YesNo::Yes) return {};
    return add_x25_directory_entry(control, record);
}

template <class Settings>
constexpr size_t length_of(Outcome<> (*)(CONTROL_INFO&, const Settings&)) {
    return sizeof(Settings);
}

template <class Settings>
Outcome<> load_and_convert(Outcome<> (*convert)(CONTROL_INFO&, const Settings&), CONTROL_INFO& control,
                           ByteView record) {
    return convert(control, load_padded<Settings>(record));
}

template <auto convert>
Outcome<> from_bytes(CONTROL_INFO& control, ByteView record) {
    return load_and_convert(convert, control, record);
}

enum Trait : unsigned {
    UserDefinedOnly = 1,  ///< its entries also hold models and free slots
    Adapter = 2,
};

struct Conversion {
    EntryType type;
    size_t length;  ///< of a record that is converted; others are passed over
    Outcome<> (*convert)(CONTROL_INFO&, ByteView);
    unsigned traits = UserDefinedOnly;
};

/// A record of the type has the length of the layout that `convert` takes.
template <auto convert>
constexpr Conversion by_layout(EntryType type, unsigned traits = UserDefinedOnly) {
    return {type, length_of(convert), from_bytes<convert>, traits};
}

constexpr Conversion conversions[] = {
    by_layout<convert_workstation>(EntryType::Workstation, 0),
    by_layout<convert_sdlc_adapters>(EntryType::SdlcDlc, Adapter),
    by_layout<convert_lan_adapters>(EntryType::LanDlc, Adapter),
    by_layout<convert_lan_hardware>(EntryType::LanAdapter),
    by_layout<add_x25_port>(EntryType::X25LinkAdapter),
    {EntryType::X25Link, x25_link_length, from_bytes<add_x25_link>},
    by_layout<convert_x25_directory_entry>(EntryType::X25Directory),
    by_layout<convert_host_connection>(EntryType::HostConnection),
    by_layout<convert_x25_adapter>(EntryType::X25Dlc, Adapter | UserDefinedOnly),
    by_layout<convert_twinax_adapter>(EntryType::TwinaxDlc, Adapter | UserDefinedOnly),
    by_layout<add_x25_name>(EntryType::X25Pvc),
    by_layout<convert_gateway_lu>(EntryType::GatewayLu),
    by_layout<convert_lua_lu>(EntryType::LuaLu),
};

const Conversion* conversion_for(EntryType type) {
    for (const Conversion& conversion : conversions) {
        if (conversion.type == type) return &conversion;
    }
    return nullptr;
}

void add_3270_entry(LU_3270_ENTRIES& entries, const Destination& destination, const SESSION_3270& session) {
    const size_t index = entries.count++;
    entries.dlc_names[index] = destination.dlc_name;
    entries.adapter_numbers[index] = destination.adapter_number;
    entries.address_lengths[index] = destination.address_length;
    entries.addresses[index] = destination.address;
    entries.x25_entry_names[index] = destination.x25_entry_name;
    entries.lu_names[index] = session.lu_name;
    entries.nau_addresses[index] = static_cast<uint8_t>(session.nau_address);
}

}  // namespace

Outcome<> add_possible_adapters(BUFFERED_FILE* dlc_file, CONTROL_INFO& control) {
    if (!dlc_file) return {};
    for (const LUPROF_DLC_LINE& line : TRY(read_dlc_lines(*dlc_file, control))) {
        if (find_dlc_profile(control, line.dlc_name)) continue;
        mark_deleted(*TRY(add_dlc_profile(control, line)), line.mark == LuprofMark::Inactive);
        for (uint8_t number = 0; number < possible_adapters(line.dlc_name); ++number) {
            mark_deleted(*TRY(add_adapter(control, line.dlc_name, number)));
        }
    }
    return {};
}

bool holds_older_records(EntryType type, OlderOptions options) {
    const Conversion* conversion = conversion_for(type);
    return conversion && (options.with_adapters || !(conversion->traits & Adapter));
}

Outcome<> convert_older_record(EntryType type, ByteView record, CONTROL_INFO& control) {
    const Conversion* conversion = conversion_for(type);
    if (!conversion || record.size() != conversion->length) return {};
    const auto header = load_padded<RecordHeader>(record);
    const bool is_user_defined = (header.flags & RecordHeader::user_defined) && !header.is_protected();
    if ((conversion->traits & UserDefinedOnly) && !is_user_defined) return {};
    return conversion->convert(control, record);
}

Outcome<> convert_3270_sessions(const EMULATOR_3270_SETTINGS& settings, CONTROL_INFO& control) {
    if (settings.header.length != sizeof settings || EntryType{settings.header.type} != EntryType::Emulator3270)
        return {};
    LU_3270_ENTRIES* entries = TRY(add<LU_3270_ENTRIES>(control));
    for (const HOST_3270& host : settings.hosts) {
        const Destination destination(static_cast<LinkCode>(host.link - 1), host.adapter, host.address,
                                      host.x25_entry_name);
        if (destination.dlc_name.is_blank()) continue;
        for (const SESSION_3270& session : host.sessions) {
            if (session.session_type == 0) continue;
            if (entries->count == LU_3270_ENTRIES::destination_capacity) entries = TRY(add<LU_3270_ENTRIES>(control));
            add_3270_entry(*entries, destination, session);
        }
    }
    return {};
}

Outcome<> convert_gateway_pools(const GATEWAY_POOL_SETTINGS& settings, CONTROL_INFO& control) {
    if (settings.count > GATEWAY_POOL_SETTINGS::capacity) return {};
    OLDER_GATEWAY_POOLS& pools = *TRY(add<OLDER_GATEWAY_POOLS>(control));
    pools.count = static_cast<uint8_t>(settings.count);
    for (size_t i = 0; i < pools.count; ++i) {
        pools.first_addresses[i] = byte_of(settings.first_addresses[i]);
        pools.last_addresses[i] = settings.last_addresses[i].is_blank() ? 0 : byte_of(settings.last_addresses[i]);
        pools.pools[i] = settings.pools[i];
        pools.settings[i] = settings.settings[i];
    }
    return {};
}

}  // namespace tellurin::connections
