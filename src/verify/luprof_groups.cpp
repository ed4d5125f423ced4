// Stored configurations hold these columns exactly so. In particular a number kept as text is copied with its padding,
// and a name with its NUL.
#include "verify/luprof_groups.h"

#include "verify/common.h"

namespace tellurin::verify {
namespace {

// A link with more routes than this gets only their number; see add_routes().
constexpr size_t max_listed_routes = 7;

/// Where the names of a link's routes go.
constexpr struct {
    // Places on one line lie 16 columns apart, which is room for eight bytes in hexadecimal.
    size_t line;
    size_t column;
} route_places[max_listed_routes] = {{3, 41}, {4, 5}, {4, 21}, {4, 37}, {4, 53}, {5, 5}, {5, 21}};

std::string digits(unsigned value, size_t width) {
    return NUMBER_TO_DECIMAL_TEXT(value, width);
}

/// At least two digits.
std::string hex_number(unsigned value) {
    return hex(static_cast<uint16_t>(value), 2);
}

/// The bytes as they are stored, so a word has its low byte first.
std::string hex_field(const auto& field) {
    return hex_bytes(bytes_of(field));
}

// The text 20 is parsed to 0x0014 and comes out as 1400.
std::string hex_word_of(std::string_view decimal_text) {
    return hex_field(Le16(DECIMAL_TEXT_TO_NUMBER(decimal_text)));
}

std::string copied(const auto& text) {
    return std::string(text.view());
}
// Widens a number kept as text without parsing it: 0 in front of 265 gives 0265.
std::string after(std::string_view zeros, const auto& text) {
    return concat(zeros, text.view());
}

bool yes(YesNo value) {
    return value == YesNo::Yes;
}
std::string flag(bool set) {
    return set ? "1" : "0";
}
std::string hex_flag(bool set) {
    return hex_number(set);
}

/// The character for the role, of those for secondary, primary and negotiable.
std::string role_code(StationRole role, std::string_view codes) {
    // Role values start at 1: with the codes 213, secondary gives 2, primary 1 and negotiable 3. A
    // value of 0 wraps to a huge index and, like one past the end, gives an empty text, which
    // leaves the pattern's character in place.
    const size_t index = to_number(role) - size_t{1};
    return index < codes.size() ? std::string(1, codes[index]) : "";
}

size_t length_of(const X25Address& address) {
    // Without a blank, find() returns npos and the full size is the length.
    return std::min(address.view().find(' '), address.size());
}

/// The routes for all links come first.
std::vector<ProfileName> sna_routes_of(const X25_LINK_RECORD& link, const X25Definitions& x25) {
    std::vector<ProfileName> names;
    // One pass for each name keeps stored order within both parts. The order matters because
    // add_routes() assigns places by index.
    for (const ProfileName& link_name : {X25_ROUTE_RECORD::any_link, link.name}) {
        for (const auto& route : x25.routes) {
            if (route.link_name == link_name && yes(route.remote_sna_entry_type)) names.push_back(route.name);
        }
    }
    return names;
}

void add_routes(Cells& cells, const std::vector<ProfileName>& routes) {
    if (routes.empty()) return;
    cells.push_back({3, 39, hex_number(routes.size())});
    if (routes.size() > max_listed_routes) return;
    for (size_t i = 0; i < routes.size(); ++i) {
        cells.push_back({route_places[i].line, route_places[i].column, hex_field(routes[i])});
    }
}

// The address is padded to 32 characters so that it covers whatever the pattern held in columns 19
// to 50, while the length at column 16 leaves the padding out. remote_ccitt_comp is stored from 1
// and written from 0.
Cells switched_circuit_cells(const X25_DIRECTORY_RECORD& entry) {
    return {
        {1, 16, digits(length_of(entry.remote_address), 2)},
        {1, 62, "1"},
        {1, 19, padded_to(entry.remote_address.view(), 32)},
        {2, 5, hex_field(entry.name)},
        {2, 21, hex_number(to_number(entry.remote_ccitt_comp.get()) - 1)},
        {2, 37, hex_field(Le16(0))},
        {2, 41, hex_flag(yes(entry.retry_call_collision))},
    };
}

Cells permanent_circuit_cells(const X25_DIRECTORY_RECORD& entry, const X25_PVC_RECORD& pvc) {
    // The channel stands where a switched circuit has its address, as three raw bytes with the
    // high byte before the low: channel 0x0102 gives FF 01 02, and the 03 at column 16 matches
    // their count. Building the text from a list of characters keeps zero bytes in it.
    const uint16_t channel = pvc.logical_channel_number;
    return {
        {1, 16, "03"},
        {1, 62, "2"},
        {1, 19, {'\xFF', static_cast<char>(channel >> 8), static_cast<char>(channel)}},
        {1, 52, "1"},
        {2, 5, hex_field(entry.pvc_name)},
        {2, 21, hex_number(to_number(pvc.remote_ccitt_comp.get()) - 1)},
        {2, 37, hex_field(pvc.incoming_pkt_size)},
        {2, 41, hex_flag(false)},
    };
}

}  // namespace

Cells sdlc_cells(const SDLC_DLC_RECORD& link) {
    const bool switched = link.line_type == SdlcLineType::Switched;
    const bool over_isdn = link.flags & link.Isdn;
    return {
        {1, 10, hex_field(link.adapter_number)},
        {1, 12, flag(yes(link.free_link))},
        {1, 20, switched ? "1" : "2"},
        {1, 23, role_code(link.link_station_role, "213")},
        {1, 51, flag(yes(link.accept_call))},
        {1, 26, after("0", link.max_i_field_size)},
        {1, 33, after("00", link.receive_count)},
        {1, 37, after("00", link.send_count)},
        {1, 44, digits(30 + (switched ? 60 * link.dsr_timeout : 0), 5)},
        {1, 50, flag(over_isdn)},
        {1, 52, digits(link.dedicated_logical_adapters & 0xFF, 2)},
        {1, 54, copied(link.isdn_incoming_dir)},
        {2, 5, switched ? "01" : "02"},
        {2, 7, link.local_station_address.is_blank() ? "00" : copied(link.local_station_address)},
        {2, 9, hex_number(link.line_mode)},
        {2, 11, yes(link.nrzi) ? "02" : "01"},
        {2, 25, hex_flag(over_isdn)},
        {2, 13, hex_number(link.modem_rate)},
        {2, 15, hex_number(link.xid_repoll_count)},
        {2, 17, hex_number(link.non_xid_repoll_count)},
        {2, 19, hex_number(link.dsr_timeout)},
        {2, 21, after("0", link.send_count)},
        {2, 23, after("0", link.receive_count)},
    };
}

// Fields kept as text are copied as they stand, while those written through hex_field() show their
// stored bytes, so a word of 7 reads 0700.
Cells idlc_cells(const IDLC_DLC_RECORD& link) {
    return {
        {1, 10, hex_field(link.adapter_number)},   {1, 12, flag(yes(link.free_link))},
        {1, 51, flag(yes(link.accept_call))},      {1, 26, copied(link.idlc_n201)},
        {1, 40, digits(link.max_link_station, 3)}, {1, 52, digits(link.dedicated_logical_adapters, 2)},
        {1, 54, copied(link.isdn_incoming_dir)},   {2, 19, copied(link.local_station_address)},
        {2, 5, hex_field(link.idlc_t200)},         {2, 13, hex_field(link.idlc_n200)},
        {2, 9, hex_field(link.idlc_t203)},         {2, 15, hex_field(link.idlc_k)},
        {2, 17, hex_field(link.idlc_nw)},
    };
}

Cells lan_cells(const LAN_ADAPTER_ENTRY& adapter, const DlcNames& names) {
    const LanKind kind = adapter.adapter_type;
    const ProfileName* name = names.of(kind);
    return {
        {1, 2, name ? copied(*name) : ""},
        {1, 12, flag(yes(adapter.free_link))},
        {1, 13, copied(adapter.per_incoming_calls)},
        {1, 16, copied(adapter.tuning_value)},
        {1, 26, copied(adapter.max_i_field_size)},
        {1, 33, after("00", adapter.receive_count)},
        {1, 37, after("00", adapter.send_count)},
        {1, 40, copied(adapter.max_link_station)},
        {2, 17,
         kind == LanKind::PcNet      ? "02"
         : kind == LanKind::Kolvanet ? "03"
                                     : "01"},
        {2, 31, hex_field(adapter.casm_lan_id)},
        {2, 47, hex_flag(yes(adapter.send_alert))},
    };
}

// The controller address passes through text on its way to hexadecimal: 5 becomes the character 5
// and then that character's code, not 05.
Cells twinax_cells(const TWINAX_DLC_RECORD& link) {
    return {
        {1, 26, after("0", link.max_i_field_size)},
        {2, 5, hex_bytes(text_bytes(digits(link.controller_address, 1)))},
    };
}

Cells x25_link_cells(const X25_LINK_RECORD& link, const X25_DLC_RECORD& dlc, uint8_t adapter,
                     const X25Definitions& x25) {
    const unsigned incoming = DECIMAL_TEXT_TO_NUMBER(dlc.number_incoming_links.view());
    const unsigned stations =
        incoming + std::count_if(x25.directory.begin(), x25.directory.end(), [&](const auto& entry) {
            return is_remote_sna(entry) && entry.link_name == link.name;
        });
    // Without negotiation both limits are zeros; otherwise each word gives four digits, so 128 and
    // 256 give 80000001.
    const auto limits = [](YesNo negotiated, Le16 incoming_limit, Le16 outgoing_limit) {
        return negotiated == YesNo::No ? "00000000" : hex_field(incoming_limit) + hex_field(outgoing_limit);
    };
    Cells cells = {
        {1, 10, hex_field(adapter)},
        {1, 12, flag(yes(dlc.free_link))},
        {1, 40, digits(stations, 3)},
        {1, 13, stations != 0 ? digits(incoming != 0, 3) : ""},
        {1, 20, yes(link.auto_call_unit) ? "1" : "2"},
        {1, 23, role_code(dlc.default_link_station_role, "013")},
        {1, 26, after("0", dlc.max_i_field_size)},
        {2, 5, hex_number(x25.dlcs.size())},
        {2, 7, hex_field(link.adapter_name)},
        {2, 23, hex_field(link.name)},
        {2, 39, yes(link.auto_call_unit) ? "01" : "02"},
        {2, 41, hex_number(to_number(link.ccitt_comp.get()) - 1)},
        {2, 43, hex_number(length_of(link.local_address))},
        {2, 45, hex_field(link.local_address)},
        {2, 75, hex_flag(yes(dlc.calling_address_req))},
        {3, 5, hex_word_of(dlc.default_retry_count.view())},
        {3, 9, hex_word_of(dlc.default_timeout.view())},
        {3, 13, hex_flag(yes(dlc.accept_reverse_charges))},
        {3, 15, hex_field(link.svc_default_incoming_pkt)},
        {3, 19, hex_field(link.svc_default_outgoing_pkt)},
        {3, 23, limits(dlc.negotiate_pkt_size, link.svc_max_incoming_pkt, link.svc_max_outgoing_pkt)},
        {3, 31, limits(dlc.negotiate_window_size, link.svc_max_incoming_window, link.svc_max_outgoing_window)},
    };
    add_routes(cells, sna_routes_of(link, x25));
    return cells;
}

Cells x25_directory_cells(const X25_DIRECTORY_RECORD& entry, uint8_t adapter, const X25Definitions& x25) {
    // The result matters only for a circuit that is not switched; if no PVC record has the name,
    // an empty record stands in.
    const X25_PVC_RECORD* pvc = find_named(x25.pvcs, entry.pvc_name);
    Cells cells = entry.circuit == X25Circuit::Switched ? switched_circuit_cells(entry)
                                                        : permanent_circuit_cells(entry, pvc ? *pvc : X25_PVC_RECORD{});
    // The slot is decimal here but hexadecimal in the link's group: slot 16 reads 16 here and 10
    // there.
    const Cells common = {
        {1, 11, digits(adapter, 2)},
        {1, 60, role_code(entry.link_station_role, "013")},
        {2, 23, hex_flag(yes(entry.req_reverse_charges))},
        {2, 25, hex_flag(yes(entry.accept_reverse_charges))},
        {2, 29, hex_field(entry.cmd_retry_count)},
        {2, 33, hex_field(entry.resp_timeout)},
    };
    cells.insert(cells.end(), common.begin(), common.end());
    return cells;
}

// The converter picks directory entries by this test and x25_link_cells() counts stations by it,
// so the count agrees with the entries copied.
bool is_remote_sna(const X25_DIRECTORY_RECORD& entry) {
    return entry.kind == X25DirectoryKind::Remote && yes(entry.sna_entry_type);
}

}  // namespace tellurin::verify
