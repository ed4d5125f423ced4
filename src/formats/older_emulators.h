// What only the upgrade reads of the emulators in a profile of an older level. See docs/formats/older-profile.md.
#pragma once

#include "formats/older_connections.h"

namespace tellurin::older {

/// How a 3270 session is shown and printed.
struct SESSION_OPTIONS {
    // One bit of each of the flag bytes, and two or three of the last ones.
    static constexpr uint8_t carried_over = 0x02;
    static constexpr uint8_t single_spacing = 0x04;
    enum ScreenFlag : uint8_t { PsPrint = 0x08, PrintOia = 0x10 };
    enum PageFlag : uint8_t { SkipBlankLines = 0x20, FormFeedFirst = 0x40, PrintNullsSpaces = 0x80 };

    Reserved<5> reserved;
    Le16 window_origin[2];
    Reserved<1> reserved_9;
    Le16 window_extents[8];
    Reserved<3> reserved_26;
    uint8_t min_max_state;  ///< counted from 0, like `attributes`
    Reserved<34> reserved_30;
    Text<9> spool_name;
    Le16 form_type;
    Reserved<1> reserved_75;
    Le16 host_code_page;  ///< here and in the other numbers, 0 asks for the default
    Reserved<1> reserved_78;
    Le16 pc_code_page;
    Reserved<1> reserved_81;
    uint8_t job_flags;
    Reserved<1> reserved_83;
    uint8_t chars_per_inch;
    uint8_t lines_per_inch;
    uint8_t spacing_flags;
    Reserved<1> reserved_87;
    uint8_t screen_flags;
    Reserved<1> reserved_89;
    uint8_t page_flags;
    Text<3> job_priority;  ///< two decimal digits; NULs for the default
    Text<17> job_name;
    uint8_t attributes;
    Le16 end_of_job_timeout;
    Le16 copies;
};
static_assert(sizeof(SESSION_OPTIONS) == 116 && offsetof(SESSION_OPTIONS, job_priority) == 91);

/// No entry, but the area that `PROFILE_HEADER::older_options_area` names.
struct EMULATOR_OPTIONS {
    Reserved<17> reserved;
    SESSION_OPTIONS by_nau[sessions_per_host];
    SESSION_OPTIONS by_terminal[sessions_per_host];
};
static_assert(sizeof(EMULATOR_OPTIONS) == 1177);

struct SESSION_5250 {
    ProfileName name;  ///< also of the entry with its details
    Le16 detail_type;  ///< an EntryType; 0 when the row is free
    SnaName partner_lu_alias;
    SnaName mode_name;
    char letter;
    Reserved<53> unused;
};

struct EMULATOR_5250_SETTINGS {
    Reserved<4> prefix;
    SnaName local_lu_alias;
    Reserved<4> reserved;
    SESSION_5250 sessions[sessions_per_host];
};
static_assert(sizeof(EMULATOR_5250_SETTINGS) == 416);

struct DISPLAY_5250_SETTINGS {
    static constexpr size_t elements = 32;

    Reserved<12> prefix;
    ProfileComment comment;
    Reserved<2> reserved;
    ProfileName at_keyboard_name;
    ProfileName enhanced_keyboard_name;
    Text<10> workstation_id;
    YesNoWord auto_logon;
    Le16 host_type;
    Le16 host_code_page;
    Reserved<2> reserved_106;
    Le16 column_separator;
    Le16 separator_or_blank;
    Reserved<80> reserved_112;
    Le16 background[elements];
    Le16 foreground[elements];
    Reserved<64> reserved_320;
    Le16 underline[elements];  ///< bit 0 counts, here and in the next
    Le16 separated[elements];
};
static_assert(sizeof(DISPLAY_5250_SETTINGS) == 512 && offsetof(DISPLAY_5250_SETTINGS, background) == 0xC0);

struct PRINTER_5250_SETTINGS {
    Reserved<12> prefix;
    ProfileComment comment;
    Text<10> workstation_id;
    ProfileName at_keyboard_name;
    ProfileName enhanced_keyboard_name;
    Reserved<68> reserved;
    Le16 host_type;
    Le16 print_host_code_page;
    Le16 print_pc_code_page;
    Le16 host_code_page;
    Reserved<4> reserved_174;
    Le16 chars_per_inch;
    Le16 lines_per_inch;
    Reserved<2> reserved_182;
    Le16 form_type;
    Reserved<4> reserved_186;
    Le16 font_type;
    Reserved<78> reserved_192;
    Le16 subconsole;  ///< 1 for none; from 2 on, the rows of the sessions
    Le16 separator_pages;
    Text<10> printer_name;
    Le16 network_or_convenience;
    Text<10> msg_queue;
    Text<10> msg_queue_lib;
};
static_assert(sizeof(PRINTER_5250_SETTINGS) == 306 && offsetof(PRINTER_5250_SETTINGS, host_type) == 0xA6 &&
              offsetof(PRINTER_5250_SETTINGS, font_type) == 0xBE);

struct FILE_TRANSFER_SETTINGS {
    using Number = Text<5>;

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    Le16 host_type;
    Le16 choices[6];  ///< as in FILE_TRANSFER_RECORD, from `append` to `one_to_one_char_map`
    Number average_block_size;
    Reserved<9> reserved;
    Number logical_record_length;
    Number host_block_size;
    Number space_quantity;
    Number space_increment;
    Number pc_code_page;
    Number host_code_page;
    Text<8> host_ft_command;
};
static_assert(sizeof(FILE_TRANSFER_SETTINGS) == 150 && offsetof(FILE_TRANSFER_SETTINGS, logical_record_length) == 0x70);

/// The keys, the aliases, the macros and the macros' keys follow without gaps. They have the layouts of
/// formats/keyboard_items.h, but a macro counts the shift states from 1.
struct KEYBOARD_SETTINGS {
    static constexpr size_t keys_per_row = 5;

    Reserved<5> prefix;
    ProfileName name;
    Le16 hardware_id;
    Le16 code_page;
    uint8_t key_rows;
    uint8_t shift_states;
    uint8_t alias_count;
    Le16 macro_count;
    Reserved<6> offsets;
    Bytes<4> layout_id;
    Le16 layout_options[2];
    Reserved<14> unused;
};
static_assert(sizeof(KEYBOARD_SETTINGS) == 0x32 && offsetof(KEYBOARD_SETTINGS, layout_id) == 0x1C);

}  // namespace tellurin::older
