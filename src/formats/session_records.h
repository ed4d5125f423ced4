// Emulator sessions. A session is up to three records under its letter: the session itself, its display and its
// printing. What all sessions share is the base record of the session set.
#pragma once

#include <cstddef>

#include "formats/profile_contents.h"
#include "formats/record_header.h"

namespace tellurin {

struct EMULATOR_COMMON_RECORD {
    static constexpr RecordType type = RecordType::EmulatorSession;

    RecordHeader header;
    Reserved<2> reserved;
    Text<8> local_lu;                    ///< the alias that all 5250 sessions use
    MemoryLocation shared_ram_location;  ///< of the 3270 adapter; 0 for none
    uint8_t adapter_option;              ///< only an upgrade sets it
    Reserved<1> unused;
};
static_assert(sizeof(EMULATOR_COMMON_RECORD) == 30 && offsetof(EMULATOR_COMMON_RECORD, shared_ram_location) == 26);

/// A 3270 session is addressed by NAU address (EMU_TYPE 1) or by logical terminal number (EMU_TYPE 2).
enum class SessionKind : uint8_t { Host5250 = 1, Host3270ByNau = 2, Host3270ByTerminal = 3 };
enum class SessionType : uint8_t { Display = 1, Printer = 2 };
enum class SessionHostType : uint8_t { Sys36 = 1, As400 = 2 };

/// The fields of the other emulator keep what the starting record held.
struct EMULATOR_SESSION_RECORD {
    static constexpr RecordType type = RecordType::EmulatorSession;
    static constexpr char default_3270_key = '1';
    static constexpr char default_5250_key = '2';
    /// As `msg_queue_lib`: the host searches for the queue.
    static constexpr std::string_view library_list = "*LIBL";

    enum Filter { ByHostAddress, ByKind, ByLongName, ByHostLink = 6, FilterCount = 10 };

    RecordHeader header;
    char letter;
    SessionKind kind;
    ProfileComment comment;
    Text<8> long_session_name;
    FlagByte session_autostart;
    SessionType session_type;
    FlagByte activate_ps_print;
    FlagByte show_window;
    uint8_t space_size;
    uint8_t char_map_type;
    ProfileName enhanced_keyboard_name;
    ProfileName at_keyboard_name;
    Reserved<8> reserved;
    ProfileName color_name;
    Le16 print_buffer_size;
    char substitution_char;  ///< NUL for none

    Le16 xfer_size;
    uint8_t ps_size_row;
    uint8_t ps_size_column;
    uint8_t unsup_control_code;
    Le16 host_address;  ///< a copy of whichever of the next two the kind calls for
    Le16 nau_address;
    Le16 logical_term_number;
    ProfileName ft_name;
    Text<8> lua_lu_name;
    Text<8> host_link_name;  ///< EBCDIC
    uint8_t data_confid;     ///< the subkeyword's value less 1
    FlagByte selective_pc_data_confid;
    Text<64> data_confid_id;

    SessionHostType host_type;
    FlagByte auto_logon;
    Text<10> workstation_id;  ///< a copy of whichever of the next two the host type calls for
    Text<10> as400_workstation_id;
    Text<2> sys36_workstation_id;
    Text<8> mode_name;
    Text<17> partner_lu;  ///< an alias, or a name qualified by its network
    Le16 host_code_page;  ///< only an upgrade sets it
    uint8_t column_separator;
    uint8_t separator_or_blank;
    Text<8> subconsole_id;
    Text<10> printer_name;
    uint8_t separator_pages;  ///< the subkeyword's value plus 1
    uint8_t network_or_convenience;
    Text<10> msg_queue;
    Text<10> msg_queue_lib;

    /// "None" is stored as "NULL", or by an upgrade as a NUL and blanks.
    bool has_subconsole() const { return !subconsole_id.trimmed().empty() && subconsole_id.trimmed() != "NULL"; }
};
static_assert(sizeof(EMULATOR_SESSION_RECORD) == 321 && offsetof(EMULATOR_SESSION_RECORD, host_address) == 132 &&
              offsetof(EMULATOR_SESSION_RECORD, host_type) == 228 &&
              offsetof(EMULATOR_SESSION_RECORD, subconsole_id) == 281);

/// Exists when the session is a display.
struct SESSION_DISPLAY_RECORD {
    static constexpr RecordType type = RecordType::SessionDisplay;
    static constexpr char default_key = ' ';

    enum Option : uint8_t {
        TitleBar = 0x01,
        DisplayRowColumn = 0x02,
        DisplayIcon = 0x04,
        HostAlarm = 0x08,
        ProtectedFieldAlarm = 0x10,
        ScreenUpdateAlarm = 0x20,
    };

    RecordHeader header;
    char letter;
    Le16 window_placement[10];  ///< no subkeyword sets it
    uint8_t options;
    uint8_t min_max_state;
};
static_assert(sizeof(SESSION_DISPLAY_RECORD) == 39);

enum class JobTimeout : uint8_t { None = 1, Applies = 2 };

/// Exists when the session is a printer or prints its presentation space.
struct SESSION_PRINT_RECORD {
    static constexpr RecordType type = RecordType::SessionPrint;
    static constexpr char default_key = ' ';

    enum Option : uint16_t {
        DeviceFonts = 0x0001,
        SpoolOutput = 0x0002,
        CarriedOver = 0x0100,  ///< only an upgrade sets it
        PsPrint = 0x0200,
        PrintOia = 0x0400,
        PrintNullsSpaces = 0x0800,
        SkipBlankLines = 0x1000,
        HostFontOverride = 0x2000,
        AutoPageOrientation = 0x4000,
        TranslateTransparency = 0x8000,
    };

    RecordHeader header;
    char letter;
    Le16 options;
    Le16 host_code_page;
    Le16 pc_code_page;
    uint8_t chars_per_inch;
    uint8_t lines_per_inch;
    uint8_t line_spacing;
    Text<17> job_name;
    Le16 job_priority;
    Le16 copies;
    Le16 end_of_job_timeout;
    JobTimeout end_of_job_timeout_state;
    uint8_t form_feed_pos;
    Text<9> spool_name;
    Le16 font_type;
    uint8_t attributes;
    FlagByte host_alarm;
    FlagByte update_alarm;
    Text<12> pdt_name;  ///< with its ".PDT"; NULs for none
    Text<32> family_name;
    Text<32> face_name;
    Le16 super_sub_size;
    uint8_t form_type;  ///< this and the next four hold the subkeyword's value less 1
    uint8_t spool_data_format;
    uint8_t prompt_level;
    uint8_t drawer_1_orientation;
    uint8_t drawer_2_orientation;
    uint8_t printer_type;  ///< 1 for the subkeyword's 1, 0 for its 2
};
static_assert(sizeof(SESSION_PRINT_RECORD) == 149 && offsetof(SESSION_PRINT_RECORD, pdt_name) == 65);

}  // namespace tellurin
