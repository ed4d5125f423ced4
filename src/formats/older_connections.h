// What a profile of an older level says about the workstation and its connections. Its X.25 records have the layouts of
// formats/x25_records.h, the link record cut short. See docs/formats/connection-lists.md and
// docs/formats/older-profile.md.
#pragma once

#include "formats/connection_records.h"
#include "formats/dlc_records.h"
#include "formats/record_set.h"

namespace tellurin::older {

enum class EntryType : uint8_t {
    Workstation = 1,
    SdlcDlc = 2,
    LanDlc = 3,
    Emulator3270 = 5,
    AtKeyboard3270 = 6,
    EnhancedKeyboard3270 = 7,
    AtKeyboard5250 = 12,
    EnhancedKeyboard5250 = 13,
    AcdiPort = 14,
    AcdiModem = 16,
    Emulator5250 = 18,
    Display5250 = 19,
    Printer5250 = 20,
    OtherKeyboard5250 = 21,
    GatewayPools = 23,
    SrpiServer = 37,
    LanAdapter = 40,
    FileTransfer = 41,
    ColorSet = 43,
    X25LinkAdapter = 44,
    X25Link = 45,
    X25Directory = 46,
    X25Route = 47,
    HostConnection = 48,
    X25Dlc = 49,
    TwinaxDlc = 50,
    X25Pvc = 51,
    X25LocalAddress = 52,
    GatewayLu = 53,
    LuaLu = 54,
};

/// An entry's data is a run of records, and what follows the last one is filler: quotes, blanks, erased bytes or zeros,
/// as whatever wrote the entry left them.
constexpr bool is_filler(RecordPrefix prefix) {
    constexpr uint16_t filler_lengths[] = {0x2222, 0x2020, 0xFFFF};
    for (const uint16_t filler : filler_lengths) {
        if (prefix.length == filler) return true;
    }
    return prefix.length == 0 && prefix.type == 0;
}

/// Of an X25_LINK_RECORD.
constexpr size_t x25_link_length = 240;

/// The first adapter is 1 and the second anything else.
using AdapterWord = Le16;
using HexByte = Text<2>;
using HexLanAddress = Text<12>;

constexpr size_t sessions_per_host = 5;

/// The first of the entry's two blocks.
struct WORKSTATION_SETTINGS {
    /// Indexes the three arrays that say which sessions start by themselves.
    enum Emulator { ByTerminal3270, ByNau3270, Host5250, EmulatorCount };

    RecordHeader header;
    ProfileComment comment;
    Text<4> machine_type;
    Text<7> machine_serial_number;
    Text<3> machine_model;
    Text<2> plant_of_manufacture;
    Reserved<24> reserved;
    Text<12> trans_table;
    Reserved<136> reserved_128;
    FlagWord start_emulators;
    Reserved<2> reserved_266;
    FlagWord load_emulator[EmulatorCount];
    FlagWord start_all_sessions[EmulatorCount];
    ProfileName started_sessions[EmulatorCount][sessions_per_host];  ///< by slot; blanks for one that is not started
    Reserved<10> reserved_400;
    FlagWord load_all_services;
    FlagWord load_acdi;
    FlagWord load_sna_appc;
    FlagWord load_srpi;
    FlagWord load_x25_api;
    Text<4> modem_characters;  ///< pause, control, escape and carriage return
    Reserved<56> reserved_424;
    Bytes<8> first_lock_value;
    Bytes<8> second_lock_value;
    uint8_t locked;
    Reserved<15> unused;
};
static_assert(sizeof(WORKSTATION_SETTINGS) == 512 && offsetof(WORKSTATION_SETTINGS, first_lock_value) == 480);
static_assert(offsetof(WORKSTATION_SETTINGS, start_emulators) == 264 &&
              offsetof(WORKSTATION_SETTINGS, load_acdi) == 412);

struct SDLC_ADAPTER {
    YesNoWord load;
    uint8_t configured;
    Reserved<1> reserved;
    Text<4> max_ru_size;
    YesNoWord free_link;
    Bytes<20> line_settings;  ///< as in SDLC_DLC_RECORD, from `line_type` to `send_count`
    Reserved<30> unused;
};

struct LAN_ADAPTER {
    YesNoWord load;
    uint8_t configured;
    Reserved<1> reserved;
    LittleEndian<LanKind> kind;
    Text<5> max_ru_size;     ///< four digits for the kind PcNet
    Text<11> link_settings;  ///< as in LAN_ADAPTER_ENTRY, from `per_incoming_calls` to `max_link_station`
    YesNoWord free_link;
    YesNoWord send_alert;
    SnaName connection_network_name;
    Reserved<26> unused;
};

template <class Adapter>
struct ADAPTER_PAIR {
    RecordHeader header;
    Adapter adapters[2];
};
static_assert(sizeof(ADAPTER_PAIR<SDLC_ADAPTER>) == 136 && sizeof(ADAPTER_PAIR<LAN_ADAPTER>) == 136);

struct X25_DLC_SETTINGS {
    RecordHeader header;
    SnaName link_name;
    ProfileComment comment;
    YesNoWord load;
    YesNoWord free_link;
    Reserved<15> reserved;
    Text<4> max_ru_size;
    Bytes<21> call_settings;  ///< as in X25_DLC_RECORD, from `number_incoming_links` to its end
    Reserved<32> unused;
};
static_assert(sizeof(X25_DLC_SETTINGS) == 160 && offsetof(X25_DLC_SETTINGS, max_ru_size) == 103);

struct TWINAX_DLC_SETTINGS {
    RecordHeader header;
    SnaName name;
    YesNoWord load;
    Reserved<2> reserved;
    Text<4> max_ru_size;
    Le16 controller_choice;  ///< the choices are positions in the lists of a panel, counted from 1
    Le16 adapter_type;
    Text<2> io_port;
    Le16 int_level_choice;
    Le16 shared_ram_choice;
    Reserved<18> unused;
};
static_assert(sizeof(TWINAX_DLC_SETTINGS) == 60);

struct LAN_ADAPTER_SETTINGS {
    RecordHeader header;
    SnaName name;
    ProfileComment comment;
    AdapterWord adapter;
    Le16 hardware;  ///< 0 for none
    Reserved<144> other_settings;
};
static_assert(sizeof(LAN_ADAPTER_SETTINGS) == 232);

/// How the records below name a data link control. The 3270 record counts from 2 instead.
enum class LinkCode : uint16_t { Sdlc = 1, TrNet = 2, X25 = 3, PcNet = 4, Kolvanet = 5 };

struct HOST_CONNECTION_SETTINGS {
    RecordHeader header;
    SnaName name;
    LittleEndian<LinkCode> link;  ///< one of the first three
    AdapterWord adapter;
    SnaName x25_entry_name;
    HexLanAddress address;
    Le16 second_setting;
    Le16 first_setting;
    Reserved<8> unused;
};
static_assert(sizeof(HOST_CONNECTION_SETTINGS) == 60 && offsetof(HOST_CONNECTION_SETTINGS, address) == 36);

struct GATEWAY_LU_SETTINGS {
    RecordHeader header;
    SnaName lu_name;
    ProfileComment comment;
    SnaName workstation_name;
    HexByte nau_address_at_host;
    HexByte nau_address_at_workstation;
    LittleEndian<LinkCode> link;
    Reserved<2> reserved;
    AdapterWord adapter;
    SnaName x25_entry_name;
    HexLanAddress address;
    YesNoWord dedicated;
    Reserved<4> reserved_124;
    Bytes<4> pool;
    Reserved<18> unused;
};
static_assert(sizeof(GATEWAY_LU_SETTINGS) == 150 && offsetof(GATEWAY_LU_SETTINGS, pool) == 128);

struct LUA_LU_SETTINGS {
    RecordHeader header;
    SnaName lu_name;
    ProfileComment comment;
    HexByte nau_address;
    LittleEndian<LinkCode> link;
    AdapterWord adapter;
    HexLanAddress address;
    SnaName x25_entry_name;
    Reserved<50> unused;
};
static_assert(sizeof(LUA_LU_SETTINGS) == 160 && offsetof(LUA_LU_SETTINGS, x25_entry_name) == 102);

// These two are longer than a block, and are spread over an entry and its instances.

struct SESSION_3270 {
    SnaName lu_name;  ///< also names the session and its colours
    char letter;
    Reserved<1> reserved;
    Le16 logical_term_number;
    Le16 nau_address;
    Le16 space_size;
    Reserved<2> reserved_16;
    Le16 xfer_size;
    Le16 session_type;  ///< a SessionType; 0 when the slot is free
    Reserved<14> reserved_22;
    uint8_t ps_size_row;
    uint8_t ps_size_column;
    YesNoWord host_alarm;
    YesNoWord protected_field_alarm;
    YesNoWord screen_update_alarm;
    Le16 foreground[15];
    Le16 background[15];
    ProfileName enhanced_keyboard_name;
    ProfileName at_keyboard_name;
    Le16 unsup_control_code;
    YesNoWord activate_ps_print;
    Le16 print_buffer_size;
    Reserved<40> unused;
};
static_assert(offsetof(SESSION_3270, ps_size_row) == 36 && offsetof(SESSION_3270, print_buffer_size) == 124);

struct HOST_3270 {
    enum Link : uint16_t { None = 0, Terminal = 1 };

    Le16 link;  ///< one of those, or a LinkCode plus 1
    SnaName x25_entry_name;
    Bytes<lan_address_length> address;
    Le16 adapter_option;
    AdapterWord adapter;  ///< of a terminal adapter: the choice of its shared memory, counted from 1
    Reserved<32> other_settings;
    SESSION_3270 sessions[sessions_per_host];
};
static_assert(sizeof(SESSION_3270) == 166 && sizeof(HOST_3270) == 882);

struct EMULATOR_3270_SETTINGS {
    RecordHeader header;
    HOST_3270 hosts[2];
    Reserved<20> unused;
};
static_assert(sizeof(EMULATOR_3270_SETTINGS) == 1800);

struct GATEWAY_POOL_SETTINGS {
    static constexpr size_t capacity = OLDER_GATEWAY_POOLS::capacity;

    RecordHeader header;
    Bytes<4> pools[capacity];
    HexByte first_addresses[capacity];
    HexByte last_addresses[capacity];  ///< or blanks
    Le16 settings[capacity];
    Le16 count;
};
static_assert(sizeof(GATEWAY_POOL_SETTINGS) == 2558 && offsetof(GATEWAY_POOL_SETTINGS, settings) == 2048);

/// A line of the area of link lines.
struct NODE_IDENTIFIER_LINE {
    static constexpr char own_kind = 'C';

    char kind;
    char mark;  ///< '*' when the line is not in effect
    Reserved<9> reserved;
    Text<3> block_number;  ///< this and `id_number` are hexadecimal digits
    Reserved<1> gap;
    Text<5> id_number;
    Reserved<60> rest;
};
static_assert(sizeof(NODE_IDENTIFIER_LINE) == 80);

}  // namespace tellurin::older
