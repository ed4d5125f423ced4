/*
 * Builds one OlderConfiguration filled across workstation, data links, X.25, keyboards, 3270 and
 * 5250 emulation, ports, node definitions and gateway. Each helper writes its own part into the
 * shared object, some of it as plain fields and some as record structures handed over as raw
 * bytes. Parts refer to one another by name, such as a session naming a keyboard or a route naming
 * a circuit's link, so a name changed in one helper has to be changed where the others use it.
 * OlderConfiguration::complete runs the helpers in a fixed order and returns the result.
 */
#include "base/text.h"
#include "formats/acdi_items.h"
#include "formats/keyboard_items.h"
#include "formats/server_records.h"
#include "formats/x25_records.h"
#include "support/older_configuration.h"

namespace tellurin::testing {
namespace {

using namespace older;
using enum YesNo;

/// Fills a text field of whichever width.
struct text {
    // Not owned: the characters have to live until the conversion to Text has run, which string
    // literals and temporaries within the same statement do.
    std::string_view value;

    // The compiler deduces N from the field being initialized, so the same text{"..."} form suits
    // a field of two characters or of eight and no width is written at the call.
    template <size_t N>
    operator Text<N>() const {
        return Text<N>::padded(value);
    }
};

// Takes only the workstation settings, unlike the other helpers, so complete() has to call it
// outside its loop.
void add_workstation(WORKSTATION_SETTINGS& workstation) {
    workstation.machine_type = text{"8570"};
    workstation.machine_serial_number = text{"1234567"};
    workstation.machine_model = text{"A21"};
    workstation.plant_of_manufacture = text{"23"};
    workstation.trans_table = text{"OLD.XLT"};
    workstation.modem_characters = text{"!@#$"};
    workstation.load_srpi = workstation.start_emulators = 1;
    // The two enumerators index the arrays by emulator kind, and both kinds are marked for
    // loading.
    workstation.load_emulator[workstation.ByNau3270] = workstation.load_emulator[workstation.Host5250] = 1;
    // The two kinds cover different ways of starting sessions: 5250 sets the flag for all
    // sessions, while 3270 names a single one, HOSTA, which add_3270 defines.
    workstation.start_all_sessions[workstation.Host5250] = 1;
    workstation.started_sessions[workstation.ByNau3270][0] = text{"HOSTA"};
}

// Covers three kinds of link in two ways: SDLC and LAN settings are assigned to adapter slots,
// while twinax becomes a record of its own.
void add_data_links(OlderConfiguration& old) {
    // Serves only as a source of bytes for the adapter slot below; members not named here,
    // including those ahead of line_type, stay at their defaults.
    const SDLC_DLC_RECORD line{.line_type = SdlcLineType::Switched,
                               .dsr_timeout = 3,
                               .xid_repoll_count = 20,
                               .non_xid_repoll_count = 9,
                               .link_station_role = StationRole::Secondary,
                               .local_station_address = text{"C1"},
                               .line_mode = 1,
                               .nrzi = No,
                               .modem_rate = 1,
                               .receive_count = text{"5"},
                               .send_count = text{"6"}};
    // Copies 20 bytes of the record, starting at line_type, as one block. Inserting, removing or
    // resizing a member within that run shifts what the slot holds, so the 20 and the record
    // layout must change together. Index 1 is the second slot; add_gateway's host connection names
    // Sdlc with adapter 2.
    old.sdlc.adapters[1] = {.load = Yes,
                            .configured = 1,
                            .max_ru_size = text{"0512"},
                            .free_link = No,
                            .line_settings = *load<Bytes<20>>(bytes_of(line), offsetof(SDLC_DLC_RECORD, line_type))};
    // The blanks in link_settings are part of the value: it is a single packed text of 11
    // characters, so trimming or realigning it moves the later digits to other columns.
    old.lan.adapters[0] = {.load = Yes,
                           .configured = 1,
                           .kind = LanKind::TrNet,
                           .max_ru_size = text{"1920"},
                           .link_settings = text{"0  80 3216 "},
                           .free_link = No,
                           .send_alert = No,
                           .connection_network_name = text{"OLDLAN"}};
    old.add_record(EntryType::TwinaxDlc, bytes_of(TWINAX_DLC_SETTINGS{.name = text{"TWINAX"},
                                                                      .load = Yes,
                                                                      .max_ru_size = text{"1024"},
                                                                      .controller_choice = 2,
                                                                      .adapter_type = 1,
                                                                      .io_port = text{"30"},
                                                                      .int_level_choice = 4,
                                                                      .shared_ram_choice = 5}));
}

// Returns the link that the rest of add_x25 refers to as PACKET. Its adapter_name, CARD, has to
// match the adapter record added there.
X25_LINK_RECORD x25_link() {
    // Channel numbers are given as a lowest number plus a count. The permanent circuits start at 1
    // with a count of 1, leaving just channel 1, which CIRCUIT uses; the two-way switched channels
    // start at 512 with a count of 2, giving 512 and 513. The starts 1, 256, 512 and 768 rise in
    // that order, so the ranges do not overlap. A frame window of 7 is the largest that modulo 8
    // numbering allows.
    X25_LINK_RECORD link{.name = text{"PACKET"},
                         .comment = text{"Old link"},
                         .adapter_name = text{"CARD"},
                         .network_type = 1,
                         .local_address = text{"4711"},
                         .operation_mode = 1,
                         .ccitt_comp = X25Edition::Later,
                         .init_link_mode = 1,
                         .link_set_up_mode = 1,
                         .auto_call_unit = No,
                         .connect_timeout = 45,
                         .frame_seq_mod = X25Modulo::Of8,
                         .window_size = 7,
                         .frame_retry_timeout = text{"3000"},
                         .frame_retry_count = 10,
                         .inop_timeout = 30,
                         .low_pvc_number = 1,
                         .number_pvc = 1,
                         .low_inonly_svc_number = 256,
                         .low_2way_svc_number = 512,
                         .number_2way_svc = 2,
                         .low_outonly_svc_number = 768,
                         .reset_req_retry = 1,
                         .clear_req_retry = 1,
                         .pkt_seq_mod = X25Modulo::Of8};
    // Groups of members sharing one value are assigned after the initializer, since a designated
    // initializer cannot set several members at once.
    link.restart_req_timeout = link.call_req_timeout = link.reset_req_timeout = link.clear_req_timeout =
        link.int_pkt_timeout = 180;
    // The default sizes equal the maximum sizes, so a default can't exceed its limit; raising a
    // default means raising its maximum too.
    link.svc_default_incoming_pkt = link.svc_default_outgoing_pkt = link.svc_max_incoming_pkt =
        link.svc_max_outgoing_pkt = 128;
    link.pvc_default_incoming_pkt = link.pvc_default_outgoing_pkt = 256;
    // Again default equals maximum. Packet windows must stay below the modulo, so with modulo 8
    // both this 2 and the 3 for permanent circuits fit in 1 to 7.
    link.svc_default_incoming_window = link.svc_default_outgoing_window = link.svc_max_incoming_window =
        link.svc_max_outgoing_window = 2;
    link.pvc_default_incoming_window = link.pvc_default_outgoing_window = 3;
    return link;
}

// Adds the adapter first, then the link that names it, then the circuit, directory entries, local
// address, routes and DLC profile that belong to that link.
void add_x25(OlderConfiguration& old) {
    // Sets its bit with |= because add_gateway adds more bits to the same field; a plain
    // assignment in either helper could drop the other's.
    old.network_features |= network_feature::x25;
    old.add_record(EntryType::X25LinkAdapter, bytes_of(X25_LINK_ADAPTER_RECORD{
                                                  .name = text{"CARD"}, .comment = text{}, .adapter_slot_number = 2}));
    old.add_record(EntryType::X25Link, bytes_of(x25_link()));
    // The logical channel number has to lie in the link's permanent range, which holds only
    // channel 1.
    old.add_record(EntryType::X25Pvc, bytes_of(X25_PVC_RECORD{.name = text{"CIRCUIT"},
                                                              .comment = text{},
                                                              .link_name = text{"PACKET"},
                                                              .logical_channel_number = 1,
                                                              .sna_entry_type = Yes,
                                                              .remote_ccitt_comp = X25Edition::Later}));
    // The remote entry. Its name, FARHOST, is what the LUA logical unit in add_gateway gives as
    // its X.25 entry, so the two must stay equal. The circuit is switched, hence the empty
    // pvc_name and the filled remote_address.
    X25_DIRECTORY_RECORD entry{.name = text{"FARHOST"},
                               .comment = text{},
                               .kind = X25DirectoryKind::Remote,
                               .link_name = text{"PACKET"},
                               .circuit = X25Circuit::Switched,
                               .sna_entry_type = Yes,
                               .pvc_name = text{},
                               .remote_address = text{"815"},
                               .remote_address_ext = text{},
                               .cmd_retry_count = 5,
                               .resp_timeout = 30,
                               .link_station_role = StationRole::Negotiable,
                               .remote_ccitt_comp = X25Edition::Later,
                               .req_reverse_charges = No,
                               .accept_reverse_charges = No,
                               .retry_call_collision = Yes};
    old.add_record(EntryType::X25Directory, bytes_of(entry));
    // Reuses the remote entry for a local one by changing three members; everything else,
    // including the remote address 815 and the retry settings, carries over into the second
    // record.
    entry.name = text{"HERE"};
    entry.kind = X25DirectoryKind::Local;
    entry.sna_entry_type = No;
    old.add_record(EntryType::X25Directory, bytes_of(entry));
    // Initialized by position, with the leading {} leaving the first member at its default, so
    // reordering the record's members would put these texts in the wrong places. HERE is the local
    // directory entry added just above, and 4711 repeats the link's own local address.
    old.add_record(
        EntryType::X25LocalAddress,
        bytes_of(X25_LOCAL_ADDRESS_RECORD{{}, {text{"HERE"}, text{"01"}}, text{"PACKET"}, text{"4711"}, text{}}));
    // Makes two routes that differ only in name and call data: ROUTECB for CB, then ROUTEC3 for
    // C3.
    for (const std::string_view call_data : {"CB", "C3"}) {
        // The name goes into route_order as well as into the record, and the record takes it from
        // back(), so the two can't drift apart. The concatenated string is a temporary, but it
        // lasts until push_back has finished, after the conversion to Text.
        old.route_order.push_back(text{concat("ROUTE", call_data)});
        old.add_record(
            EntryType::X25Route,
            bytes_of(X25_ROUTE_RECORD{
                {}, old.route_order.back(), text{}, text{"*"}, text{call_data}, text{}, text{}, text{}, text{}, Yes}));
    }

    // Like the SDLC record, this one exists only to supply bytes: the DLC settings take 21 of
    // them, beginning at number_incoming_links.
    const X25_DLC_RECORD calls{.number_incoming_links = text{"1"},
                               .negotiate_pkt_size = No,
                               .negotiate_window_size = No,
                               .default_link_station_role = StationRole::Negotiable,
                               .default_retry_count = text{"7"},
                               .default_timeout = text{"30"},
                               .accept_reverse_charges = No,
                               .calling_address_req = Yes};
    // The 21 has to agree with the size of call_settings and with the members that follow
    // number_incoming_links, because the block is copied without regard to member boundaries.
    old.add_record(EntryType::X25Dlc,
                   bytes_of(X25_DLC_SETTINGS{.link_name = text{"PACKET"},
                                             .comment = text{},
                                             .load = Yes,
                                             .free_link = No,
                                             .max_ru_size = text{"0256"},
                                             .call_settings = *load<Bytes<21>>(
                                                 bytes_of(calls), offsetof(X25_DLC_RECORD, number_incoming_links))}));
}

// Defines the keyboards by which the emulator sessions find their layouts: AT3270 and EN3270 are
// named by session_3270, AT5250 and EN5250 by the display and printer in add_5250. OTHER adds a
// fifth type that no session here refers to.
void add_keyboards(OlderConfiguration& old) {
    // Only the first element spells out std::pair; that fixes the element type of the list, and
    // the braced ones after it convert to the same type.
    for (const auto& [type, name] : {std::pair{EntryType::AtKeyboard3270, "AT3270"},
                                     {EntryType::EnhancedKeyboard3270, "EN3270"},
                                     {EntryType::AtKeyboard5250, "AT5250"},
                                     {EntryType::EnhancedKeyboard5250, "EN5250"},
                                     {EntryType::OtherKeyboard5250, "OTHER"}}) {
        // The name is given twice, as the entry's key and inside the settings, and both come from
        // the same variable.
        old.put_entry(
            type, name,
            bytes_of(KEYBOARD_SETTINGS{.name = text{name}, .code_page = 850, .key_rows = 1, .shift_states = 5}));
    }
}

// Makes a display session with fixed settings, leaving the caller to choose what must differ. The
// one address fills both logical_term_number and nau_address, so callers pass a different number
// for each session: 1, 2 and 3 in add_3270.
SESSION_3270 session_3270(char letter, std::string_view name, uint16_t address) {
    SESSION_3270 session{.lu_name = text{name},
                         .letter = letter,
                         .logical_term_number = address,
                         .nau_address = address,
                         .space_size = 1,
                         .xfer_size = 12,
                         .session_type = 1,
                         .ps_size_row = 25,
                         .ps_size_column = 80,
                         .host_alarm = No,
                         .protected_field_alarm = Yes,
                         .screen_update_alarm = Yes,
                         .enhanced_keyboard_name = text{"EN3270"},
                         .at_keyboard_name = text{"AT3270"},
                         .unsup_control_code = 1,
                         .activate_ps_print = No,
                         .print_buffer_size = 1920};
    // The colour arrays are filled afterwards because naming a single value in the initializer
    // would set the first element and leave the others zero.
    std::fill(std::begin(session.foreground), std::end(session.foreground), 7);
    std::fill(std::begin(session.background), std::end(session.background), 2);
    return session;
}

// Sets up one host reached by terminal and one by LAN, then the options, colours, server and file
// transfer profiles that go with them.
void add_3270(OlderConfiguration& old) {
    old.application_features |=
        application_feature::sessions_3270_by_nau | application_feature::sessions_3270_by_terminal;
    // Binds references, so the assignments below write into old itself; this form also requires
    // hosts to have exactly two elements.
    auto& [terminal, lan] = old.emulator_3270.hosts;
    terminal = {.link = HOST_3270::Terminal, .adapter = 2, .sessions = {session_3270('T', "TERMINAL", 1)}};
    // The link number of a LAN host is stored one higher than its LinkCode, whereas the terminal
    // host uses a constant of its own without the offset. The empty braces leave session slot 1
    // unused, so HOSTA sits in slot 0 and HOSTP in slot 2, giving tests a gap between sessions.
    lan = {.link = to_number(LinkCode::TrNet) + 1,
           .address = {0x40, 0, 0, 0, 0, 0x01},
           .adapter = 1,
           .sessions = {session_3270('A', "HOSTA", 2), {}, session_3270('P', "HOSTP", 3)}};
    // Turns HOSTP from the type 1 that session_3270 sets into type 2; it must index slot 2, past
    // the gap.
    lan.sessions[2].session_type = 2;
    // The options use the same slot numbers as lan.sessions: 0 goes with HOSTA and 2, with the
    // spool and job settings, goes with HOSTP. Moving a session to another slot means moving its
    // options as well.
    old.options.by_nau[0].min_max_state = 1;
    old.options.by_nau[2] = {.spool_name = text{"SPOOL"},
                             .host_code_page = 500,
                             .chars_per_inch = 12,
                             .job_priority = text{"42"},
                             .job_name = text{"OLDJOB"},
                             .end_of_job_timeout = 45,
                             .copies = 3};

    // Put together as bytes rather than from a structure: a zeroed space of header size, a name
    // padded by hand to eight characters, then a comment padded to its full width. The blanks
    // after HOSTA are needed to keep the comment at its offset. The zeros are built with a count
    // because a literal would end at the first one.
    old.add_record(EntryType::ColorSet, text_bytes(concat(std::string(sizeof(RecordHeader), '\0'), "HOSTA   ",
                                                          padded_to("First host", ProfileComment::size()))));
    // Refers to the 3270 session by its long name, HOSTA, so it depends on the session defined
    // above.
    old.add_record(EntryType::SrpiServer, bytes_of(SRPI_SERVER_RECORD{.name = text{"SERVER"},
                                                                      .comment = text{},
                                                                      .server_name = text{"OLDSRV"},
                                                                      .form = SrpiServerForm::ByNau,
                                                                      .long_session_name = text{"HOSTA"}}));
    // The numeric settings are kept as text. The code pages carry two leading blanks in the
    // literal itself, which makes 850 and 500 right-aligned in five columns.
    old.add_record(EntryType::FileTransfer, bytes_of(FILE_TRANSFER_SETTINGS{.name = text{"SEND"},
                                                                            .comment = text{},
                                                                            .host_type = 2,
                                                                            .choices = {2, 1, 1, 1, 1, 2},
                                                                            .average_block_size = text{"0"},
                                                                            .logical_record_length = text{"133"},
                                                                            .host_block_size = text{"0"},
                                                                            .space_quantity = text{"0"},
                                                                            .space_increment = text{"0"},
                                                                            .pc_code_page = text{"  850"},
                                                                            .host_code_page = text{"  500"},
                                                                            .host_ft_command = text{"GULPDOC"}}));
}

// Lists the two sessions in one table and then stores their settings as separate entries, joined
// by the names SCREEN and PAPER.
void add_5250(OlderConfiguration& old) {
    old.application_features |= application_feature::sessions_5250;
    // The local alias, the partner midrange and the mode OLDMODE are defined by
    // add_node_definitions, which runs later; the references are complete only once complete() has
    // finished. The letters E and F differ from the T, A and P of the 3270 sessions.
    old.emulator_5250 = {
        .local_lu_alias = text{"local"},
        .sessions = {{text{"SCREEN"}, to_number(EntryType::Display5250), text{"midrange"}, text{"OLDMODE"}, 'E'},
                     {text{"PAPER"}, to_number(EntryType::Printer5250), text{"midrange"}, text{"OLDMODE"}, 'F'}}};
    DISPLAY_5250_SETTINGS display{.comment = text{"Old screen"},
                                  .at_keyboard_name = text{"AT5250"},
                                  .enhanced_keyboard_name = text{"EN5250"},
                                  .workstation_id = text{"W1"},
                                  .auto_logon = No,
                                  .host_type = 1,
                                  .column_separator = '|',
                                  .separator_or_blank = 1,
                                  .underline = {0, 3}};
    // As with the 3270 colours, whole arrays are filled here, which is why display is a named
    // variable and the printer settings can be a temporary.
    std::fill(std::begin(display.foreground), std::end(display.foreground), 5);
    std::fill(std::begin(display.background), std::end(display.background), 1);
    // The settings set no session name of their own, so the key must repeat the name in the
    // session table.
    old.put_entry(EntryType::Display5250, "SCREEN", bytes_of(display));
    old.put_entry(EntryType::Printer5250, "PAPER",
                  bytes_of(PRINTER_5250_SETTINGS{.comment = text{},
                                                 .workstation_id = text{"P1"},
                                                 .at_keyboard_name = text{"AT5250"},
                                                 .enhanced_keyboard_name = text{"EN5250"},
                                                 .host_type = 1,
                                                 .print_host_code_page = 37,
                                                 .print_pc_code_page = 850,
                                                 .chars_per_inch = 10,
                                                 .lines_per_inch = 8,
                                                 .font_type = 1,
                                                 .subconsole = 2,
                                                 .separator_pages = 2,
                                                 .printer_name = text{"PRT1"},
                                                 .network_or_convenience = 1,
                                                 .msg_queue = text{"QUEUE"},
                                                 .msg_queue_lib = text{"LIB"}}));
}

// Adds a port and the modem it uses; the port's modem_name has to equal the key DIALER.
void add_ports(OlderConfiguration& old) {
    old.put_entry(EntryType::AcdiPort, "COM2",
                  bytes_of(ACDI_PORT_ITEM{.name = text{"COM2"},
                                          .comment = text{"Old port"},
                                          .dce = 10,
                                          .line_interface = 1,
                                          .dsr_asserted = Yes,
                                          .modem_name = text{"DIALER"}}));
    ACDI_MODEM_ITEM modem{.name = text{"DIALER"},
                          .comment = text{},
                          .modem_class = ModemClass::CommandDriven,
                          .dce = 2,
                          .auto_answer_delay_type = AnswerDelayType::Immediate,
                          .device_carrier_timeout = 45};
    // The prefix is set through assign, so the modem has to be a variable and must be stored only
    // after this call.
    modem.dialing_prefix.assign("ATDT9");
    old.put_entry(EntryType::AcdiModem, "DIALER", bytes_of(modem));
}

// Defines the node, then a local LU with two partners, then the limits, users and programs. The
// aliases local and midrange and the mode OLDMODE are also what the 5250 sessions use.
void add_node_definitions(OlderConfiguration& old) {
    old.add_node("OLDNET", "OLDPU");
    OLDER_PARTNER midrange = older_lan_partner("midrange", "OLDNET.MIDRANGE", 0x02);
    midrange.password = text{"pairkey"};
    // Starts from the LAN form of a partner and then switches its data link to twinax, so the
    // second partner takes a different path from the first.
    OLDER_PARTNER twinax = older_lan_partner("near", "OLDNET.NEAR", 0);
    twinax.dlc_name = dlc::twinax;
    // Pairs each partner with its list of modes: midrange gets OLDMODE, while the twinax partner
    // has an empty list, which covers a partner without modes.
    old.add_local_lu({.lu_alias = text{"local"}, .lu_name = text{"OLDLU"}},
                     {{midrange, {older_mode("OLDMODE", 6, 5)}}, {twinax, {}}});
    // The LU, partner and mode named here must match the definitions just added. The source's
    // minimum of 2 winners stays within the session limit of 4.
    old.add_session_limits({.local_lu_alias = text{"local"},
                            .partner_lu_alias = text{"midrange"},
                            .mode_name = text{"OLDMODE"},
                            .session_limit = 4,
                            .min_conwinners_source = 2});
    old.add_attach_manager();
    old.add_user("olduser", "oldsecret");
    old.add_program({.incoming_allocate_queue_depth = 5,
                     .incoming_allocate_timeout = 60,
                     .receive_allocate_timeout = 0xFFFF,
                     .tp_name = text{"OLDTP"},
                     .filespec = text{R"(C:\OLD\TP.EXE)"},
                     .parm_string = text{}});
}

// Adds the LUA unit and host connection first, then the gateway's pools and the workstation LUs
// that draw on them.
void add_gateway(OlderConfiguration& old) {
    old.network_features |= network_feature::gateway | network_feature::lua;
    // Reaches its host over X.25 through the directory entry FARHOST from add_x25.
    old.add_record(EntryType::LuaLu, bytes_of(LUA_LU_SETTINGS{.lu_name = text{"OLDLUA"},
                                                              .comment = text{},
                                                              .nau_address = text{"0A"},
                                                              .link = LinkCode::X25,
                                                              .x25_entry_name = text{"FARHOST"}}));
    old.add_record(EntryType::HostConnection,
                   bytes_of(HOST_CONNECTION_SETTINGS{.name = text{"HOST"}, .link = LinkCode::Sdlc, .adapter = 2}));

    // Exactly four characters with no terminator. The pool table and the LUs share this constant,
    // so their pool names stay identical.
    const Bytes<4> pool{'P', 'O', 'O', 'L'};
    // The arrays run in parallel and count gives how many slots are in use. Both slots belong to
    // the same pool: the first runs from 10 to 1F, sixteen addresses in hexadecimal, and the
    // second starts at 20 with its last address left blank.
    old.put_entry(EntryType::GatewayPools, "POOLS",
                  bytes_of(GATEWAY_POOL_SETTINGS{.pools = {pool, pool},
                                                 .first_addresses = {text{"10"}, text{"20"}},
                                                 .last_addresses = {text{"1F"}, text{}},
                                                 .settings = {30},
                                                 .count = 2}));
    // The LAN address is written as twelve hexadecimal digits of text here, while the 3270 host
    // holds six raw bytes.
    GATEWAY_LU_SETTINGS lu{.lu_name = text{"DESK1"},
                           .comment = text{},
                           .workstation_name = text{"DESK"},
                           .nau_address_at_host = text{"05"},
                           .nau_address_at_workstation = text{"02"},
                           .link = LinkCode::TrNet,
                           .adapter = 1,
                           .address = text{"400000000003"},
                           .dedicated = Yes,
                           .pool = pool};
    old.add_record(EntryType::GatewayLu, bytes_of(lu));
    // Only the name, the workstation address and the dedicated flag change, so DESK2 keeps DESK1's
    // link, pool, LAN address and host address 05.
    lu.lu_name = text{"DESK2"};
    lu.nau_address_at_workstation = text{"03"};
    lu.dedicated = No;
    old.add_record(EntryType::GatewayLu, bytes_of(lu));
}

}  // namespace

// Makes a fresh object on each call, so a test may alter its copy freely. The level goes to the
// constructor before any helper runs.
OlderConfiguration OlderConfiguration::complete(PROFILE_LEVEL level) {
    OlderConfiguration old(level);
    add_workstation(old.workstation);
    // The list deduces one function pointer type, so a helper added here must also take
    // OlderConfiguration& and return nothing. Records are added in the order listed.
    for (const auto add :
         {add_data_links, add_x25, add_keyboards, add_3270, add_5250, add_ports, add_node_definitions, add_gateway})
        add(old);
    return old;
}

}  // namespace tellurin::testing
