// X.25 links with their adapters and permanent circuits, the directory, and the routes with their order.
#pragma once

#include <cstddef>

#include "formats/profile_contents.h"
#include "formats/record_header.h"

namespace tellurin {

/// Decimal digits, blank-padded.
using X25Address = Text<15>;
using X25AddressExtension = Text<32>;

/// The earlier edition allows packets of at most 1024 bytes.
enum class X25Edition : uint16_t { Earlier = 1, Later = 2 };
enum class X25Modulo : uint16_t { Of8 = 1, Of128 = 2 };
enum class X25AdapterClass : uint16_t { Isdn = 1, Line = 2 };

struct X25_LINK_RECORD {
    static constexpr RecordType type = RecordType::X25Link;
    static constexpr ProfileName default_name = ProfileName::padded("M1");

    enum Filter { ByAdapterName, ByAdapterClass, FilterCount };

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    ProfileName adapter_name;  ///< the key of its X25_LINK_ADAPTER_RECORD; the writers repeat the link's name
    uint8_t network_type;
    X25Address local_address;
    Le16 operation_mode;
    LittleEndian<X25Edition> ccitt_comp;
    Le16 init_link_mode;
    Le16 link_set_up_mode;
    Reserved<2> reserved;
    YesNoWord auto_call_unit;
    Le16 disconnect_delay_timeout;
    Le16 connect_timeout;
    LittleEndian<X25Modulo> frame_seq_mod;
    Le16 window_size;
    Text<6> frame_retry_timeout;  ///< decimal digits
    Le16 frame_retry_count;
    Le16 inop_timeout;
    Le16 low_pvc_number;  ///< this and the count follow the link's PVC records
    Le16 number_pvc;
    Le16 low_inonly_svc_number;
    Le16 number_inonly_svc;
    Le16 low_2way_svc_number;
    Le16 number_2way_svc;
    Le16 low_outonly_svc_number;
    Le16 number_outonly_svc;
    Le16 restart_req_timeout;
    Le16 call_req_timeout;
    Le16 reset_req_timeout;
    Le16 clear_req_timeout;
    Le16 ack_timeout;
    Le16 data_pkt_timeout;
    Le16 int_pkt_timeout;
    Le16 reset_req_retry;
    Le16 clear_req_retry;
    Le16 svc_default_incoming_pkt;
    Le16 svc_default_outgoing_pkt;
    Le16 svc_max_incoming_pkt;
    Le16 svc_max_outgoing_pkt;
    LittleEndian<X25Modulo> pkt_seq_mod;
    Le16 svc_default_incoming_window;
    Le16 svc_default_outgoing_window;
    Le16 svc_max_incoming_window;
    Le16 svc_max_outgoing_window;
    Le16 pvc_default_incoming_pkt;
    Le16 pvc_default_outgoing_pkt;
    Le16 pvc_default_incoming_window;
    Le16 pvc_default_outgoing_window;
    LittleEndian<X25AdapterClass> adapter_class;  ///< follows the adapter record's type
    Le16 isdn_service_class;
    Le16 isdn_channel;
    Le16 isdn_notification_class;
    YesNoWord isdn_perm_connection;
    Text<32> isdn_perm_connection_name;
    ConnectionName isdn_outgoing_dir;
    ConnectionName isdn_incoming_dir;
    YesNoWord isdn_x32_signal;
    Text<32> isdn_dte_id;
    Text<32> isdn_dte_signature;

    unsigned svc_count() const { return number_inonly_svc + number_2way_svc + number_outonly_svc; }
};
static_assert(sizeof(X25_LINK_RECORD) == 338 && offsetof(X25_LINK_RECORD, low_pvc_number) == 138 &&
              offsetof(X25_LINK_RECORD, adapter_class) == 198 && offsetof(X25_LINK_RECORD, isdn_incoming_dir) == 256);

struct X25_LINK_ADAPTER_RECORD {
    static constexpr RecordType type = RecordType::X25LinkAdapter;
    static constexpr ProfileName default_name = ProfileName::padded("M8");
    static constexpr uint16_t slot_count = 16;
    static constexpr uint16_t isdn_adapter_type = 2;

    enum Filter { BySlot, FilterCount };

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    Le16 adapter_slot_number;  ///< counted from 1
    Le16 adapter_type;
    Reserved<8> unused;
};
static_assert(sizeof(X25_LINK_ADAPTER_RECORD) == 96 && offsetof(X25_LINK_ADAPTER_RECORD, adapter_slot_number) == 84);

struct X25_PVC_RECORD {
    static constexpr RecordType type = RecordType::X25Pvc;
    static constexpr ProfileName default_name = ProfileName::padded("<PVC>");

    enum Filter { ByLink, ByChannel, FilterCount };

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    ProfileName link_name;
    Le16 logical_channel_number;
    YesNoWord sna_entry_type;
    Le16 incoming_pkt_size;
    Le16 outgoing_pkt_size;
    uint8_t incoming_window_size;
    uint8_t outgoing_window_size;
    LittleEndian<X25Edition> remote_ccitt_comp;
    Reserved<16> unused;
};
static_assert(sizeof(X25_PVC_RECORD) == 120 && offsetof(X25_PVC_RECORD, remote_ccitt_comp) == 102);

/// A remote entry names one link. A local one has an X25_LOCAL_ADDRESS_RECORD for each of its links.
enum class X25DirectoryKind : uint16_t { Remote = 1, Local = 2 };
enum class X25Circuit : uint16_t { Switched = 1, Permanent = 2 };

struct X25_DIRECTORY_RECORD {
    static constexpr RecordType type = RecordType::X25Directory;
    static constexpr ProfileName default_local_name = ProfileName::padded("M1");
    static constexpr ProfileName default_sna_pvc_name = ProfileName::padded("M2");
    static constexpr ProfileName default_nsna_pvc_name = ProfileName::padded("M3");
    static constexpr ProfileName default_sna_svc_name = ProfileName::padded("M4");
    static constexpr ProfileName default_nsna_svc_name = ProfileName::padded("M5");

    enum Filter { ByKind, BySna, ByLink, ByCircuit, ByPvc, ByRemoteAddress, FilterCount };

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    LittleEndian<X25DirectoryKind> kind;
    ProfileName link_name;
    LittleEndian<X25Circuit> circuit;
    YesNoWord sna_entry_type;
    ProfileName pvc_name;
    X25Address remote_address;
    X25AddressExtension remote_address_ext;
    Reserved<1> reserved;
    Le16 cmd_retry_count;
    Le16 resp_timeout;
    LittleEndian<StationRole> link_station_role;
    LittleEndian<X25Edition> remote_ccitt_comp;
    YesNoWord req_reverse_charges;
    YesNoWord accept_reverse_charges;
    YesNoWord retry_call_collision;
    Reserved<2> unused;
};
static_assert(sizeof(X25_DIRECTORY_RECORD) == 170 && offsetof(X25_DIRECTORY_RECORD, cmd_retry_count) == 154);

struct X25LocalAddressKey {
    ProfileName directory_name;
    Text<2> entry_number;  ///< "01" to "08"
};

struct X25_LOCAL_ADDRESS_RECORD {
    static constexpr RecordType type = RecordType::X25LocalAddress;
    static constexpr Text<10> default_name = Text<10>::padded("M1      09");

    enum Filter { ByDirectory, ByLink, ByAddress, ByAddressExtension, FilterCount };

    RecordHeader header;
    X25LocalAddressKey key;
    ProfileName link_name;
    X25Address local_address;
    X25AddressExtension local_address_ext;
};
static_assert(sizeof(X25_LOCAL_ADDRESS_RECORD) == 81 && offsetof(X25_LOCAL_ADDRESS_RECORD, link_name) == 26);

struct X25_ROUTE_RECORD {
    static constexpr RecordType type = RecordType::X25Route;
    static constexpr ProfileName default_name = ProfileName::padded("m7");
    /// The link name of a route that serves every link.
    static constexpr ProfileName any_link = ProfileName::padded("*");

    enum Filter { ByLink, BySna, ByCallUserData, FilterCount };

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    ProfileName link_name;
    Text<4> call_user_data;  ///< hexadecimal digits
    X25Address called_address;
    X25Address calling_address;
    X25AddressExtension called_address_ext;
    X25AddressExtension calling_address_ext;
    YesNoWord remote_sna_entry_type;
    Reserved<46> unused;
};
static_assert(sizeof(X25_ROUTE_RECORD) == 238 && offsetof(X25_ROUTE_RECORD, remote_sna_entry_type) == 190);

/// The routes that a configuration gets, in this order, with its first X.25 definition.
constexpr ProfileName DEFAULT_X25_ROUTES[] = {ProfileName::padded("SNAELC80"), ProfileName::padded("SNAELC84"),
                                              ProfileName::padded("SNAQLC80"), ProfileName::padded("SNAQLC84")};

/// The order in which the routes are tried. It is no entry: it lies in the area that the profile header names for it.
struct X25_ROUTE_BLOCK {
    static constexpr size_t capacity = 300;

    Reserved<1> reserved;
    FlagByte order_initialised;  ///< exactly 1 once the default routes have been added
    Reserved<2> reserved_2;
    Le16 entry_count;
    Reserved<2> reserved_3;
    Le16 pending_index;  ///< the entry whose record is being added or deleted
    Reserved<22> reserved_4;
    ProfileName entries[capacity];  ///< those beyond the count may hold stale names
};
static_assert(sizeof(X25_ROUTE_BLOCK) == 2432 && offsetof(X25_ROUTE_BLOCK, entries) == 32);

}  // namespace tellurin
