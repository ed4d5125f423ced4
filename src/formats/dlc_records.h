// The data link controls: LAN, SDLC, twinax, ISDN and X.25. Numbers that are kept as text come blank-padded from the
// writers ("265 ") and with leading zeros from an upgrade ("0265"); readers take both.
#pragma once

#include <cstddef>

#include "formats/profile_contents.h"
#include "formats/record_header.h"

namespace tellurin {

/// An I-field holds a request unit and the two headers before it: the older levels stored the unit's size.
constexpr unsigned i_field_header_length = 9;

/// ADAPTER_TYPE 1, 2 and 3, served by the DLCs QOXPCNET, QOXTRNET and KOLVANET.
enum class LanKind : uint16_t { PcNet = 2, TrNet = 3, Kolvanet = 6 };

struct LAN_ADAPTER_ENTRY {
    enum Flag : uint8_t { Configured = 0x01 };

    YesNoWord load;  ///< no subkeyword sets it; the adapter's DLC is made active only when it is Yes
    uint8_t flags;
    Reserved<1> reserved;
    LittleEndian<LanKind> adapter_type;
    Text<5> max_i_field_size;    ///< decimal digits
    Text<3> per_incoming_calls;  ///< decimal digits
    Text<3> tuning_value;        ///< decimal digits; no subkeyword sets it
    Text<1> send_count;          ///< a decimal digit
    Text<1> receive_count;       ///< a decimal digit
    Text<3> max_link_station;    ///< decimal digits
    YesNoWord free_link;
    YesNoWord send_alert;
    Text<8> casm_lan_id;
    Reserved<214> unused;

    bool is_configured() const { return flags & Configured; }
};
static_assert(sizeof(LAN_ADAPTER_ENTRY) == 248 && offsetof(LAN_ADAPTER_ENTRY, casm_lan_id) == 26);

/// Both LAN adapters share this unnamed item.
struct LAN_DLC_ITEM {
    static constexpr ItemType type = ItemType::LanDlc;

    RecordHeader header;
    LAN_ADAPTER_ENTRY adapters[2];
};
static_assert(sizeof(LAN_DLC_ITEM) == 512);

enum class SdlcLineType : uint16_t { Switched = 1, Leased = 2 };

/// Keyed by the adapter number.
struct SDLC_DLC_RECORD {
    static constexpr RecordType type = RecordType::SdlcDlc;
    static constexpr uint8_t default_key = 0;
    /// Adapters from this number on exist only over ISDN.
    static constexpr uint8_t first_isdn_only_adapter = 2;

    /// Selections compare the whole byte: a link over ISDN is found by `Configured | Isdn`.
    enum Flag : uint8_t { Configured = 0x01, Isdn = 0x02 };
    enum Filter { ByFlags, FilterCount };

    RecordHeader header;
    uint8_t adapter_number;
    Reserved<2> reserved;
    uint8_t flags;
    Reserved<1> reserved_2;
    Text<4> max_i_field_size;  ///< decimal digits
    YesNoWord free_link;
    LittleEndian<SdlcLineType> line_type;
    Le16 dsr_timeout;  ///< minutes
    Le16 xid_repoll_count;
    Le16 non_xid_repoll_count;
    LittleEndian<StationRole> link_station_role;
    Text<2> local_station_address;  ///< hexadecimal digits
    Le16 line_mode;
    YesNoWord nrzi;
    Le16 modem_rate;
    Text<1> receive_count;  ///< a decimal digit
    Text<1> send_count;     ///< a decimal digit
    Reserved<30> reserved_3;
    Le16 dedicated_logical_adapters;
    YesNoWord accept_call;
    ConnectionName isdn_incoming_dir;
    ProfileComment comment;
};
static_assert(sizeof(SDLC_DLC_RECORD) == 157 && offsetof(SDLC_DLC_RECORD, receive_count) == 45 &&
              offsetof(SDLC_DLC_RECORD, dedicated_logical_adapters) == 77);

/// A configuration has at most one.
struct TWINAX_DLC_RECORD {
    static constexpr RecordType type = RecordType::TwinaxDlc;
    /// Its key, and that of the default record.
    static constexpr ProfileName only_name = ProfileName::padded(" TWINX01");

    RecordHeader header;
    ProfileName name;
    Reserved<4> reserved;
    Text<4> max_i_field_size;  ///< decimal digits
    Le16 controller_address;
    Le16 adapter_type;
    Text<2> io_port;  ///< hexadecimal digits
    Le16 int_level;
    MemoryLocation shared_ram_location;
};
static_assert(sizeof(TWINAX_DLC_RECORD) == 42 && offsetof(TWINAX_DLC_RECORD, io_port) == 36);

/// The twinax adapter's settings as three lines of text, which a verify writes into the area that the profile header
/// names for them.
struct TWINAX_AREA {
    Text<5> io_port_label = Text<5>::padded("RIO =");
    Text<2> io_port = Text<2>::blank();
    Text<9> io_port_end = Text<9>::padded("       \r\n");
    Text<5> interrupt_label = Text<5>::padded("INT= ");
    Text<1> interrupt_digit = Text<1>::blank();
    Text<10> interrupt_end = Text<10>::padded("        \r\n");
    Text<5> memory_label = Text<5>::padded("MEM= ");
    Text<2> memory_location = Text<2>::blank();
    Text<9> memory_end = Text<9>::padded("000    \r\n");
};
static_assert(sizeof(TWINAX_AREA) == 48 && offsetof(TWINAX_AREA, memory_location) == 37);

/// An ISDN data link, keyed by the adapter number.
struct IDLC_DLC_RECORD {
    static constexpr RecordType type = RecordType::IdlcDlc;
    static constexpr uint8_t default_key = 16;

    RecordHeader header;
    uint8_t adapter_number;
    Reserved<4> reserved;
    uint8_t max_link_station;
    YesNoWord free_link;
    Le16 idlc_t200;
    uint8_t idlc_n200;
    Text<5> idlc_n201;  ///< decimal digits
    Le16 idlc_t203;
    uint8_t idlc_k;
    uint8_t idlc_nw;
    YesNoWord accept_call;
    Text<2> local_station_address;  ///< hexadecimal digits; no subkeyword sets it
    uint8_t dedicated_logical_adapters;
    ConnectionName isdn_incoming_dir;
    ProfileComment comment;
};
static_assert(sizeof(IDLC_DLC_RECORD) == 117 && offsetof(IDLC_DLC_RECORD, isdn_incoming_dir) == 41);

/// SNA over X.25. It bears the name of the X.25 link that it runs on.
struct X25_DLC_RECORD {
    static constexpr RecordType type = RecordType::X25Dlc;
    static constexpr ProfileName default_name = ProfileName::blank();

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    Reserved<2> reserved;
    YesNoWord free_link;
    Reserved<15> reserved_2;
    Text<4> max_i_field_size;       ///< decimal digits
    Text<3> number_incoming_links;  ///< decimal digits
    YesNoWord negotiate_pkt_size;
    YesNoWord negotiate_window_size;
    LittleEndian<StationRole> default_link_station_role;
    Text<3> default_retry_count;  ///< decimal digits
    Text<4> default_timeout;      ///< decimal digits
    Reserved<1> reserved_3;
    YesNoWord accept_reverse_charges;
    YesNoWord calling_address_req;
};
static_assert(sizeof(X25_DLC_RECORD) == 128 && offsetof(X25_DLC_RECORD, max_i_field_size) == 103);

}  // namespace tellurin
