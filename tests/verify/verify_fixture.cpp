/*
 * Builds a workstation whose definitions agree with one another, writes it to disk as a profile
 * with node files, and runs verification over it. Verifying first sets up the environment and the
 * shipped files. A test then changes fields of a Definitions, calls install() to write them and
 * verify() to run VERCONV; findings() and header() read the outcome back from the log and the
 * profile on disk. Records and node text refer to each other by name, so renaming one thing here
 * means changing it in several places.
 */
#include "verify/verify_fixture.h"

#include "base/text.h"
#include "formats/acdi_items.h"
#include "formats/emulator_records.h"
#include "formats/keyboard_items.h"
#include "host/drives.h"
#include "host/environment.h"
#include "host/files.h"
#include "profile/skeleton.h"

namespace tellurin::testing {
namespace {

// The links name DLCs and entries that the records below must supply, such as SDLC adapter 0,
// QOXIDLC adapter 16 and the X.25 entry FAR. PARTNER leads through NET.PARTNER and its owner
// NET.FARCP to the link LINE. Tests replace limited_resource(not_set) and (OUT), each of which
// stands here once; a second one further down would stay unchanged.
constexpr std::string_view clean_node = R"(
local_cp fq_cp_name(NET.NODE) cp_alias(NODE);
local_lu lu_name(LU1) lu_alias(LOCAL);
logical_link link_name(LINE) dlc_name(SDLC) adapter_number(0) fq_adjacent_cp_name(NET.FARCP)
    limited_resource(not_set) cp_cp_session_support(no) activate_at_startup(no);
logical_link link_name(RING) dlc_name(QOXTRNET) adapter_number(0) destination_address(x'400000000001')
    cp_cp_session_support(no) activate_at_startup(no);
logical_link link_name(TWIN) dlc_name(TWINAX) adapter_number(0) cp_cp_session_support(no) activate_at_startup(no);
logical_link link_name(ISDN) dlc_name(QOXIDLC) adapter_number(16) outgoing_dir_entry_name(OUT)
    cp_cp_session_support(no) activate_at_startup(no);
logical_link link_name(PACKET) dlc_name(X25DLC) x25_dir_entry_name(FAR) cp_cp_session_support(no)
    activate_at_startup(no);
partner_lu fq_partner_lu_name(NET.PARTNER) partner_lu_alias(PARTNER);
partner_lu_location fq_partner_lu_name(NET.PARTNER) fq_owning_cp_name(NET.FARCP) local_node_nn_server(no);
)";

// The letter also makes the long name, A giving HOSTA, which the server record refers to. The
// keyboard, colour and file-transfer names must match what install() puts into the profile.
EMULATOR_SESSION_RECORD session(char letter, SessionKind kind, SessionType type, SessionHostType host) {
    return {.letter = letter,
            .kind = kind,
            .long_session_name = named(concat("HOST", letter)),
            .session_type = type,
            .enhanced_keyboard_name = named("ENKEYS"),
            .at_keyboard_name = named("ATKEYS"),
            .color_name = named("COLORS"),
            .ft_name = named("FILES"),
            .host_type = host,
            .mode_name = named("#INTER"),
            .partner_lu = Text<17>::padded("PARTNER")};
}

// The channel makes the name, so 5 gives PVC5, the circuit that remote_entry() names.
X25_PVC_RECORD pvc(uint16_t channel) {
    return {.name = named(concat("PVC", channel)),
            .link_name = named("LINK"),
            .logical_channel_number = channel,
            .sna_entry_type = YesNo::Yes,
            .incoming_pkt_size = 512,
            .remote_ccitt_comp = X25Edition::Later};
}

// Both kinds of circuit get the same fields: the converted lines show the address 4711 for the
// switched FAR and PVC5 for the permanent NEAR.
X25_DIRECTORY_RECORD remote_entry(std::string_view name, X25Circuit circuit) {
    return {.name = named(name),
            .kind = X25DirectoryKind::Remote,
            .link_name = named("LINK"),
            .circuit = circuit,
            .sna_entry_type = YesNo::Yes,
            .pvc_name = named("PVC5"),
            .remote_address = X25Address::padded("4711"),
            .cmd_retry_count = 7,
            .resp_timeout = 300,
            .link_station_role = StationRole::Primary,
            .remote_ccitt_comp = X25Edition::Earlier,
            .req_reverse_charges = YesNo::Yes,
            .accept_reverse_charges = YesNo::No,
            .retry_call_collision = YesNo::Yes};
}

X25_ROUTE_RECORD route(std::string_view name, std::string_view link, std::string_view call_data) {
    return {.name = named(name),
            .link_name = named(link),
            .call_user_data = Text<4>::padded(call_data),
            .remote_sna_entry_type = YesNo::Yes};
}

void add_data_links(Definitions& site) {
    site.lan = {};
    site.lan.adapters[0] = {.load = YesNo::Yes,
                            .flags = LAN_ADAPTER_ENTRY::Configured,
                            .adapter_type = LanKind::TrNet,
                            .max_i_field_size = Text<5>::padded("1929"),
                            .per_incoming_calls = Text<3>::padded("25"),
                            .tuning_value = Text<3>::padded("080"),
                            .send_count = {'2'},
                            .receive_count = {'3'},
                            .max_link_station = Text<3>::padded("16"),
                            .free_link = YesNo::No,
                            .send_alert = YesNo::Yes,
                            .casm_lan_id = named("LAN1")};
    // Tests copy this first link to get further adapters, so it must stay at index 0.
    site.sdlc = {{.adapter_number = 0,
                  .flags = SDLC_DLC_RECORD::Configured,
                  .max_i_field_size = Text<4>::padded("521"),
                  .free_link = YesNo::No,
                  .line_type = SdlcLineType::Switched,
                  .dsr_timeout = 5,
                  .xid_repoll_count = 20,
                  .non_xid_repoll_count = 7,
                  .link_station_role = StationRole::Secondary,
                  .local_station_address = Text<2>::padded("C1"),
                  .line_mode = 1,
                  .nrzi = YesNo::Yes,
                  .modem_rate = 2,
                  .receive_count = {'6'},
                  .send_count = {'4'},
                  .accept_call = YesNo::No,
                  .isdn_incoming_dir = ConnectionName::blank()}};
    // The memory at 0xD8 is two steps above the sessions' 0xD6, the smallest distance that brings
    // no OVK0826W.
    site.twinax = {.name = TWINAX_DLC_RECORD::only_name,
                   .max_i_field_size = Text<4>::padded("1033"),
                   .controller_address = 4,
                   .io_port = Text<2>::padded("1A"),
                   .int_level = 5,
                   .shared_ram_location = 0xD8};
    // The adapter number must agree with the link ISDN in the node text. The entry IN exists only
    // once the directory tests have put it, and does no harm elsewhere because those tests alone
    // ask for the directories to be checked.
    site.idlc = {.adapter_number = 16,
                 .max_link_station = 8,
                 .free_link = YesNo::No,
                 .idlc_t200 = 300,
                 .idlc_n200 = 10,
                 .idlc_n201 = Text<5>::padded("2057"),
                 .idlc_t203 = 30,
                 .idlc_k = 7,
                 .idlc_nw = 2,
                 .accept_call = YesNo::Yes,
                 .local_station_address = Text<2>::padded("00"),
                 .dedicated_logical_adapters = 1,
                 .isdn_incoming_dir = ConnectionName::padded("IN", '\0')};
}

void add_x25(Definitions& site) {
    // Link, adapter and DLC record share the name LINK, by which they belong together.
    // low_pvc_number 5 and number_pvc 2 give the channels 5 and 6 that the PVCs take, and with 126
    // two-way circuits the total is 128.
    site.link = {.name = named("LINK"),
                 .adapter_name = named("LINK"),
                 .local_address = X25Address::padded("12345"),
                 .ccitt_comp = X25Edition::Later,
                 .auto_call_unit = YesNo::No,
                 .low_pvc_number = 5,
                 .number_pvc = 2,
                 .number_2way_svc = 126,
                 .svc_default_incoming_pkt = 128,
                 .svc_default_outgoing_pkt = 256,
                 .svc_max_incoming_pkt = 512,
                 .svc_max_outgoing_pkt = 1024,
                 .svc_max_incoming_window = 7,
                 .adapter_class = X25AdapterClass::Line,
                 .isdn_outgoing_dir = ConnectionName::blank(),
                 .isdn_incoming_dir = ConnectionName::blank()};
    site.adapter = {.name = named("LINK"), .adapter_slot_number = 2};
    site.pvcs = {pvc(5), pvc(6)};
    site.switched = remote_entry("FAR", X25Circuit::Switched);
    site.permanent = remote_entry("NEAR", X25Circuit::Permanent);
    site.local = {.key = {named("HERE"), {'0', '1'}}, .link_name = named("LINK")};
    // Both routes are needed to keep OVK0784W away while LINK has switched circuits: OWN serves it
    // by name and SHARED through the *.
    site.routes = {route("OWN", "LINK", "CB"), route("SHARED", "*", "C3")};
    site.x25_dlcs = {{.name = named("LINK"),
                      .free_link = YesNo::No,
                      .max_i_field_size = Text<4>::padded("0265"),
                      .number_incoming_links = Text<3>::padded("3"),
                      .negotiate_pkt_size = YesNo::Yes,
                      .negotiate_window_size = YesNo::No,
                      .default_link_station_role = StationRole::Negotiable,
                      .default_retry_count = Text<3>::padded("10", '\0'),
                      .default_timeout = Text<4>::padded("0300"),
                      .accept_reverse_charges = YesNo::No,
                      .calling_address_req = YesNo::Yes}};
}

}  // namespace

Definitions::Definitions()
    : workstation{.comment = ProfileComment::padded("Third floor"), .level = WorkstationLevel::Standalone},
      ports{"COM0", "COM2"},
      sessions_common{.local_lu = named("LOCAL"), .shared_ram_location = 0xD6},
      session_3270(session('A', SessionKind::Host3270ByTerminal, SessionType::Display, SessionHostType::As400)),
      display_5250(session('B', SessionKind::Host5250, SessionType::Display, SessionHostType::As400)),
      printer_5250(session('C', SessionKind::Host5250, SessionType::Printer, SessionHostType::Sys36)),
      server{.name = named("SERVER"), .form = SrpiServerForm::ByNau, .long_session_name = named("HOSTA")},
      node_text(clean_node) {
    add_data_links(*this);
    add_x25(*this);
}

// Replaces the first occurrence. The old text must be present: otherwise find() gives npos and
// std::string::replace throws std::out_of_range.
void Definitions::replace_in_node_text(std::string_view old_text, std::string_view new_text) {
    node_text.replace(node_text.find(old_text), old_text.size(), new_text);
}

void Definitions::install() const {
    // Starting from the skeleton, not from the file on disk, keeps earlier installs and
    // conversions out of the new profile.
    ProfileBuilder profile = profile_skeleton();
    profile.put_item(SERVICE_LOAD_ITEM{.load_sna_appc = 1}).put_item(workstation).put_item(lan);
    profile.put_entry(ItemType::AtKeyboard, "ATKEYS", bytes_of(KEYBOARD_DEFINITION{}));
    profile.put_entry(ItemType::EnhancedKeyboard, "ENKEYS", bytes_of(KEYBOARD_DEFINITION{}));
    for (const std::string& port : ports) profile.put_item(ACDI_PORT_ITEM{.name = named(port)}, port);

    profile.put_base_record(RecordType::EmulatorSession, bytes_of(sessions_common));
    profile.put_record(EMULATOR_COLOR_RECORD{.name = named("COLORS")});
    profile.put_record(FILE_TRANSFER_RECORD{.name = named("FILES")});
    profile.put_record(session_3270).put_record(display_5250).put_record(printer_5250).put_record(server);
    profile.put_record(link).put_record(adapter).put_record(switched).put_record(permanent).put_record(local);
    // HERE takes two records: this directory record and local, whose key adds 01 to the name.
    profile.put_record(X25_DIRECTORY_RECORD{.name = named("HERE"), .kind = X25DirectoryKind::Local});
    if (twinax) profile.put_record(*twinax);
    if (idlc) profile.put_record(*idlc);
    for (const auto& record : sdlc) profile.put_record(record);
    for (const auto& record : pvcs) profile.put_record(record);
    for (const auto& record : routes) profile.put_record(record);
    for (const auto& record : x25_dlcs) profile.put_record(record);

    profile.header().status() = area_flag::changed;
    // Filling with 0xFF sets the bit of each record type, so the mark does not depend on which
    // records a test has altered.
    profile.header().changed_types.bits.bytes.fill(0xFF);
    // Comes after the other header changes, so a test has the final word over what is written to
    // disk.
    adjust_header(profile.header());
    put(config_file, profile.bytes());

    // An earlier install may have left these files behind; where there are none the deletion
    // fails, which does not matter.
    for (const char* file : {text_file, security_file, binary_file}) ignore_failure(host::delete_file(file));
    // An empty node text thus stands for a workstation without node files, which tests see as
    // OVK1259W when there are no errors.
    if (node_text.empty()) return;
    put(text_file, node_text);
    put(security_file, "");
}

Verifying::Verifying() {
    host::set_variable("PATH", R"(C:\TLLIB)");
    host::set_variable("DPATH", R"(C:\TLLIB)");
    put(R"(C:\TLLIB\TL.INI)", "");
    put(luprof_file, *host::read_data_file("LUPROF.DAT"));
    put(R"(C:\TLLIB\VERBKEYS.CTL)", *host::read_data_file("VERBKEYS.CTL"));
    put(config_file, *host::read_data_file("OVKCFGT.DAT"));
    // The current directory is not the one with the files, so a file named without its path has to
    // be found through PATH or DPATH.
    EXPECT_TRUE(host::enter_directory(R"(C:\WORK.DIR)"));
}

VERIFY_REQUEST Verifying::verify(VERIFY_REQUEST request, ProfileMode mode) {
    // Emptied first, so that findings() sees this run alone.
    put(verify_log, "");
    auto profile = Profile::open(config_file, mode);
    EXPECT_TRUE(profile);
    // The profile is a local object that stays open until the function returns, which keeps this
    // handle usable throughout VERCONV.
    request.profile_handle = profile->number();
    request.caller_kind = VERIFY_CALLER_RESPONSE_FILE;
    if (!request.config_file_name) request.config_file_name = config_file;
    // VERCONV leaves its results, severity among them, in the request. As this is a copy, the
    // caller can use its own request again for the next case.
    VERCONV(&request);
    return request;
}

std::string Verifying::findings() {
    // The views in identifiers point into this string, so it must outlive them.
    const std::string log = contents(verify_log);
    std::vector<std::string_view> identifiers;
    for (const std::string_view line : split_lines(log)) {
        if (line.starts_with("OVK")) identifiers.push_back(line.substr(0, line.find(':')));
    }
    std::string joined;
    // The first and last OVK lines are left out, as they open and close the log of a run: three
    // identifiers give just the middle one, two or fewer an empty string. Comparing i + 1 with
    // size() avoids size() - 1, which would wrap around when there are none.
    for (size_t i = 1; i + 1 < identifiers.size(); ++i) joined += concat(i == 1 ? "" : " ", identifiers[i]);
    return joined;
}

PROFILE_HEADER Verifying::header() {
    return load_padded<PROFILE_HEADER>(text_bytes(contents(config_file)));
}

}  // namespace tellurin::testing
