// The rules that live in code, and not in the columns of a field table.

#include <utility>

#include "reference.h"

namespace tellurin::reference {
namespace {

// Keeps the hand-written remarks on groups and subkeywords, and looks them up for a group keyword.
// Both tables are scanned from the top and the first entry that fits is the answer. `notes` is
// matched by the start of both names, so there a narrow entry must stand above a wider one that
// would also fit. `group_notes` is matched by the whole keyword. A lookup that finds nothing gives
// an empty result. The entries are views of string literals, so what is returned stays valid for
// the whole run.
constexpr std::string_view required = "Required.";
constexpr std::string_view packet_size = "A power of two.";
constexpr std::string_view circuit_packet_size = "A power of two from 16, or 0 for the link's.";
constexpr std::string_view modem_string = "A modem string.";
constexpr std::string_view keyboard_source =
    "The configuration that holds the keyboard named by `COPY`; without a drive it is sought along `DPATH`.";

// The first two members are prefixes, and an empty group fits every group. `LONG_SESSION_NAME` of
// `SRPI_SERVER` stops at "Required."; for another group the scan goes on to the entry with the
// empty group. Some entries have no text and are there only to stop the scan: the `FT_` code pages
// keep "the country's" away from file transfers, and `REMOTE_ADDRESS_EXT` must precede
// `REMOTE_ADDRESS`, which would fit it too and call it required. An omitted fourth member leaves
// `start` empty, so it replaces nothing.
constexpr Note notes[] = {
    {"3270_CONNECT", "SHARED_RAM_LOCATION", required},
    {"3270_SESSION", "SPACE_SIZE", "5250 sessions have fewer sizes."},
    {"5250_SESSION", "SPACE_SIZE", "3270 sessions have more sizes."},
    {"SRPI_SERVER", "LONG_SESSION_NAME", required},
    {"", "LONG_SESSION_NAME", "No two sessions may share one.", "its `NAME`"},
    {"", "PRINT_BUFFER_SIZE", "Double-byte: at most 4016."},
    {"", "PS_SIZE_ROW", "Double-byte: at most 44."},
    {"", "PS_SIZE_COLUMN", "Double-byte: at most 132."},
    {"", "HOST_ALARM", "1 is on, 2 off."},
    {"", "END_OF_JOB_TIMEOUT", "0 is none."},
    {"", "PDT_NAME", "Without the extension."},
    {"", "SYS36_WORKSTATION_ID", "Not I1, T1 to T4 or TC."},
    {"5250_SESSION", "LOCAL_LU", "All 5250 sessions share it; the first must give it."},
    {"5250_SESSION", "PARTNER_LU", required},
    // The file transfers have no default code pages.
    {"FT_", "HOST_CODE_PAGE", ""},
    {"FT_", "PC_CODE_PAGE", ""},
    {"", "HOST_CODE_PAGE", "", "the country's"},
    {"", "PC_CODE_PAGE", "", "the country's"},
    {"", "CHARS_PER_INCH", "Double-byte: a 5250 session starts with 12."},
    {"FT_", "RECORD_FORMAT", "The highest value depends on the type of host."},
    {"AT_KEYBOARD", "COUNTRY", "", "the workstation's"},
    {"ENHANCED_KEYBOARD", "COUNTRY", "", "the workstation's"},
    {"", "SOURCE_CFG", keyboard_source},
    {"LAN_DLC", "MAX_I_FIELD_SIZE", "At most 1929 for adapter type 1, and 1417 for type 3."},
    {"LAN_DLC", "CASM_LAN_ID", required},
    {"X25_LINK_PVC", "INCOMING_PKT_SIZE", circuit_packet_size},
    {"X25_LINK_PVC", "OUTGOING_PKT_SIZE", circuit_packet_size},
    {"X25_LINK", "LOCAL_ADDRESS", required},
    {"X25_LINK", "SVC_DEFAULT_INCOMING_PKT", packet_size},
    {"X25_LINK", "SVC_DEFAULT_OUTGOING_PKT", packet_size},
    {"X25_LINK", "SVC_MAX_INCOMING_PKT", packet_size},
    {"X25_LINK", "SVC_MAX_OUTGOING_PKT", packet_size},
    {"X25_LINK", "PVC_DEFAULT_INCOMING_PKT", packet_size},
    {"X25_LINK", "PVC_DEFAULT_OUTGOING_PKT", packet_size},
    {"X25_LDIR", "NAME", "The directory's name and the number of the address."},
    {"X25_", "LINK_NAME", required},
    {"X25_RDIR", "PVC_NAME", required},
    {"X25_RDIR", "REMOTE_ADDRESS_EXT", ""},
    {"X25_RDIR", "REMOTE_ADDRESS", required},
    {"X25_ROUTE", "ORDER", "An existing route keeps its place.", "LAST"},
    {"X25_ROUTE", "CALL_USER_DATA", required},
    {"SRPI_SERVER", "SERVER_NAME", "Required, but ignored for the server `*`."},
    {"ACDI_PORT", "COUNTRY_CODE", "Required; a country of the modem file.", "-"},
    {"ACDI_PORT", "DCE", "9 is a port without a modem. Countries 34 and 49 admit only 8 and 9."},
    {"ACDI_PORT", "AUTO_ANSWER_DELAY_TYPE", "1 is at once, 2 after the delay."},
    {"ACDI_PORT", "DEVICE_INIT", modem_string},
    {"ACDI_PORT", "DIALING_", modem_string},
    {"ACDI_PORT", "AUTO_ANSWER_RESP", modem_string},
    {"ACDI_PORT", "HANGUP", modem_string},
    {"ACDI_PORT", "VOICE_TO_DATA_", modem_string},
    {"ACDI_PORT", "CMD_", modem_string},
    {"ACDI_PORT", "INCOMING_RESP", modem_string},
    {"ACDI_PORT", "VALID_CONNECT_RESP", modem_string},
    {"ACDI_PORT", "CALL_FAILURE_RESP", modem_string},
    {"ACDI_PORT", "CALL_FAILURE_TYPE", "0 removes the response."},
    {"CLIENT_SERVER", "NETBIOS_SESSIONS", "A server starts with 32."},
    {"CLIENT_SERVER", "SERVER_VALIDATION", "A server starts with Y, and needs one of the two validations."},
    {"CLIENT_SERVER", "MACHINE_NAME", "Required when `ACCESS_TO_LAN` is 2."},
    {"CLIENT_SERVER", "USER_NAME", "Required of a client when `ACCESS_TO_LAN` is 2."},
    {"LOGICAL_LINK", "IDLC_N201", "0 leaves it to the adapter."},
    {"LOCAL_LU", "LU_ALIAS", "", "its `NAME`"},
    {"PARTNER_LU", "PARTNER_LU_ALIAS", "", "its `NAME` without the network"},
    {"TP", "NAME", "Case counts, except in a service name."},
    {"CPIC_SIDE_INFO", "FQ_PARTNER_LU_NAME", "In place of `PARTNER_LU_ALIAS`."},
    {"CPIC_SIDE_INFO", "SNA_SERVICE_TP_NAME", "In place of `TP_NAME`."},
    {"CNOS_", "NAME", "Without a mode: all modes."},
    {"ATTACH_MANAGER", "START", "Y or N (or 1 or 0).", "Y"},
};

// These keywords are compared whole, so the text for `X25_LINK` does not reach `X25_LINK_PVC`, as
// a prefix in `notes` would. No keyword occurs twice, so the order of the entries does not matter.
// A shortened keyword such as `FT_` would not cover the groups that start with it.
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

// The entry's names must start the arguments, not the other way round: `CMD_` fits any subkeyword
// that begins so, but the argument `CMD` alone does not fit it. The note is returned by value,
// which copies four views and no text.
Note note_on(std::string_view group, std::string_view subkeyword) {
    for (const Note& note : notes) {
        if (group.starts_with(note.group) && subkeyword.starts_with(note.subkeyword)) return note;
    }
    // A caller that reads only `text` and `start` cannot tell this from an entry with both empty,
    // such as the `FT_` code pages. Both mean that there is nothing to add.
    return {};
}

std::string_view note_on(std::string_view group) {
    for (const auto& [keyword, text] : group_notes) {
        if (keyword == group) return text;
    }
    // An empty view stands for a group without a remark, so callers need no separate test for a
    // missing entry.
    return {};
}

}  // namespace tellurin::reference
