// The connection data of a configuration as it is held in the verb lists 30 to 43. These records never reach a file,
// but programs outside the product read them by their offsets. See docs/formats/connection-lists.md.
#pragma once

#include "formats/verbs/link_verbs.h"

namespace tellurin {

/// The module that serves the LAN data link controls.
constexpr Text<12> lan_module_name = Text<12>::padded("OVKLDLAN.DLL");

/// The number of an X.25 adapter whose link leads to no port.
constexpr uint8_t unknown_adapter_number = 255;

/// One that an older profile does not configure is there too, marked deleted.
struct ADAPTER_RECORD {
    static constexpr Opcode opcode = Opcode::Adapter;
    static constexpr VerbList list = VerbList::Adapters;

    VerbControl control;
    SnaName dlc_name;
    uint8_t adapter_number;  ///< of X.25: the port's number less 1
    Reserved<1> reserved;
    Le16 max_i_field_size;  ///< from an older profile only
    Le16 free_link;
    Le16 over_isdn;
    SnaName connection_network_name;  ///< of a LAN adapter; blanks for none
    SnaName x25_link_name;
    uint8_t line_count;
    uint8_t sdlc_line_type;  ///< 1 switched, 2 leased
};
static_assert(sizeof(ADAPTER_RECORD) == 52 && offsetof(ADAPTER_RECORD, connection_network_name) == 34);

/// A "D" line of LUPROF.DAT.
struct DLC_PROFILE_RECORD {
    static constexpr Opcode opcode = Opcode::DlcProfile;
    static constexpr VerbList list = VerbList::DlcProfiles;

    VerbControl control;
    SnaName dlc_name;
    Text<12> module_name;
    SnaName entry_name;
    uint8_t adapter_limit;
    Le16 loaded;
};
static_assert(sizeof(DLC_PROFILE_RECORD) == 49);

struct NODE_IDENTIFIER_RECORD {
    static constexpr Opcode opcode = Opcode::NodeIdentifier;
    static constexpr VerbList list = VerbList::NodeIdentifiers;

    VerbControl control;
    NodeId node_id;
};
static_assert(sizeof(NODE_IDENTIFIER_RECORD) == 22);

struct PROFILE_SUMMARY_RECORD {
    static constexpr Opcode opcode = Opcode::ProfileSummary;
    static constexpr VerbList list = VerbList::ProfileSummary;

    VerbControl control;
    Bytes<8> first_lock_value;  ///< a masked key; either value opens the lock
    Bytes<8> second_lock_value;
    uint8_t locked;
    uint8_t loads_sna;

    // From an older profile only: whether it uses SNA at all, and whether each of its areas can be trusted.
    Le16 uses_sna;
    Le16 directory_valid;
    Le16 link_lines_valid;
    Le16 verb_area_valid;

    Le16 is_server;
};
static_assert(sizeof(PROFILE_SUMMARY_RECORD) == 46 && offsetof(PROFILE_SUMMARY_RECORD, uses_sna) == 36);

enum class X25AddressKind : uint8_t { ByName = 0, Numeric = 1 };

/// One whose link leads to no port is marked deleted.
struct X25_DIRECTORY_ENTRY {
    static constexpr Opcode opcode = Opcode::X25DirectoryEntry;
    static constexpr VerbList list = VerbList::X25Directory;

    VerbControl control;
    SnaName name;
    SnaName link_name;
    X25AddressKind address_kind;
    uint8_t address_length;
    Text<15> address;
    SnaName pvc_name;  ///< of an X25_NAME_ENTRY, for an address by name
    Le16 adapter_number;
};
static_assert(sizeof(X25_DIRECTORY_ENTRY) == 61 && offsetof(X25_DIRECTORY_ENTRY, pvc_name) == 51);

/// A permanent circuit.
struct X25_NAME_ENTRY {
    static constexpr Opcode opcode = Opcode::X25Name;
    static constexpr VerbList list = VerbList::X25Names;

    VerbControl control;
    SnaName name;
    SnaName link_name;
    Le16 logical_channel_number;
    Le16 carries_sna;
    Le16 incoming_pkt_size;
    Le16 outgoing_pkt_size;
    uint8_t incoming_window_size;
    uint8_t outgoing_window_size;
    Le16 later_edition;
};
static_assert(sizeof(X25_NAME_ENTRY) == 46);

/// The settings are those of X25_LINK_RECORD, with its choices counted from 0.
struct X25_LINK_ENTRY {
    static constexpr Opcode opcode = Opcode::X25Link;
    static constexpr VerbList list = VerbList::X25Links;

    VerbControl control;
    SnaName name;
    SnaName port_name;
    uint8_t network_type;
    Text<15> local_address;
    Le16 operation_mode;
    Le16 later_edition;
    Le16 init_link_mode;
    Le16 link_set_up_mode;
    Reserved<2> reserved;
    Le16 auto_call_unit;
    Le16 disconnect_delay_timeout;
    Le16 connect_timeout;
    Le16 frames_modulo_128;
    Le16 window_size;
    Text<6> frame_retry_timeout;
    Le16 circuit_settings[23];  ///< from `frame_retry_count` to `svc_max_outgoing_pkt`
    Le16 packets_modulo_128;
    Le16 window_settings[8];  ///< from `svc_default_incoming_window` to `pvc_default_outgoing_window`
};
static_assert(sizeof(X25_LINK_ENTRY) == 140 && offsetof(X25_LINK_ENTRY, circuit_settings) == 76);

struct X25_PORT_ENTRY {
    static constexpr Opcode opcode = Opcode::X25Port;
    static constexpr VerbList list = VerbList::X25Ports;

    VerbControl control;
    SnaName name;
    Le16 port_number;  ///< counted from 1
};
static_assert(sizeof(X25_PORT_ENTRY) == 28);

/// A LAN address fills the first six bytes; the rest are blanks.
using DestinationAddress = Bytes<16>;
constexpr uint8_t lan_address_length = 6;

/// The 3270 display sessions: entry i is element i of each array.
struct LU_3270_ENTRIES {
    static constexpr Opcode opcode = Opcode::Lu3270Entries;
    static constexpr VerbList list = VerbList::Lu3270Entries;
    static constexpr size_t capacity = 26;
    /// Only an older profile gives destinations. When it has more sessions, a second record takes the rest.
    static constexpr size_t destination_capacity = 5;

    VerbControl control;
    uint8_t count;
    SnaName dlc_names[destination_capacity];
    uint8_t adapter_numbers[destination_capacity];
    Reserved<5> reserved;
    SnaName lu_names[capacity];
    uint8_t nau_addresses[capacity];
    uint8_t address_lengths[destination_capacity];
    DestinationAddress addresses[destination_capacity];
    SnaName x25_entry_names[destination_capacity];
    SnaName link_names[capacity];
    SnaName lua_lu_names[capacity];
    Le16 names_lua_lus;  ///< else the entries name links
};
static_assert(sizeof(LU_3270_ENTRIES) == 846 && offsetof(LU_3270_ENTRIES, lu_names) == 69);
static_assert(offsetof(LU_3270_ENTRIES, addresses) == 308 && offsetof(LU_3270_ENTRIES, link_names) == 428);

// The rest come from an older profile only, for the migration.

struct OLDER_LUA_LU {
    static constexpr Opcode opcode = Opcode::Record208;
    static constexpr VerbList list = VerbList::Records208;

    VerbControl control;
    SnaName dlc_name;
    SnaName lu_name;
    uint8_t nau_address;
    uint8_t adapter_number;
    Reserved<1> reserved;
    uint8_t address_length;
    DestinationAddress address;
    SnaName x25_entry_name;
};
static_assert(sizeof(OLDER_LUA_LU) == 62 && offsetof(OLDER_LUA_LU, address) == 38);

/// An LU of a workstation behind the gateway.
struct OLDER_GATEWAY_LU {
    static constexpr Opcode opcode = Opcode::Record209;
    static constexpr VerbList list = VerbList::Records209;

    VerbControl control;
    SnaName lu_name;
    uint8_t is_dedicated;  ///< it has an address at the host rather than a pool
    uint8_t nau_address_at_host;
    SnaName dlc_name;
    uint8_t adapter_number;
    Reserved<1> reserved;
    Bytes<4> pool;
    uint8_t nau_address_at_workstation;
    SnaName workstation_name;
    SnaName x25_entry_name;
    uint8_t address_length;
    DestinationAddress address;
};
static_assert(sizeof(OLDER_GATEWAY_LU) == 76 && offsetof(OLDER_GATEWAY_LU, workstation_name) == 43);

/// The pools of the gateway's host: entry i is element i of each array.
struct OLDER_GATEWAY_POOLS {
    static constexpr Opcode opcode = Opcode::Record210;
    static constexpr VerbList list = VerbList::Records210;
    static constexpr size_t capacity = 254;

    VerbControl control;
    uint8_t count;
    uint8_t first_addresses[capacity];
    uint8_t last_addresses[capacity];  ///< 0 where the entry is one address
    Bytes<4> pools[capacity];
    Le16 settings[capacity];
};
static_assert(sizeof(OLDER_GATEWAY_POOLS) == 2051 && offsetof(OLDER_GATEWAY_POOLS, pools) == 527);

/// The gateway's connection to its host.
struct OLDER_HOST_CONNECTION {
    static constexpr Opcode opcode = Opcode::Record211;
    static constexpr VerbList list = VerbList::Records211;

    VerbControl control;
    SnaName name;
    SnaName dlc_name;
    uint8_t adapter_number;
    uint8_t address_length;
    DestinationAddress address;
    SnaName x25_entry_name;
    Le16 first_setting;
    Le16 second_setting;
};
static_assert(sizeof(OLDER_HOST_CONNECTION) == 64 && offsetof(OLDER_HOST_CONNECTION, x25_entry_name) == 52);

struct OLDER_LAN_ADAPTER {
    static constexpr Opcode opcode = Opcode::Record212;
    static constexpr VerbList list = VerbList::Records212;

    VerbControl control;
    SnaName name;
    SnaName dlc_name;
    uint8_t adapter_number;
    Reserved<1> reserved;
};
static_assert(sizeof(OLDER_LAN_ADAPTER) == 36);

}  // namespace tellurin
