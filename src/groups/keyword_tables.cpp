// The vocabulary of the response file. Groups that share a writer share their slot numbers, hence the gaps.
#include <algorithm>

#include "groups/keywords.h"

namespace tellurin {
namespace {

// clang-format off
constexpr SUBKEYWORD_ROW workstation[] = {
    {1, "COMMENT"}, {2, "TRANS_TABLE"}, {3, "LOAD_SNA_APPC"}, {4, "LOAD_SRPI"}, {5, "LOAD_X25_API"}, {6, "LOAD_ACDI"},
    {7, "USE_ACDI_API"}, {8, "USE_VORTEL_ADAPTER_WITHOUT_X25"}, {9, "USE_LAN_PROTOCOLS_USING_ISDN"},
};
// Slot 0 is kept for NAME throughout these tables. A group without a NAME, such as this one,
// starts at slot 1, so its single row must not be renumbered to 0. The spelling is the same as
// host_session::shared_ram_location, which names the field in connect_fields.
constexpr SUBKEYWORD_ROW connect_3270[] = {{1, "SHARED_RAM_LOCATION"}};
// Shares its numbering with session_5250: slots 0 to 10, 12 to 14 and 54 to 81 carry the same
// names in both tables. Slots 11 and 15 to 31 occur only here, and 32 to 53 are left to the other
// table. Together they use up 0 to 81, so a new subkeyword of either group starts at 82, and the
// 81 in both keyword rows has to follow.
constexpr SUBKEYWORD_ROW session_3270[] = {
    {0, "NAME"}, {1, "SESSION_TYPE"}, {2, "COMMENT"}, {3, "LONG_SESSION_NAME"}, {4, "SESSION_AUTOSTART"},
    {5, "ACTIVATE_PS_PRINT"}, {6, "SHOW_WINDOW"}, {7, "SPACE_SIZE"}, {8, "AT_KEYBOARD_NAME"},
    {9, "ENHANCED_KEYBOARD_NAME"}, {10, "COLOR_NAME"}, {11, "PRINT_BUFFER_SIZE"}, {12, "CHAR_MAP_TYPE"},
    {13, "SUBSTITUTION_CHAR"}, {14, "HOST_ALARM"}, {15, "DATA_CONFID"}, {16, "SELECTIVE_PC_DATA_CONFID"},
    {17, "DATA_CONFID_ID"}, {18, "XFER_SIZE"}, {19, "PS_SIZE_ROW"}, {20, "PS_SIZE_COLUMN"}, {21, "UNSUP_CONTROL_CODE"},
    {22, "EMU_TYPE"}, {23, "NAU_ADDRESS"}, {24, "LOGICAL_TERM_NUMBER"}, {25, "FT_NAME"}, {26, "LUA_LU_NAME"},
    {27, "HOST_LINK_NAME"}, {28, "TRANSLATE_TRANSPARENCY"}, {29, "END_OF_JOB_TIMEOUT"}, {30, "FORM_FEED_POS"},
    {31, "PDT_NAME"}, {54, "PROTECTED_FIELD_ALARM"}, {55, "SCREEN_UPDATE_ALARM"}, {56, "TITLE_BAR"},
    {57, "DISPLAY_ROW_COLUMN"}, {58, "DISPLAY_ICON"}, {59, "MIN_MAX_STATE"}, {60, "PS_PRINT"}, {61, "PRINT_OIA"},
    {62, "PRINT_NULLS_SPACES"}, {63, "DEVICE_FONTS"}, {64, "SKIP_BLANK_LINES"}, {65, "SPOOL_OUTPUT"},
    {66, "HOST_CODE_PAGE"}, {67, "PC_CODE_PAGE"}, {68, "CHARS_PER_INCH"}, {69, "LINES_PER_INCH"}, {70, "LINE_SPACING"},
    {71, "JOB_NAME"}, {72, "JOB_PRIORITY"}, {73, "COPIES"}, {74, "SPOOL_NAME"}, {75, "ATTRIBUTES"}, {76, "FAMILY_NAME"},
    {77, "FACE_NAME"}, {78, "FORM_TYPE"}, {79, "SPOOL_DATA_FORMAT"}, {80, "UPDATE_ALARM"}, {81, "PRINTER_TYPE"},
};
// The B_ names take slots 1 to 15 and the F_ names 16 to 30 in the same order, so partners lie 15
// apart: B_RED is 8 and F_RED is 23. A name inserted in one half breaks that distance unless its
// partner goes to the same place in the other.
constexpr SUBKEYWORD_ROW color_3270[] = {
    {0, "NAME"}, {1, "B_NORMAL_UNPROT"}, {2, "B_INTENSE_UNPROT"}, {3, "B_NORMAL_PROT"}, {4, "B_INTENSE_PROT"},
    {5, "B_BLUE"}, {6, "B_GREEN"}, {7, "B_PINK"}, {8, "B_RED"}, {9, "B_TURQUOISE"}, {10, "B_WHITE"}, {11, "B_YELLOW"},
    {12, "B_DEFAULT_HILITE"}, {13, "B_DEFAULT_NO_HILITE"}, {14, "B_BLINK"}, {15, "B_OIA"}, {16, "F_NORMAL_UNPROT"},
    {17, "F_INTENSE_UNPROT"}, {18, "F_NORMAL_PROT"}, {19, "F_INTENSE_PROT"}, {20, "F_BLUE"}, {21, "F_GREEN"},
    {22, "F_PINK"}, {23, "F_RED"}, {24, "F_TURQUOISE"}, {25, "F_WHITE"}, {26, "F_YELLOW"}, {27, "F_DEFAULT_HILITE"},
    {28, "F_DEFAULT_NO_HILITE"}, {29, "F_BLINK"}, {30, "F_OIA"},
};
// The fullest of the three FT_ tables. The other two are its leading part, with the same names at
// the same numbers: ft_qe stops after slot 10 and ft_nepx after slot 7. A slot can therefore not
// be renumbered here alone.
constexpr SUBKEYWORD_ROW ft_krv[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "ASCII"}, {3, "CRLF_SEPARATOR"}, {4, "HOST_CODE_PAGE"}, {5, "PC_CODE_PAGE"},
    {6, "HOST_FT_COMMAND"}, {7, "ONE_TO_ONE_CHAR_MAP"}, {8, "APPEND"}, {9, "LOGICAL_RECORD_LENGTH"},
    {10, "RECORD_FORMAT"}, {11, "HOST_BLOCK_SIZE"}, {12, "SPACE_QUANTITY"}, {13, "SPACE_INCREMENT"},
    {14, "SPACE_UNITS"}, {15, "AVERAGE_BLOCK_SIZE"},
};
// Slots 11 to 15 are absent, yet the keyword row of this group gives 15, the end of the shared
// numbering rather than of this table.
constexpr SUBKEYWORD_ROW ft_qe[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "ASCII"}, {3, "CRLF_SEPARATOR"}, {4, "HOST_CODE_PAGE"}, {5, "PC_CODE_PAGE"},
    {6, "HOST_FT_COMMAND"}, {7, "ONE_TO_ONE_CHAR_MAP"}, {8, "APPEND"}, {9, "LOGICAL_RECORD_LENGTH"},
    {10, "RECORD_FORMAT"},
};
// Ends at 7, but 8 to 15 stay reserved by the shared numbering: a new name at 8 would collide with
// APPEND in the two tables above.
constexpr SUBKEYWORD_ROW ft_nepx[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "ASCII"}, {3, "CRLF_SEPARATOR"}, {4, "HOST_CODE_PAGE"}, {5, "PC_CODE_PAGE"},
    {6, "HOST_FT_COMMAND"}, {7, "ONE_TO_ONE_CHAR_MAP"},
};
// The jumps from 10 to 12 and from 14 to 32 skip slots that only session_3270 fills. The names at
// 32 to 53 are this group's own. From 54 on the two tables run in step again, and an edit there
// has to be made in both.
constexpr SUBKEYWORD_ROW session_5250[] = {
    {0, "NAME"}, {1, "SESSION_TYPE"}, {2, "COMMENT"}, {3, "LONG_SESSION_NAME"}, {4, "SESSION_AUTOSTART"},
    {5, "ACTIVATE_PS_PRINT"}, {6, "SHOW_WINDOW"}, {7, "SPACE_SIZE"}, {8, "AT_KEYBOARD_NAME"},
    {9, "ENHANCED_KEYBOARD_NAME"}, {10, "COLOR_NAME"}, {12, "CHAR_MAP_TYPE"}, {13, "SUBSTITUTION_CHAR"},
    {14, "HOST_ALARM"}, {32, "HOST_TYPE"}, {33, "SYS36_WORKSTATION_ID"}, {34, "AS400_WORKSTATION_ID"},
    {35, "AUTO_LOGON"}, {36, "LOCAL_LU"}, {37, "PARTNER_LU"}, {38, "MODE_NAME"}, {39, "COLUMN_SEPARATOR"},
    {40, "SEPARATOR_OR_BLANK"}, {41, "SUBCONSOLE_ID"}, {42, "SEPARATOR_PAGES"}, {43, "5250_PRINTER_NAME"},
    {44, "NETWORK_OR_CONVENIENCE"}, {45, "MSG_QUEUE"}, {46, "MSG_QUEUE_LIB"}, {47, "HOST_FONT_OVERRIDE"},
    {48, "AUTO_PAGE_ORIENTATION"}, {49, "FONT_TYPE"}, {50, "SUPER_SUB_SIZE"}, {51, "PROMPT_LEVEL"},
    {52, "DRAWER_1_ORIENTATION"}, {53, "DRAWER_2_ORIENTATION"}, {54, "PROTECTED_FIELD_ALARM"},
    {55, "SCREEN_UPDATE_ALARM"}, {56, "TITLE_BAR"}, {57, "DISPLAY_ROW_COLUMN"}, {58, "DISPLAY_ICON"},
    {59, "MIN_MAX_STATE"}, {60, "PS_PRINT"}, {61, "PRINT_OIA"}, {62, "PRINT_NULLS_SPACES"}, {63, "DEVICE_FONTS"},
    {64, "SKIP_BLANK_LINES"}, {65, "SPOOL_OUTPUT"}, {66, "HOST_CODE_PAGE"}, {67, "PC_CODE_PAGE"},
    {68, "CHARS_PER_INCH"}, {69, "LINES_PER_INCH"}, {70, "LINE_SPACING"}, {71, "JOB_NAME"}, {72, "JOB_PRIORITY"},
    {73, "COPIES"}, {74, "SPOOL_NAME"}, {75, "ATTRIBUTES"}, {76, "FAMILY_NAME"}, {77, "FACE_NAME"}, {78, "FORM_TYPE"},
    {79, "SPOOL_DATA_FORMAT"}, {80, "UPDATE_ALARM"}, {81, "PRINTER_TYPE"},
};
// The star marks the part of the name that varies, so BACK.* takes one slot for all its members.
// The bound for the star is kept apart in limits, which gives this group 33.
constexpr SUBKEYWORD_ROW color_5250[] = {{0, "NAME"}, {1, "BACK.*"}, {2, "FORE.*"}, {3, "UNDER.*"}, {4, "COLUMN.*"}};
// COUNTRY and SOURCE_CFG have no entry in keyboards::fields, which holds NAME alone;
// keyboards::definition_of_country turns a value of COUNTRY into the name of a definition.
constexpr SUBKEYWORD_ROW at_keyboard[] = {{0, "NAME"}, {1, "COUNTRY"}, {2, "SOURCE_CFG"}};
constexpr SUBKEYWORD_ROW enhanced_keyboard[] = {{0, "NAME"}, {1, "COUNTRY"}, {2, "SOURCE_CFG"}};
// The _DLC tables are each numbered on their own. MAX_I_FIELD_SIZE is slot 4 here, 5 in lan_dlc, 1
// in twinax_dlc and 3 in x25_dlc, so a slot means nothing without its group.
constexpr SUBKEYWORD_ROW sdlc_dlc[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "ISDN"}, {3, "FREE_LINK"}, {4, "MAX_I_FIELD_SIZE"}, {5, "SEND_COUNT"},
    {6, "RECEIVE_COUNT"}, {7, "LINE_TYPE"}, {8, "LINK_STATION_ROLE"}, {9, "LINE_MODE"}, {10, "NRZI"},
    {11, "MODEM_RATE"}, {12, "DSR_TIMEOUT"}, {13, "LOCAL_STATION_ADDRESS"}, {14, "XID_REPOLL_COUNT"},
    {15, "NON_XID_REPOLL_COUNT"}, {16, "ACCEPT_CALL"}, {17, "DEDICATED_LOGICAL_ADAPTERS"}, {18, "ISDN_INCOMING_DIR"},
};
constexpr SUBKEYWORD_ROW lan_dlc[] = {
    {0, "NAME"}, {1, "ADAPTER_TYPE"}, {2, "MAX_LINK_STATION"}, {3, "PER_INCOMING_CALLS"}, {4, "FREE_LINK"},
    {5, "MAX_I_FIELD_SIZE"}, {6, "SEND_COUNT"}, {7, "RECEIVE_COUNT"}, {8, "CASM_LAN_ID"}, {9, "SEND_ALERT"},
};
constexpr SUBKEYWORD_ROW twinax_dlc[] = {
    {1, "MAX_I_FIELD_SIZE"}, {2, "CONTROLLER_ADDRESS"}, {3, "ADAPTER_TYPE"}, {4, "IO_PORT"}, {5, "INT_LEVEL"},
    {6, "SHARED_RAM_LOCATION"},
};
constexpr SUBKEYWORD_ROW x25_dlc[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "FREE_LINK"}, {3, "MAX_I_FIELD_SIZE"}, {4, "NUMBER_INCOMING_LINKS"},
    {5, "CALLING_ADDRESS_REQ"}, {6, "NEGOTIATE_PKT_SIZE"}, {7, "NEGOTIATE_WINDOW_SIZE"},
    {8, "DEFAULT_LINK_STATION_ROLE"}, {9, "DEFAULT_RETRY_COUNT"}, {10, "DEFAULT_TIMEOUT"},
    {11, "ACCEPT_REVERSE_CHARGES"},
};
// The thirteen names are those of idlc_dlc::fields in the same order, and the slot equals the
// index there, counted from 0: IDLC_K is 8 in both. A rename or a new subkeyword concerns both
// places.
constexpr SUBKEYWORD_ROW idlc_dlc[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "FREE_LINK"}, {3, "MAX_LINK_STATION"}, {4, "IDLC_T200"}, {5, "IDLC_N200"},
    {6, "IDLC_N201"}, {7, "IDLC_T203"}, {8, "IDLC_K"}, {9, "IDLC_NW"}, {10, "ACCEPT_CALL"},
    {11, "DEDICATED_LOGICAL_ADAPTERS"}, {12, "ISDN_INCOMING_DIR"},
};
// Slots 13 to 18 are three pairs of a LOW and a NUMBER entry, and 33 to 40 pair a DEFAULT with a
// MAX for packets and windows. The PVC entries at 42 to 45 have a DEFAULT only, so the pattern of
// the SVC slots does not carry over to them.
constexpr SUBKEYWORD_ROW x25_link[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "ADAPTER_SLOT_NUMBER"}, {3, "ADAPTER_TYPE"}, {4, "NETWORK_TYPE"},
    {5, "LOCAL_ADDRESS"}, {6, "OPERATION_MODE"}, {7, "CCITT_COMP"}, {8, "INIT_LINK_MODE"},
    {9, "DISCONNECT_DELAY_TIMEOUT"}, {10, "LINK_SET_UP_MODE"}, {11, "AUTO_CALL_UNIT"}, {12, "CONNECT_TIMEOUT"},
    {13, "LOW_INONLY_SVC_NUMBER"}, {14, "NUMBER_INONLY_SVC"}, {15, "LOW_2WAY_SVC_NUMBER"}, {16, "NUMBER_2WAY_SVC"},
    {17, "LOW_OUTONLY_SVC_NUMBER"}, {18, "NUMBER_OUTONLY_SVC"}, {19, "FRAME_SEQ_MOD"}, {20, "WINDOW_SIZE"},
    {21, "FRAME_RETRY_TIMEOUT"}, {22, "FRAME_RETRY_COUNT"}, {23, "INOP_TIMEOUT"}, {24, "RESTART_REQ_TIMEOUT"},
    {25, "CALL_REQ_TIMEOUT"}, {26, "RESET_REQ_TIMEOUT"}, {27, "CLEAR_REQ_TIMEOUT"}, {28, "ACK_TIMEOUT"},
    {29, "DATA_PKT_TIMEOUT"}, {30, "INT_PKT_TIMEOUT"}, {31, "RESET_REQ_RETRY"}, {32, "CLEAR_REQ_RETRY"},
    {33, "SVC_DEFAULT_INCOMING_PKT"}, {34, "SVC_MAX_INCOMING_PKT"}, {35, "SVC_DEFAULT_OUTGOING_PKT"},
    {36, "SVC_MAX_OUTGOING_PKT"}, {37, "SVC_DEFAULT_INCOMING_WINDOW"}, {38, "SVC_MAX_INCOMING_WINDOW"},
    {39, "SVC_DEFAULT_OUTGOING_WINDOW"}, {40, "SVC_MAX_OUTGOING_WINDOW"}, {41, "PKT_SEQ_MOD"},
    {42, "PVC_DEFAULT_INCOMING_PKT"}, {43, "PVC_DEFAULT_OUTGOING_PKT"}, {44, "PVC_DEFAULT_INCOMING_WINDOW"},
    {45, "PVC_DEFAULT_OUTGOING_WINDOW"}, {46, "ISDN_SERVICE_CLASS"}, {47, "ISDN_CHANNEL"},
    {48, "ISDN_NOTIFICATION_CLASS"}, {49, "ISDN_OUTGOING_DIR"}, {50, "ISDN_INCOMING_DIR"}, {51, "ISDN_X32_SIGNAL"},
    {52, "ISDN_DTE_ID"}, {53, "ISDN_DTE_SIGNATURE"}, {54, "ISDN_PERM_CONNECTION"}, {55, "ISDN_PERM_CONNECTION_NAME"},
};
constexpr SUBKEYWORD_ROW x25_link_pvc[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "LINK_NAME"}, {3, "LOGICAL_CHANNEL_NUMBER"}, {4, "SNA_ENTRY_TYPE"},
    {5, "INCOMING_PKT_SIZE"}, {6, "OUTGOING_PKT_SIZE"}, {7, "INCOMING_WINDOW_SIZE"}, {8, "OUTGOING_WINDOW_SIZE"},
    {9, "REMOTE_CCITT_COMP"},
};
constexpr SUBKEYWORD_ROW x25_ldir[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "LINK_NAME"}, {3, "LOCAL_ADDRESS"}, {4, "LOCAL_ADDRESS_EXT"},
};
// First of four X25_RDIR_ tables with a common numbering from 0 to 12. This one fills 0 to 6, the
// others leave out what they do not have, and no number has two meanings across the four.
constexpr SUBKEYWORD_ROW x25_rdir_sna_pvc[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "LINK_NAME"}, {3, "PVC_NAME"}, {4, "CMD_RETRY_COUNT"}, {5, "RESP_TIMEOUT"},
    {6, "LINK_STATION_ROLE"},
};
// Slots 3 and 5 are skipped because they are PVC_NAME and RESP_TIMEOUT in x25_rdir_sna_pvc.
// Closing the gaps would move REMOTE_ADDRESS from 7 to 5, the number of a different subkeyword.
constexpr SUBKEYWORD_ROW x25_rdir_sna_svc[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "LINK_NAME"}, {4, "CMD_RETRY_COUNT"}, {6, "LINK_STATION_ROLE"},
    {7, "REMOTE_ADDRESS"}, {8, "REMOTE_CCITT_COMP"}, {9, "REQ_REVERSE_CHARGES"}, {10, "ACCEPT_REVERSE_CHARGES"},
    {11, "RETRY_CALL_COLLISION"},
};
constexpr SUBKEYWORD_ROW x25_rdir_nsna_pvc[] = {{0, "NAME"}, {1, "COMMENT"}, {2, "LINK_NAME"}, {3, "PVC_NAME"}};
// Jumps from 2 to 7 to give REMOTE_ADDRESS the number it has in x25_rdir_sna_svc. Slot 12 is this
// table's own and sets the 12 in all four keyword rows.
constexpr SUBKEYWORD_ROW x25_rdir_nsna_svc[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "LINK_NAME"}, {7, "REMOTE_ADDRESS"}, {12, "REMOTE_ADDRESS_EXT"},
};
constexpr SUBKEYWORD_ROW x25_route[] = {
    {0, "NAME"}, {1, "ORDER"}, {2, "COMMENT"}, {3, "REMOTE_SNA_ENTRY_TYPE"}, {4, "LINK_NAME"}, {5, "CALL_USER_DATA"},
    {6, "CALLED_ADDRESS"}, {7, "CALLING_ADDRESS"}, {8, "CALLED_ADDRESS_EXT"}, {9, "CALLING_ADDRESS_EXT"},
};
constexpr SUBKEYWORD_ROW srpi_svrbase[] = {{1, "NOTIFY_MODE"}};
constexpr SUBKEYWORD_ROW srpi_server[] = {{0, "NAME"}, {1, "COMMENT"}, {2, "SERVER_NAME"}, {3, "LONG_SESSION_NAME"}};
// From slot 20 on, types and responses alternate: for n from 1 to 8 the type is slot 18 + 2n and
// the response the next one, so n = 3 gives 24 and 25. An entry put in between would shift the
// rest of the series off this rule.
constexpr SUBKEYWORD_ROW acdi_port[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "COUNTRY_CODE"}, {3, "DCE"}, {4, "LINE_INTERFACE"}, {5, "DSR_ASSERTED"},
    {6, "AUTO_ANSWER_DELAY_TYPE"}, {7, "AUTO_ANSWER_DELAY"}, {8, "DEVICE_CARRIER_TIMEOUT"}, {9, "DEVICE_INIT"},
    {10, "DIALING_PREFIX"}, {11, "DIALING_SUFFIX"}, {12, "AUTO_ANSWER_RESP"}, {13, "HANGUP"},
    {14, "VOICE_TO_DATA_ORIGINATE"}, {15, "VOICE_TO_DATA_ANSWER"}, {16, "CMD_SUCCESS_RESP"}, {17, "CMD_FAILURE_RESP"},
    {18, "INCOMING_RESP"}, {19, "VALID_CONNECT_RESP"}, {20, "CALL_FAILURE_TYPE1"}, {21, "CALL_FAILURE_RESP1"},
    {22, "CALL_FAILURE_TYPE2"}, {23, "CALL_FAILURE_RESP2"}, {24, "CALL_FAILURE_TYPE3"}, {25, "CALL_FAILURE_RESP3"},
    {26, "CALL_FAILURE_TYPE4"}, {27, "CALL_FAILURE_RESP4"}, {28, "CALL_FAILURE_TYPE5"}, {29, "CALL_FAILURE_RESP5"},
    {30, "CALL_FAILURE_TYPE6"}, {31, "CALL_FAILURE_RESP6"}, {32, "CALL_FAILURE_TYPE7"}, {33, "CALL_FAILURE_RESP7"},
    {34, "CALL_FAILURE_TYPE8"}, {35, "CALL_FAILURE_RESP8"},
};
constexpr SUBKEYWORD_ROW acdi_redirect[] = {{1, "NETBIOS_NAME"}};
constexpr SUBKEYWORD_ROW acdi_special_characters[] = {
    {1, "PAUSE_CHAR"}, {2, "CONTROL_CHAR"}, {3, "ESCAPE_CHAR"}, {4, "CR_CHAR"},
};
constexpr SUBKEYWORD_ROW client_server_connection[] = {
    {1, "ADAPTER_NUMBER"}, {2, "NETBIOS_SESSIONS"}, {3, "ACCESS_TO_LAN"}, {4, "MACHINE_NAME"}, {5, "USER_NAME"},
    {6, "LAN_REQUESTER_VALIDATION"}, {7, "SERVER_VALIDATION"},
};
constexpr SUBKEYWORD_ROW local_cp[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "CP_ALIAS"}, {3, "HOST_FP_LINK_NAME"}, {4, "HOST_FP_SUPPORT"}, {5, "NAU_ADDRESS"},
    {6, "NODE_ID"}, {7, "NODE_TYPE"},
};
constexpr SUBKEYWORD_ROW connection_network[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "ADAPTER_INFO.*.ADAPTER_NUMBER"}, {3, "ADAPTER_INFO.*.DLC_NAME"},
};
// The IDLC_ names at 26 to 31 come in the same order as in idlc_dlc, where they are 4 to 9. Equal
// names do not make a shared numbering, so the two groups can be renumbered apart from each other.
constexpr SUBKEYWORD_ROW logical_link[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "DLC_NAME"}, {3, "ACTIVATE_AT_STARTUP"}, {4, "CP_CP_SESSION_SUPPORT"},
    {5, "ADAPTER_NUMBER"}, {6, "ADJACENT_NODE_TYPE"}, {7, "PREFERRED_NN_SERVER"}, {8, "DESTINATION_ADDRESS"},
    {9, "OUTGOING_DIR_ENTRY_NAME"}, {10, "X25_DIR_ENTRY_NAME"}, {11, "FQ_ADJACENT_CP_NAME"}, {12, "EFFECTIVE_CAPACITY"},
    {13, "COST_PER_BYTE"}, {14, "COST_PER_CONNECT_TIME"}, {15, "PROPAGATION_DELAY"}, {16, "SECURITY"},
    {17, "USER_DEFINED_1"}, {18, "USER_DEFINED_2"}, {19, "USER_DEFINED_3"}, {20, "LIMITED_RESOURCE"},
    {21, "LINK_STATION_ROLE"}, {22, "PU_NAME"}, {23, "SOLICIT_SSCP_SESSION"}, {24, "NODE_ID"}, {25, "ADJACENT_NODE_ID"},
    {26, "IDLC_T200"}, {27, "IDLC_N200"}, {28, "IDLC_N201"}, {29, "IDLC_T203"}, {30, "IDLC_K"}, {31, "IDLC_NW"},
};
// NAU_ADDRESS is slot 3 both here and in lua, but HOST_LINK_NAME is 4 here and 2 there, so a row
// copied between the two tables needs its number checked.
constexpr SUBKEYWORD_ROW local_lu[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "LU_ALIAS"}, {3, "NAU_ADDRESS"}, {4, "HOST_LINK_NAME"},
};
constexpr SUBKEYWORD_ROW partner_lu[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "PARTNER_LU_ALIAS"}, {3, "PARTNER_LU_UNINTERPRETED_NAME"},
    {4, "CONV_SECURITY_VERIFICATION"}, {5, "MAX_MC_LL_SEND_SIZE"}, {6, "PARALLEL_SESSION_SUPPORT"},
};
constexpr SUBKEYWORD_ROW partner_lu_location[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "WILDCARD_ENTRY"}, {3, "FQ_OWNING_CP_NAME"}, {4, "FQ_SERVING_NN_CP_NAME"},
    {5, "LOCAL_NODE_NN_SERVER"},
};
// Two kinds of starred rows share the group: NODE_ROW has the three slots 3 to 5 and TG_ROW the
// nine slots 6 to 14. WEIGHT occurs in both, at 3 and 6, and only the part before the star tells
// them apart. limits has a single figure for the group, 8, and none for each kind.
constexpr SUBKEYWORD_ROW cos[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "TRANSMISSION_PRIORITY"}, {3, "NODE_ROW.*.WEIGHT"},
    {4, "NODE_ROW.*.CONGESTION_RANGE"}, {5, "NODE_ROW.*.ROUTE_ADDITION_RES_RANGE"}, {6, "TG_ROW.*.WEIGHT"},
    {7, "TG_ROW.*.COST_PER_BYTE_RANGE"}, {8, "TG_ROW.*.COST_PER_CONNECT_TIME_RANGE"},
    {9, "TG_ROW.*.EFFECTIVE_CAPACITY_RANGE"}, {10, "TG_ROW.*.PROPAGATION_DELAY_RANGE"}, {11, "TG_ROW.*.SECURITY_RANGE"},
    {12, "TG_ROW.*.USER_DEFINED_1_RANGE"}, {13, "TG_ROW.*.USER_DEFINED_2_RANGE"}, {14, "TG_ROW.*.USER_DEFINED_3_RANGE"},
};
constexpr SUBKEYWORD_ROW mode[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "MAX_RU_SIZE_UPPER_BOUND"}, {3, "COS_NAME"}, {4, "DEFAULT_RU_SIZE"},
    {5, "MAX_NEGOTIABLE_SESSION_LIMIT"}, {6, "MIN_CONWINNERS_SOURCE"}, {7, "PLU_MODE_SESSION_LIMIT"},
    {8, "RECEIVE_PACING_WINDOW"},
};
// Has no NAME, so COMMENT opens the table at slot 1. The three DEFAULT_TP_ entries have
// counterparts in tp at other numbers: DEFAULT_TP_OPERATION is 3 and TP_OPERATION is 12.
constexpr SUBKEYWORD_ROW sna_defaults[] = {
    {1, "COMMENT"}, {2, "DEFAULT_TP_CONV_SECURITY_RQD"}, {3, "DEFAULT_TP_OPERATION"}, {4, "DEFAULT_TP_PROGRAM_TYPE"},
    {5, "DIRECTORY_FOR_INBOUND_ATTACHES"}, {6, "IMPLICIT_INBOUND_PLU_SUPPORT"}, {7, "DEFAULT_MODE_NAME"},
    {8, "DEFAULT_LOCAL_LU_ALIAS"}, {9, "MAX_HELD_ALERTS"}, {10, "MAX_MC_LL_SEND_SIZE"}, {11, "NUMBER_OF_SNA_CHANNELS"},
};
constexpr SUBKEYWORD_ROW tp[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "FILESPEC"}, {3, "ICON_FILESPEC"}, {4, "PARM_STRING"}, {5, "CONV_SECURITY_RQD"},
    {6, "CONVERSATION_TYPE"}, {7, "INCOMING_ALLOCATE_QUEUE_DEPTH"}, {8, "INCOMING_ALLOCATE_TIMEOUT"},
    {9, "PROGRAM_TYPE"}, {10, "RECEIVE_ALLOCATE_TIMEOUT"}, {11, "SYNC_LEVEL"}, {12, "TP_OPERATION"},
    {13, "PIP_ALLOWED"},
};
constexpr SUBKEYWORD_ROW cpic_side_info[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "PARTNER_LU_ALIAS"}, {3, "FQ_PARTNER_LU_NAME"}, {4, "TP_NAME"},
    {5, "SNA_SERVICE_TP_NAME"}, {6, "MODE_NAME"},
};
// Identical to cnos_plu_alias in names and numbers, so a change to one has to be repeated in the
// other for them to stay alike.
constexpr SUBKEYWORD_ROW cnos_fq_plu_name[] = {
    {0, "NAME"}, {1, "SET_NEGOTIABLE"}, {2, "AUTO_ACTIVATE"}, {3, "PLU_MODE_SESSION_LIMIT"},
    {4, "MIN_CONWINNERS_SOURCE"}, {5, "MIN_CONWINNERS_TARGET"}, {6, "RESPONSIBLE"}, {7, "DRAIN_SOURCE"},
    {8, "DRAIN_TARGET"},
};
constexpr SUBKEYWORD_ROW cnos_plu_alias[] = {
    {0, "NAME"}, {1, "SET_NEGOTIABLE"}, {2, "AUTO_ACTIVATE"}, {3, "PLU_MODE_SESSION_LIMIT"},
    {4, "MIN_CONWINNERS_SOURCE"}, {5, "MIN_CONWINNERS_TARGET"}, {6, "RESPONSIBLE"}, {7, "DRAIN_SOURCE"},
    {8, "DRAIN_TARGET"},
};
constexpr SUBKEYWORD_ROW lu_lu_password[] = {{0, "NAME"}, {1, "COMMENT"}, {2, "PASSWORD"}};
constexpr SUBKEYWORD_ROW user_id_password[] = {{0, "NAME"}, {1, "COMMENT"}, {2, "PASSWORD"}};
constexpr SUBKEYWORD_ROW attach_manager[] = {{1, "START"}};
constexpr SUBKEYWORD_ROW activate_logical_links[] = {{0, "NAME"}};
constexpr SUBKEYWORD_ROW lua_pool[] = {{0, "NAME"}, {1, "COMMENT"}, {2, "LU_NAME"}};
// The three tables of client access agree on slots 0 to 3 only. Slot 4 is LU_NAME here and
// LU_ALIAS in client_dep_appc_access, while client_indep_appc_access has LU_NAME at 4 and LU_ALIAS
// at 7.
constexpr SUBKEYWORD_ROW client_lua_access[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "MACHINE_NAME"}, {3, "USER_OR_GROUP_ID"}, {4, "LU_NAME"}, {5, "POOL_NAME"},
};
constexpr SUBKEYWORD_ROW client_dep_appc_access[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "MACHINE_NAME"}, {3, "USER_OR_GROUP_ID"}, {4, "LU_ALIAS"},
};
constexpr SUBKEYWORD_ROW client_indep_appc_access[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "MACHINE_NAME"}, {3, "USER_OR_GROUP_ID"}, {4, "LU_NAME"}, {5, "DEFAULT"},
    {6, "PREFERRED"}, {7, "LU_ALIAS"},
};
constexpr SUBKEYWORD_ROW appc_attach_route[] = {{0, "NAME"}, {1, "COMMENT"}, {2, "LU_ALIAS"}};
constexpr SUBKEYWORD_ROW lua[] = {{0, "NAME"}, {1, "COMMENT"}, {2, "HOST_LINK_NAME"}, {3, "NAU_ADDRESS"}};
// NAU_RANGE has two stars, one for the pool and one for the range within it. limits has one figure
// for the group, 254, and no separate one for the second star.
constexpr SUBKEYWORD_ROW gateway_host[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "LU_POOL.*.NAME"}, {3, "LU_POOL.*.AUTO_LOGOFF_TIMER"},
    {4, "LU_POOL.*.NAU_RANGE.*"},
};
constexpr SUBKEYWORD_ROW gateway_workstation[] = {
    {0, "NAME"}, {1, "COMMENT"}, {2, "WORKSTATION_LU.*.NAME"}, {3, "WORKSTATION_LU.*.HOST_LINK_NAME"},
    {4, "WORKSTATION_LU.*.NAU_ADDRESS_AT_WORKSTATION"}, {5, "WORKSTATION_LU.*.NAU_ADDRESS_AT_HOST"},
    {6, "WORKSTATION_LU.*.POOL_NAME"},
};
// clang-format on

using enum KeywordId;

// Each enumerator of KeywordId except Unknown has one row. The third column is never below the
// highest slot of the row's table, and groups that share slots give the same figure, as the three
// FT_ rows do with 15. Rows with two columns are the settings and Copy, Include and ConfigSysLine,
// which have no subkeywords; their other members take their defaults.
constexpr KEYWORD_ROW keywords[] = {
    {"3270_COLOR", Color3270, 30, color_3270},
    {"3270_CONNECT", Connect3270, 1, connect_3270},
    {"3270_SESSION", Session3270, 81, session_3270},
    {"5250_COLOR", Color5250, 4, color_5250},
    {"5250_SESSION", Session5250, 81, session_5250},
    {"ACDI_PORT", AcdiPort, 35, acdi_port},
    {"ACDI_REDIRECT", AcdiRedirect, 1, acdi_redirect},
    {"ACDI_SPECIAL_CHARACTERS", AcdiSpecialCharacters, 4, acdi_special_characters},
    {"ACTIVATE_LOGICAL_LINKS", ActivateLogicalLinks, 1, activate_logical_links},
    {"APPC_ATTACH_ROUTE", AppcAttachRoute, 2, appc_attach_route},
    {"ATTACH_MANAGER", AttachManager, 1, attach_manager},
    {"AT_KEYBOARD", AtKeyboard, 2, at_keyboard},
    {"CAPTUREFORUSEREXIT", CaptureForUserExit},
    {"CLIENT_DEP_APPC_ACCESS", ClientDepAppcAccess, 4, client_dep_appc_access},
    {"CLIENT_INDEP_APPC_ACCESS", ClientIndepAppcAccess, 7, client_indep_appc_access},
    {"CLIENT_LUA_ACCESS", ClientLuaAccess, 5, client_lua_access},
    {"CLIENT_SERVER_CONNECTION", ClientServerConnection, 7, client_server_connection},
    {"CNOS_FQ_PLU_NAME", CnosFqPluName, 8, cnos_fq_plu_name},
    {"CNOS_PLU_ALIAS", CnosPluAlias, 8, cnos_plu_alias},
    {"CONFIGAPPLDUMPPATH", ApplicationDumpPath},
    {"CONFIGAPPLMAXDUMPS", ApplicationMaxDumps},
    {"CONFIGAUTOSTARTKEFT", AutostartKeft},
    {"CONFIGDISPLAYMSG", DisplayMessages},
    {"CONFIGMSGLOGNAME", MessageLogName},
    {"CONFIGROUTEALERTSTO", RouteAlertsTo},
    {"CONFIGSYSLINE", ConfigSysLine},
    {"CONFIGSYSTEMDUMPPATH", SystemDumpPath},
    {"CONFIGSYSTEMMAXDUMPS", SystemMaxDumps},
    {"CONFIGWSID", WorkstationId},
    {"CONFIGWSSERIAL1", WorkstationSerial1},
    {"CONFIGWSSERIAL2", WorkstationSerial2},
    {"CONFIGWSTYPE1", WorkstationType1},
    {"CONFIGWSTYPE2", WorkstationType2},
    {"CONNECTION_NETWORK", ConnectionNetwork, 3, connection_network},
    {"COPY", Copy},
    {"COS", Cos, 14, cos},
    {"CPIC_SIDE_INFO", CpicSideInfo, 6, cpic_side_info},
    {"ENHANCED_KEYBOARD", EnhancedKeyboard, 2, enhanced_keyboard},
    {"FT_KRV", FtKrv, 15, ft_krv},
    {"FT_NEPX", FtNepx, 15, ft_nepx},
    {"FT_QE", FtQe, 15, ft_qe},
    {"GATEWAY_HOST", GatewayHost, 4, gateway_host},
    {"GATEWAY_WORKSTATION", GatewayWorkstation, 6, gateway_workstation},
    {"IDLC_DLC", IdlcDlc, 12, idlc_dlc},
    {"INCLUDE", Include},
    {"LAN_DLC", LanDlc, 9, lan_dlc},
    {"LOCAL_CP", LocalCp, 7, local_cp},
    {"LOCAL_LU", LocalLu, 4, local_lu},
    {"LOGICAL_LINK", LogicalLink, 31, logical_link},
    {"LUA", Lua, 3, lua},
    {"LUA_POOL", LuaPool, 2, lua_pool},
    {"LU_LU_PASSWORD", LuLuPassword, 2, lu_lu_password},
    {"MODE", Mode, 8, mode},
    {"PARTNER_LU", PartnerLu, 6, partner_lu},
    {"PARTNER_LU_LOCATION", PartnerLuLocation, 5, partner_lu_location},
    {"SDLC_DLC", SdlcDlc, 18, sdlc_dlc},
    {"SNA_DEFAULTS", SnaDefaults, 11, sna_defaults},
    {"SRPI_SERVER", SrpiServer, 3, srpi_server},
    {"SRPI_SVRBASE", SrpiSvrbase, 1, srpi_svrbase},
    {"TLDEFAULTCONFIG", DefaultConfig},
    {"TLINSTALLCOMMANDREFERENCE", InstallCommandReference},
    {"TLINSTALLCONFIGDIALOG", InstallConfigDialog},
    {"TLINSTALLFOLDERS", InstallFolders},
    {"TLINSTALLGLOSSARY", InstallGlossary},
    {"TLINSTALLKEYBDREMAP", InstallKeyboardRemap},
    {"TLINSTALLKEYLOCK", InstallKeyLock},
    {"TLINSTALLMESSAGEREFERENCE", InstallMessageReference},
    {"TLINSTALLOVERVIEW", InstallOverview},
    {"TLINSTALLPD", InstallPd},
    {"TLINSTALLROPS", InstallRops},
    {"TLINSTALLSSM", InstallSsm},
    {"TLMODELCFG", ModelConfig},
    {"TLROPSINILOCATION", RopsIniLocation},
    {"TLSOURCE", Source},
    {"TLSTOPCOMMUNICATIONS", StopCommunications},
    {"TLTARGET", Target},
    {"TLUPDATETYPE", UpdateType},
    {"TLUSERCFG", UserConfig},
    {"TLUSEREXIT", SecondUserExit},
    {"TLWORKSTATIONTYPE", WorkstationType},
    {"TP", Tp, 13, tp},
    {"TWINAX_DLC", TwinaxDlc, 6, twinax_dlc},
    {"USEREXIT", FirstUserExit},
    {"USER_ID_PASSWORD", UserIdPassword, 2, user_id_password},
    {"WORKSTATION", Workstation, 9, workstation},
    {"X25_DLC", X25Dlc, 11, x25_dlc},
    {"X25_LDIR", X25Ldir, 4, x25_ldir},
    {"X25_LINK", X25Link, 55, x25_link},
    {"X25_LINK_PVC", X25LinkPvc, 9, x25_link_pvc},
    {"X25_RDIR_NSNA_PVC", X25RdirNsnaPvc, 12, x25_rdir_nsna_pvc},
    {"X25_RDIR_NSNA_SVC", X25RdirNsnaSvc, 12, x25_rdir_nsna_svc},
    {"X25_RDIR_SNA_PVC", X25RdirSnaPvc, 12, x25_rdir_sna_pvc},
    {"X25_RDIR_SNA_SVC", X25RdirSnaSvc, 12, x25_rdir_sna_svc},
    {"X25_ROUTE", X25Route, 9, x25_route},
};
// Made up of 3 plain keywords, 16 number settings, 20 text settings and 55 groups. A row lost or
// added by accident stops the build; a deliberate change needs the new figure here.
static_assert(std::size(keywords) == 94);
// The order is by character code: digits come before letters, and the underscore after the
// capitals. So AT_KEYBOARD follows ATTACH_MANAGER, and USER_ID_PASSWORD follows USEREXIT. A row in
// the wrong place stops the build, but two equal names side by side pass, since neither is less
// than the other.
static_assert(std::is_sorted(std::begin(keywords), std::end(keywords),
                             [](const KEYWORD_ROW& a, const KEYWORD_ROW& b) { return a.name < b.name; }));

// One row for each group whose table has a starred name. A group that gains its first star needs a
// row here too.
constexpr WILDCARD_LIMIT_ROW limits[] = {
    {Color5250, 33}, {ConnectionNetwork, 5}, {Cos, 8}, {GatewayHost, 254}, {GatewayWorkstation, 254},
};

}  // namespace

// The span refers to an array with static storage, so it stays valid for the whole run and the
// caller owns nothing. Its length comes from the array type, with no count to keep in step.
std::span<const KEYWORD_ROW> keyword_rows() {
    return keywords;
}
std::span<const WILDCARD_LIMIT_ROW> wildcard_limit_rows() {
    return limits;
}

}  // namespace tellurin
