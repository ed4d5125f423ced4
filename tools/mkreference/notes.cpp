// The rules that live in code, and not in the columns of a field table.

#include <utility>

#include "reference.h"

namespace tellurin::reference {
namespace {

constexpr std::string_view required = "Required.";
constexpr std::string_view host_pages =
    "Only 37, 273, 277, 278, 280, 284, 285, 297, 500, 870, 871, 1026 and 65280 up; double-byte: also 930, 931, 933, "
    "935, 937, 939. A 3270 session cannot have 931, nor a 5250 session 939.";
constexpr std::string_view pc_pages =
    "Only 437, 850, 852, 857, 860, 861, 863, 865 and 65280 up; double-byte: also 932, 934, 936, 938, 942, 944, 946, "
    "948.";
constexpr std::string_view packet_size = "A power of two.";
constexpr std::string_view circuit_packet_size = "A power of two from 16, or 0 for the link's.";
constexpr std::string_view command = "A modem string of 1 to 255 characters.";
constexpr std::string_view response = "A modem string of 1 to 24 characters.";
constexpr std::string_view node_id = "8 hexadecimal digits, or 5 that follow 05D.";
constexpr std::string_view object_name =
    "A name of letters, digits, #, $, @ and _ that begins with neither a digit nor _, 1 to 10 characters long.";
constexpr std::string_view object_name_or_blank =
    "A name of letters, digits, #, $, @ and _ that begins with neither a digit nor _, 1 to 10 characters long; or "
    "BLANK.";
constexpr std::string_view sna_name =
    "A name of letters, digits, #, $ and @ that does not begin with a digit, 1 to 8 characters long.";
constexpr std::string_view keyboard_source =
    "The configuration that holds the keyboard named by `COPY`; without a drive it is sought along `DPATH`.";

constexpr Note notes[] = {
    {"3270_CONNECT", "SHARED_RAM_LOCATION", required},
    {"3270_SESSION", "SPACE_SIZE", "5250 sessions have fewer sizes."},
    {"5250_SESSION", "SPACE_SIZE", "3270 sessions have more sizes."},
    {"SRPI_SERVER", "LONG_SESSION_NAME", required},
    {"", "LONG_SESSION_NAME", "No two sessions may share one.", "its `NAME`"},
    {"", "PRINT_BUFFER_SIZE", "Double-byte: at most 4016."},
    {"", "PS_SIZE_ROW", "Double-byte: at most 44."},
    {"", "PS_SIZE_COLUMN", "Double-byte: at most 132."},
    {"", "SUBSTITUTION_CHAR", "One character, BLANK or NULL."},
    {"", "HOST_ALARM", "1 (on) or 2 (off)."},
    {"", "DATA_CONFID_ID", "1 to 64 characters; or BLANK."},
    {"3270_SESSION", "HOST_LINK_NAME", sna_name},
    {"", "END_OF_JOB_TIMEOUT", "0 (none) to 32000."},
    {"", "PDT_NAME", "1 to 8 characters: letters, digits, blanks, #, $, % and @, without the extension."},
    {"", "FORM_TYPE", "1 or 2."},
    {"", "HOST_TYPE", "Double-byte: only 2."},
    {"", "SYS36_WORKSTATION_ID", "Not I1, T1 to T4 or TC, and not starting with `#`."},
    {"", "AS400_WORKSTATION_ID", object_name_or_blank},
    {"5250_SESSION", "LOCAL_LU", "All 5250 sessions share it; the first must give it."},
    {"5250_SESSION", "PARTNER_LU", required},
    {"5250_SESSION", "MODE_NAME",
     "A name of letters, digits, #, $ and @ that does not begin with a digit, 1 to 8 "
     "characters long; or BLANK."},
    {"", "COLUMN_SEPARATOR", "Two hexadecimal digits, 01 to FF."},
    {"", "SUBCONSOLE_ID", "One letter, or NULL."},
    {"", "MSG_QUEUE_LIB", object_name},
    {"FT_", "HOST_CODE_PAGE", "As for a session, with both 931 and 939."},
    {"FT_", "PC_CODE_PAGE", "As for a session."},
    {"", "HOST_CODE_PAGE", host_pages, "the country's"},
    {"", "PC_CODE_PAGE", pc_pages, "the country's"},
    {"", "CHARS_PER_INCH", "Double-byte: 10, 12 or 15, and a 5250 session starts with 12."},
    {"", "LINES_PER_INCH", "Double-byte: 4, 6 or 8."},
    {"FT_", "RECORD_FORMAT", "The highest value depends on the type of host."},
    {"AT_KEYBOARD", "COUNTRY", "1, 2, 5, 8, 9, 14 to 17, 19 to 23, 27 or 28.", "the workstation's"},
    {"ENHANCED_KEYBOARD", "COUNTRY", "1 to 7, 9 to 13, 15 to 26, 28, 29 or 122.", "the workstation's"},
    {"", "SOURCE_CFG", keyboard_source},
    {"", "LOCAL_STATION_ADDRESS", "Neither 00 nor FF."},
    {"LAN_DLC", "ADAPTER_TYPE", "Double-byte: not 1."},
    {"LAN_DLC", "MAX_I_FIELD_SIZE", "At most 1929 for adapter type 1, and 1417 for type 3."},
    {"LAN_DLC", "CASM_LAN_ID", required},
    {"TWINAX_DLC", "ADAPTER_TYPE", "Double-byte: only 1."},
    {"X25_LINK_PVC", "INCOMING_PKT_SIZE", circuit_packet_size},
    {"X25_LINK_PVC", "OUTGOING_PKT_SIZE", circuit_packet_size},
    {"X25_LINK", "LOCAL_ADDRESS", required},
    {"X25_LINK", "INOP_TIMEOUT", "0, or at least 4."},
    {"X25_LINK", "SVC_DEFAULT_INCOMING_PKT", packet_size},
    {"X25_LINK", "SVC_DEFAULT_OUTGOING_PKT", packet_size},
    {"X25_LINK", "SVC_MAX_INCOMING_PKT", packet_size},
    {"X25_LINK", "SVC_MAX_OUTGOING_PKT", packet_size},
    {"X25_LINK", "PVC_DEFAULT_INCOMING_PKT", packet_size},
    {"X25_LINK", "PVC_DEFAULT_OUTGOING_PKT", packet_size},
    {"X25_LDIR", "NAME", "The directory's name of up to 8 characters, a period, and 01 to 08."},
    {"X25_", "LINK_NAME", required},
    {"X25_RDIR", "PVC_NAME", required},
    {"X25_RDIR", "REMOTE_ADDRESS_EXT", ""},
    {"X25_RDIR", "REMOTE_ADDRESS", required},
    {"X25_ROUTE", "ORDER", "FIRST, LAST, BEFORE *route* or AFTER *route*. An existing route keeps its place.", "LAST"},
    {"X25_ROUTE", "CALL_USER_DATA", required},
    {"SRPI_SERVER", "NAME", "1 to 8 characters: letters, digits, blanks, #, $, % and @; or `*` for any server."},
    {"SRPI_SERVER", "SERVER_NAME", "Required, but ignored for the server `*`."},
    {"ACDI_PORT", "NAME", "Only COM1, COM2 or COM3."},
    {"ACDI_PORT", "COUNTRY_CODE", "Required; a country of the modem file.", "-"},
    {"ACDI_PORT", "DCE", "9 is a port without a modem. Countries 34 and 49 admit only 8 and 9."},
    {"ACDI_PORT", "AUTO_ANSWER_DELAY_TYPE", "1 (at once) or 2 (after the delay)."},
    {"ACDI_PORT", "DEVICE_INIT", "Modem string, length 1 to 255; or BLANK."},
    {"ACDI_PORT", "DIALING_", command},
    {"ACDI_PORT", "AUTO_ANSWER_RESP", command},
    {"ACDI_PORT", "HANGUP", command},
    {"ACDI_PORT", "VOICE_TO_DATA_", command},
    {"ACDI_PORT", "CMD_", response},
    {"ACDI_PORT", "INCOMING_RESP", response},
    {"ACDI_PORT", "VALID_CONNECT_RESP", response},
    {"ACDI_PORT", "CALL_FAILURE_RESP", response},
    {"ACDI_PORT", "CALL_FAILURE_TYPE", "0 removes the response."},
    {"CLIENT_SERVER", "NETBIOS_SESSIONS", "A server starts with 32."},
    {"CLIENT_SERVER", "SERVER_VALIDATION", "A server starts with Y, and needs one of the two validations."},
    {"CLIENT_SERVER", "MACHINE_NAME", "Required when `ACCESS_TO_LAN` is 2."},
    {"CLIENT_SERVER", "USER_NAME", "Required of a client when `ACCESS_TO_LAN` is 2."},
    {"LOCAL_CP", "NODE_ID", node_id},
    {"LOGICAL_LINK", "DESTINATION_ADDRESS", "An even number of hexadecimal digits, at most 16."},
    {"LOGICAL_LINK", "IDLC_N201", "265 to 4105, or 0 for the adapter's."},
    {"LOCAL_LU", "LU_ALIAS", "", "its `NAME`"},
    {"PARTNER_LU", "PARTNER_LU_ALIAS", "", "its `NAME` without the network"},
    {"TP", "NAME", "1 to 64 characters, in which case counts; or a service name such as `X'07',ABC`."},
    {"CPIC_SIDE_INFO", "FQ_PARTNER_LU_NAME", "In place of `PARTNER_LU_ALIAS`."},
    {"CPIC_SIDE_INFO", "SNA_SERVICE_TP_NAME", "A service name such as `X'07',ABC`, in place of `TP_NAME`."},
    {"CNOS_FQ_PLU_NAME", "NAME", "*LU alias*,*partner's full name*,*mode*. Without a mode: all modes."},
    {"CNOS_PLU_ALIAS", "NAME", "*LU alias*,*partner's alias*,*mode*. Without a mode: all modes."},
    {"LU_LU_PASSWORD", "NAME", "*LU alias*,*partner's full name*."},
    {"ATTACH_MANAGER", "START", "Y or N (or 1 or 0).", "Y"},
    {"GATEWAY_WORKSTATION", "NAME", "*link*,*DLC*, with NULL for the one that is not given."},
};

constexpr std::pair<std::string_view, std::string_view> group_notes[] = {
    {"3270_SESSION", "Which address, link or LU a session needs follows from `EMU_TYPE` and the type of workstation."},
    {"X25_LINK",
     "The ranges of channels must not overlap. The earlier edition allows packets of at most 1024 bytes, and counting "
     "modulo 8 windows of at most 7."},
    {"ACDI_PORT",
     "The subkeywords from `AUTO_ANSWER_DELAY_TYPE` on describe the modem; their defaults follow `DCE`, and those of "
     "the first modem are shown."},
    {"COS", "The classes that come with the product cannot be changed or deleted."},
    {"MODE", "The modes that come with the product cannot be deleted."},
};

}  // namespace

Note note_on(std::string_view group, std::string_view subkeyword) {
    for (const Note& note : notes) {
        if (group.starts_with(note.group) && subkeyword.starts_with(note.subkeyword)) return note;
    }
    return {};
}

std::string_view note_on(std::string_view group) {
    for (const auto& [keyword, text] : group_notes) {
        if (keyword == group) return text;
    }
    return {};
}

}  // namespace tellurin::reference
