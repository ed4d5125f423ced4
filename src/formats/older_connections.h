// What a profile of an older level says about connections, as far as NODEDEF reads it. Its X.25 records have the
// layouts of formats/x25_records.h, cut short. See docs/formats/connection-lists.md.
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
    GatewayPools = 23,
    LanAdapter = 40,
    X25LinkAdapter = 44,
    X25Link = 45,
    X25Directory = 46,
    HostConnection = 48,
    X25Dlc = 49,
    TwinaxDlc = 50,
    X25Pvc = 51,
    GatewayLu = 53,
    LuaLu = 54,
};

/// An entry's data is a run of records, and what follows the last one is filler.
constexpr bool is_filler(RecordPrefix prefix) {
    return prefix.length == 0x2222 || prefix.length == 0x2020 || prefix.length == 0xFFFF ||
           (prefix.length == 0 && prefix.type == 0);
}

/// The first adapter is 1 and the second anything else.
using AdapterWord = Le16;
using HexByte = Text<2>;
using HexLanAddress = Text<12>;

struct WORKSTATION_SETTINGS {
    RecordHeader header;
    Reserved<254> reserved;
    uint8_t load_3270;
    Reserved<1> reserved_271;
    uint8_t load_appc;
    Reserved<141> reserved_273;
    uint8_t load_srpi;
    Reserved<65> reserved_415;
    Bytes<8> first_lock_value;
    Bytes<8> second_lock_value;
    uint8_t locked;
    Reserved<15> unused;
};
static_assert(sizeof(WORKSTATION_SETTINGS) == 512 && offsetof(WORKSTATION_SETTINGS, first_lock_value) == 480);

struct SDLC_ADAPTER {
    YesNoWord load;
    uint8_t configured;
    Reserved<1> reserved;
    Text<4> max_i_field_size;
    YesNoWord free_link;
    Reserved<50> other_settings;
};

struct LAN_ADAPTER {
    YesNoWord load;
    uint8_t configured;
    Reserved<1> reserved;
    LittleEndian<LanKind> kind;
    Text<5> max_i_field_size;  ///< four digits for the kind PcNet
    Reserved<11> other_settings;
    YesNoWord free_link;
    Reserved<2> reserved_24;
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
    Text<4> max_i_field_size;
    Reserved<53> other_settings;
};
static_assert(sizeof(X25_DLC_SETTINGS) == 160 && offsetof(X25_DLC_SETTINGS, max_i_field_size) == 103);

struct TWINAX_DLC_SETTINGS {
    RecordHeader header;
    SnaName name;
    YesNoWord load;
    Reserved<2> reserved;
    Text<4> max_i_field_size;
    Reserved<28> other_settings;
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
    SnaName lu_name;
    Reserved<4> reserved;
    uint8_t nau_address;
    Reserved<7> reserved_13;
    Le16 in_use;
    Reserved<144> other_settings;
};

struct HOST_3270 {
    Le16 link;  ///< a LinkCode plus 1
    SnaName x25_entry_name;
    Bytes<lan_address_length> address;
    Reserved<2> reserved;
    AdapterWord adapter;
    Reserved<32> other_settings;
    SESSION_3270 sessions[5];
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
