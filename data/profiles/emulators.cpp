// What a new session, colour set and file-transfer definition start from.
#include "default_values.h"
#include "formats/keyboard_items.h"
#include "groups/emulator_colors.h"
#include "groups/file_transfer.h"
#include "groups/host_session.h"
#include "shipped_profiles.h"

namespace tellurin {
namespace {

using host_session::Session;
using Colors = EMULATOR_COLOR_RECORD;
using Transfer = FILE_TRANSFER_RECORD;

constexpr RecordHeader shipped{.flags = RecordHeader::protected_record};

/// Without an address, a link or an LU: those are for the response file to give.
Session session(char key, SessionKind kind, const ProfileName& colors) {
    const Session fixed{
        .core = {.header = shipped,
                 .letter = key,
                 .kind = kind,
                 .host_link_name = Text<8>::blank(),
                 .msg_queue_lib = Text<10>::padded(EMULATOR_SESSION_RECORD::library_list)},
        .display = {.header = shipped, .letter = SESSION_DISPLAY_RECORD::default_key},
        .print = {.header = shipped, .letter = SESSION_PRINT_RECORD::default_key},
    };
    return with_defaults(host_session::fields, fixed,
                         {
                             {"SESSION_TYPE", "1"},
                             {"SESSION_AUTOSTART", "Y"},
                             {"ACTIVATE_PS_PRINT", "Y"},
                             {"SHOW_WINDOW", "Y"},
                             {"SPACE_SIZE", "1"},
                             {"AT_KEYBOARD_NAME", KEYBOARD_DEFINITION::default_at_name.trimmed()},
                             {"ENHANCED_KEYBOARD_NAME", KEYBOARD_DEFINITION::default_enhanced_name.trimmed()},
                             {"COLOR_NAME", colors.trimmed()},
                             {"PRINT_BUFFER_SIZE", "1920"},
                             {"CHAR_MAP_TYPE", "1"},
                             {"SUBSTITUTION_CHAR", "BLANK"},
                             {"HOST_ALARM", "1"},

                             {"DATA_CONFID", "1"},
                             {"DATA_CONFID_ID", "BLANK"},
                             {"XFER_SIZE", "8"},
                             {"PS_SIZE_ROW", "25"},
                             {"PS_SIZE_COLUMN", "80"},
                             {"UNSUP_CONTROL_CODE", "1"},

                             {"AS400_WORKSTATION_ID", "BLANK"},
                             {"HOST_TYPE", "2"},
                             {"MODE_NAME", "#INTER"},
                             {"COLUMN_SEPARATOR", "7C"},
                             {"SEPARATOR_OR_BLANK", "1"},
                             {"SUBCONSOLE_ID", "NULL"},
                             {"SEPARATOR_PAGES", "0"},
                             {"NETWORK_OR_CONVENIENCE", "1"},

                             {"PROTECTED_FIELD_ALARM", "1"},
                             {"TITLE_BAR", "1"},
                             {"DISPLAY_ROW_COLUMN", "1"},
                             {"DISPLAY_ICON", "1"},
                             {"MIN_MAX_STATE", "1"},

                             {"PS_PRINT", "1"},
                             {"PRINT_NULLS_SPACES", "Y"},
                             {"DEVICE_FONTS", "Y"},
                             {"SPOOL_OUTPUT", "Y"},
                             {"HOST_CODE_PAGE", "37"},
                             {"PC_CODE_PAGE", "437"},
                             {"CHARS_PER_INCH", "10"},
                             {"LINES_PER_INCH", "6"},
                             {"LINE_SPACING", "1"},
                             {"JOB_PRIORITY", "50"},
                             {"COPIES", "1"},
                             {"END_OF_JOB_TIMEOUT", "0"},
                             {"FORM_FEED_POS", "1"},
                             {"FONT_TYPE", "1"},
                             {"ATTRIBUTES", "1"},
                             {"SUPER_SUB_SIZE", "50"},
                             {"PRINTER_TYPE", "1"},
                         });
}

/// In the order of a text screen's palette.
enum Color : uint8_t { Black = 1, Blue, Green, Turquoise, Red, Pink, Brown, Grey, Yellow = 15, White };

Colors green_on_black(const ProfileName& name, ColorSetKind kind) {
    Colors colors{.header = shipped, .name = name, .kind = kind};
    colors.background.fill(Black);
    colors.foreground.fill(Green);
    return colors;
}

Colors colors_3270() {
    // The four kinds of field, the seven colours by name, highlighted and plain text, blinking text, the status line.
    constexpr Color foreground[Colors::elements_3270] = {Green,     Red,   Turquoise, White, Blue,  Green,  Pink, Red,
                                                         Turquoise, White, Yellow,    White, Green, Yellow, Grey};
    Colors colors = green_on_black(Colors::default_3270_name, ColorSetKind::For3270);
    std::copy(std::begin(foreground), std::end(foreground), colors.foreground.begin());
    return colors;
}

/// The code pages stay unset, because no pair suits all countries.
Transfer transfer(const ProfileName& name, TransferHost host, std::string_view as_text = "Y") {
    return with_defaults(file_transfer::fields, Transfer{.header = shipped, .name = name, .host_type = host},
                         {
                             {"ASCII", as_text},
                             {"CRLF_SEPARATOR", as_text},
                             {"ONE_TO_ONE_CHAR_MAP", "N"},
                             {"APPEND", "N"},
                             {"LOGICAL_RECORD_LENGTH", "0"},
                             {"RECORD_FORMAT", "1"},
                             {"HOST_BLOCK_SIZE", "0"},
                             {"SPACE_QUANTITY", "0"},
                             {"SPACE_INCREMENT", "0"},
                             {"SPACE_UNITS", "1"},
                             {"AVERAGE_BLOCK_SIZE", "0"},
                         });
}

}  // namespace

void add_emulators(ShippedProfiles& profiles) {
    using Core = EMULATOR_SESSION_RECORD;
    const Session to_3270 = session(Core::default_3270_key, SessionKind::Host3270ByNau, Colors::default_3270_name);
    const Session to_5250 = session(Core::default_5250_key, SessionKind::Host5250, Colors::default_5250_name);
    profiles.defaults.put_record(to_3270.core).put_record(to_5250.core);
    profiles.defaults.put_record(to_3270.display).put_record(to_3270.print);

    // New sessions name these sets, so a verify looks for them in the configuration.
    for (ProfileBuilder* profile : {&profiles.defaults, &profiles.new_configuration}) {
        profile->put_record(colors_3270()).put_record(green_on_black(Colors::default_5250_name, ColorSetKind::For5250));
    }

    profiles.defaults.put_record(transfer(Transfer::default_krv_name, TransferHost::Krv))
        .put_record(transfer(Transfer::binary_krv_name, TransferHost::Krv, "N"))
        .put_record(transfer(Transfer::default_qe_name, TransferHost::Qe))
        .put_record(transfer(Transfer::default_nepx_name, TransferHost::Nepx));
}

}  // namespace tellurin
