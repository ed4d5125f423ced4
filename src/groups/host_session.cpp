/*
 * Ties the subkeywords of the 3270 and 5250 sessions to a Session, which joins the common, core,
 * display and print records. One table serves both emulators: each row names a path into one of
 * the records and a codec, or a function that picks the codec from the session so far. Some values
 * are held in more than one place, and the functions given as "then" bring the copies into step
 * after a value is stored. The core records also form two groups of their own, keyed by the
 * session letter and told apart by is_5250.
 */
#include "groups/host_session.h"

#include "groups/session_codecs.h"

namespace tellurin::host_session {
namespace {

using C = EMULATOR_COMMON_RECORD;
using S = EMULATOR_SESSION_RECORD;
using D = SESSION_DISPLAY_RECORD;
using P = SESSION_PRINT_RECORD;

// These four shorten the paths in the table: core<&S::letter> goes from a Session to its core
// record and on to the letter. The member must belong to the record that the prefix names.
template <auto Member>
constexpr auto common = at<&Session::common, Member>;
template <auto Member>
constexpr auto core = at<&Session::core, Member>;
template <auto Member>
constexpr auto display = at<&Session::display, Member>;
template <auto Member>
constexpr auto print = at<&Session::print, Member>;

// A 5250 session has two sizes, with the codes 1 and 4, while a 3270 session takes 1 to 5. The
// answer depends on the core record, so what is_5250 looks at must be set before SPACE_SIZE is
// parsed.
Codec space_size(const Session& session) {
    return is_5250(session.core) ? coded(1, {1, 4}) : choice(1, 5);
}
// A country with double-byte characters has smaller limits, which its refusals give as the reason.
Codec print_buffer_size(const Session&) {
    // The table is a constant, but whether double-byte characters are active is known only at run
    // time. Hence a function that asks on each use; its session parameter is there just to fit
    // Field's Choose type.
    if (!IS_DBCS_ACTIVE()) return choice(1920, 15300);
    return choice(1920, 4016).in_words("a number from 1920 to 4016 in a country with double-byte characters");
}
Codec screen_rows(const Session&) {
    // A value such as 51 is thus accepted in one country and refused in another, where 44 is the
    // most.
    if (!IS_DBCS_ACTIVE()) return choice(25, 51);
    return choice(25, 44).in_words("a number from 25 to 44 in a country with double-byte characters");
}
Codec screen_columns(const Session&) {
    // 132 columns pass in every country, 146 only where double-byte characters are not active.
    if (!IS_DBCS_ACTIVE()) return choice(80, 146);
    return choice(80, 132).in_words("a number from 80 to 132 in a country with double-byte characters");
}

/// 931 is only for 5250 sessions, and 939 only for 3270 sessions.
Codec host_code_page(const Session& session) {
    // Chosen from the session at each parse and format, so the core record has to show the right
    // emulator before HOST_CODE_PAGE is handled.
    return is_5250(session.core) ? host_code_page_of_5250 : host_code_page_of_3270;
}

// The letter is held in three records, and NAME stores just the one in the core. Without this copy
// the display and print records would keep their old letter.
void share_letter(Session& session) {
    session.display.letter = session.print.letter = session.core.letter;
}

// The host address is a copy of the NAU address or of the terminal number, as the kind decides. It
// runs after each of the three subkeywords involved, so they may come in any order. With the kind
// at Host3270ByTerminal, a NAU address of 5 is stored but not used; once EMU_TYPE changes the kind
// to Host3270ByNau, this function copies the 5.
void derive_host_address(Session& session) {
    S& record = session.core;
    // For a kind that matches neither test the address stays as it is.
    if (record.kind == SessionKind::Host3270ByNau) record.host_address = record.nau_address;
    if (record.kind == SessionKind::Host3270ByTerminal) record.host_address = record.logical_term_number;
}

// Works like derive_host_address: the host type picks which of the two ids is copied, and
// HOST_TYPE and both id rows call it, so their order does not matter. The id that is not picked
// stays in its own field, ready for a later change of the host type.
void derive_workstation_id(Session& session) {
    S& record = session.core;
    if (record.host_type == SessionHostType::Sys36) record.workstation_id.assign(record.sys36_workstation_id.view());
    if (record.host_type == SessionHostType::As400) record.workstation_id = record.as400_workstation_id;
}

// Runs when SPOOL_DATA_FORMAT was stored, which happens only in a double-byte country. PDT_NAME is
// refused there, so no other row of the table could clear a name left in the record.
void forget_pdt(Session& session) {
    session.print.pdt_name = {};
}

// The display and the printing each have the host alarm; a session that has both is recorded by its display.

constexpr Codec display_alarm = one_for_yes.in_bit(D::HostAlarm);

ValueResult<> parse_host_alarm(std::string_view text, Session& session) {
    // The display keeps the alarm as a bit among its options, the print record in a field of its
    // own. If this first parse refuses the text, TRY returns before the print record is touched,
    // so the two stay in step.
    TRY(display_alarm.parse(text, writable_bytes_of(session.display.options)));
    return one_for_yes.parse(text, writable_bytes_of(session.print.host_alarm));
}

ValueText format_host_alarm(const Session& session) {
    // A session without a display is recorded from its print record instead.
    if (session.has_display()) return display_alarm.format(bytes_of(session.display.options));
    return one_for_yes.format(bytes_of(session.print.host_alarm));
}

// Does the parsing below and also describes the row in the table, so the stated range and the
// enforced one cannot differ.
constexpr Codec job_timeout = number(0, 32000);

/// 0 switches the time-out off, and leaves its length as it is.
ValueResult<> parse_job_timeout(std::string_view text, Session& session) {
    // Parsed into a local first, for two reasons: a refused text leaves the record untouched, and
    // 0 can be told from a real length before anything is stored.
    Le16 timeout{};
    TRY(job_timeout.parse(text, writable_bytes_of(timeout)));
    // State and length are separate fields. After 30 and then 0, the record holds the state None
    // and still the length 30, and format_job_timeout gives "0".
    session.print.end_of_job_timeout_state = timeout == 0 ? JobTimeout::None : JobTimeout::Applies;
    if (timeout != 0) session.print.end_of_job_timeout = timeout;
    return {};
}

ValueText format_job_timeout(const Session& session) {
    const P& record = session.print;
    // The state decides, not the length: a length kept from earlier must not be recorded while the
    // time-out is off.
    return record.end_of_job_timeout_state == JobTimeout::None ? "0" : concat(record.end_of_job_timeout);
}

// Stores the plain code and never the digit that format_form_type also understands, so a record
// written here has one form.
ValueResult<> parse_form_type(std::string_view text, ByteSpan field) {
    return two_from_zero.parse(text, field);
}

/// An upgrade leaves the code of a 3270 session as a digit.
ValueText format_form_type(ByteView field) {
    // The digit '0' has the value 48, so '1', which is 49, becomes 1, while a plain 1 lies below
    // '0' and stays 1. Reading front() needs a field of at least one byte.
    const auto code = static_cast<uint8_t>(field.front() >= '0' ? field.front() - '0' : field.front());
    return two_from_zero.format(bytes_of(code));
}

// A codec of two functions, because reading must accept more than writing produces. The third
// argument describes the accepted values, which the functions alone cannot tell.
constexpr Codec form_type{parse_form_type, format_form_type, two_from_zero};
// EMU_TYPE can thus choose between these two kinds and no other.
constexpr Codec addressing = coded(1, {SessionKind::Host3270ByNau, SessionKind::Host3270ByTerminal});

// What both emulators have; then 3270, 5250, the display and the printing.
// clang-format off
constexpr Field<Session> session_fields[] = {
    {"NAME",                     core<&S::letter>,                     letter, {.then = share_letter}},
    {"COMMENT",                  core<&S::comment>,                    comment()},
    {"LONG_SESSION_NAME",        core<&S::long_session_name>,          sna_name(8)},
    {"SESSION_AUTOSTART",        core<&S::session_autostart>,          yes_no()},
    {"SESSION_TYPE",             core<&S::session_type>,               choice(1, 2)},
    {"ACTIVATE_PS_PRINT",        core<&S::activate_ps_print>,          yes_no()},
    {"SHOW_WINDOW",              core<&S::show_window>,                yes_no()},
    {"SPACE_SIZE",               core<&S::space_size>,                 space_size},
    {"AT_KEYBOARD_NAME",         core<&S::at_keyboard_name>,           name(8)},
    {"ENHANCED_KEYBOARD_NAME",   core<&S::enhanced_keyboard_name>,     name(8)},
    {"COLOR_NAME",               core<&S::color_name>,                 name(8)},
    {"PRINT_BUFFER_SIZE",        core<&S::print_buffer_size>,          print_buffer_size},
    {"CHAR_MAP_TYPE",            core<&S::char_map_type>,              choice(1, 3), single_byte_countries},
    {"SUBSTITUTION_CHAR",        core<&S::substitution_char>,          substitute, single_byte_countries},
    {"HOST_ALARM",               parse_host_alarm,                     format_host_alarm, one_for_yes},

    {"XFER_SIZE",                core<&S::xfer_size>,                  number(0, 32)},
    {"PS_SIZE_ROW",              core<&S::ps_size_row>,                screen_rows},
    {"PS_SIZE_COLUMN",           core<&S::ps_size_column>,             screen_columns},
    {"UNSUP_CONTROL_CODE",       core<&S::unsup_control_code>,         choice(1, 2)},
    {"EMU_TYPE",                 core<&S::kind>,                       addressing, {.then = derive_host_address}},
    {"NAU_ADDRESS",              core<&S::nau_address>,                choice(1, 255), {.then = derive_host_address}},
    {"LOGICAL_TERM_NUMBER",      core<&S::logical_term_number>,        choice(1, 5), {.then = derive_host_address}},
    {"FT_NAME",                  core<&S::ft_name>,                    name(8)},
    {"LUA_LU_NAME",              core<&S::lua_lu_name>,                sna_name(8)},
    {"HOST_LINK_NAME",           core<&S::host_link_name>,             host_link},
    {"DATA_CONFID",              core<&S::data_confid>,                three_from_zero},
    {"SELECTIVE_PC_DATA_CONFID", core<&S::selective_pc_data_confid>,   yes_no()},
    {"DATA_CONFID_ID",           core<&S::data_confid_id>,             or_blank<confidentiality_id>},

    {"HOST_TYPE",                core<&S::host_type>,                  host_type, {.then = derive_workstation_id}},
    {"SYS36_WORKSTATION_ID",     core<&S::sys36_workstation_id>,       sys36_id,
                                                                       {single_byte_countries, derive_workstation_id}},
    {"AS400_WORKSTATION_ID",     core<&S::as400_workstation_id>,       or_blank<as400_id>,
                                                                       {.then = derive_workstation_id}},
    {"AUTO_LOGON",               core<&S::auto_logon>,                 yes_no()},
    {"LOCAL_LU",                 common<&C::local_lu>,                 text(CharClass::Printable, 1, 8)},
    {"PARTNER_LU",               core<&S::partner_lu>,                 text(CharClass::AliasOrQualifiedName, 1, 17)},
    {"MODE_NAME",                core<&S::mode_name>,                  or_blank<mode_name>},
    {"COLUMN_SEPARATOR",         core<&S::column_separator>,           separator_byte, single_byte_countries},
    {"SEPARATOR_OR_BLANK",       core<&S::separator_or_blank>,         choice(1, 2), single_byte_countries},
    {"SUBCONSOLE_ID",            core<&S::subconsole_id>,              subconsole, single_byte_countries},
    {"SEPARATOR_PAGES",          core<&S::separator_pages>,            coded(0, {1, 2, 3, 4}), single_byte_countries},
    {"5250_PRINTER_NAME",        core<&S::printer_name>,               sna_name(10), single_byte_countries},
    {"NETWORK_OR_CONVENIENCE",   core<&S::network_or_convenience>,     choice(1, 2), single_byte_countries},
    {"MSG_QUEUE",                core<&S::msg_queue>,                  sna_name(10)},
    {"MSG_QUEUE_LIB",            core<&S::msg_queue_lib>,              library},

    {"PROTECTED_FIELD_ALARM",    display<&D::options>,                 one_for_yes.in_bit(D::ProtectedFieldAlarm)},
    {"SCREEN_UPDATE_ALARM",      display<&D::options>,                 one_for_yes.in_bit(D::ScreenUpdateAlarm)},
    {"TITLE_BAR",                display<&D::options>,                 one_for_yes.in_bit(D::TitleBar)},
    {"DISPLAY_ROW_COLUMN",       display<&D::options>,                 one_for_yes.in_bit(D::DisplayRowColumn)},
    {"DISPLAY_ICON",             display<&D::options>,                 one_for_yes.in_bit(D::DisplayIcon)},
    {"MIN_MAX_STATE",            display<&D::min_max_state>,           choice(1, 3)},

    {"PS_PRINT",                 print<&P::options>,                   one_for_yes.in_bit(P::PsPrint)},
    {"PRINT_OIA",                print<&P::options>,                   yes_no().in_bit(P::PrintOia)},
    {"PRINT_NULLS_SPACES",       print<&P::options>,                   yes_no().in_bit(P::PrintNullsSpaces)},
    {"DEVICE_FONTS",             print<&P::options>,                   yes_no().in_bit(P::DeviceFonts)},
    {"SPOOL_OUTPUT",             print<&P::options>,                   yes_no().in_bit(P::SpoolOutput)},
    {"SKIP_BLANK_LINES",         print<&P::options>,                   yes_no().in_bit(P::SkipBlankLines)},
    {"HOST_FONT_OVERRIDE",       print<&P::options>,                   yes_no().in_bit(P::HostFontOverride)},
    {"TRANSLATE_TRANSPARENCY",   print<&P::options>,                   yes_no().in_bit(P::TranslateTransparency),
                                                                       single_byte_countries},
    {"AUTO_PAGE_ORIENTATION",    print<&P::options>,                   yes_no().in_bit(P::AutoPageOrientation),
                                                                       single_byte_countries},
    {"HOST_CODE_PAGE",           print<&P::host_code_page>,            host_code_page},
    {"PC_CODE_PAGE",             print<&P::pc_code_page>,              pc_code_page},
    {"CHARS_PER_INCH",           print<&P::chars_per_inch>,            chars_per_inch},
    {"LINES_PER_INCH",           print<&P::lines_per_inch>,            lines_per_inch},
    {"LINE_SPACING",             print<&P::line_spacing>,              choice(1, 2)},
    {"JOB_NAME",                 print<&P::job_name>,                  name(16)},
    {"JOB_PRIORITY",             print<&P::job_priority>,              number(1, 99)},
    {"COPIES",                   print<&P::copies>,                    number(1, 99)},
    {"END_OF_JOB_TIMEOUT",       parse_job_timeout,                    format_job_timeout, job_timeout},
    {"FORM_FEED_POS",            print<&P::form_feed_pos>,             choice(1, 2)},
    {"SPOOL_NAME",               print<&P::spool_name>,                text(CharClass::Any, 1, 8).trimmed()},
    {"FONT_TYPE",                print<&P::font_type>,                 number(1, 48), single_byte_countries},
    {"ATTRIBUTES",               print<&P::attributes>,                choice(1, 3)},
    {"FAMILY_NAME",              print<&P::family_name>,               name(32).trimmed()},
    {"FACE_NAME",                print<&P::face_name>,                 name(32).trimmed()},
    {"SUPER_SUB_SIZE",           print<&P::super_sub_size>,            number(1, 100), single_byte_countries},
    {"FORM_TYPE",                print<&P::form_type>,                 form_type, double_byte_countries},
    {"PRINTER_TYPE",             print<&P::printer_type>,              coded(1, {1, 0}), double_byte_countries},
    {"SPOOL_DATA_FORMAT",        print<&P::spool_data_format>,         two_from_zero,
                                                                       {double_byte_countries, forget_pdt}},
    {"PDT_NAME",                 print<&P::pdt_name>,                  pdt_file, single_byte_countries},
    {"UPDATE_ALARM",             print<&P::update_alarm>,              yes_no()},
    {"PROMPT_LEVEL",             print<&P::prompt_level>,              three_from_zero, single_byte_countries},
    {"DRAWER_1_ORIENTATION",     print<&P::drawer_1_orientation>,      three_from_zero, single_byte_countries},
    {"DRAWER_2_ORIENTATION",     print<&P::drawer_2_orientation>,      three_from_zero, single_byte_countries},
};
// clang-format on

constexpr Field<S> letter_field[] = {{"NAME", at<&S::letter>, letter}};

// Defined as the opposite of is_5250, so each core record belongs to exactly one of the two groups
// below.
bool is_3270(const S& record) {
    return !is_5250(record);
}

// Works on the core record alone, which is why it has a table of its own with just the NAME row:
// the rows of session_fields need a whole Session.
constexpr RecordGroup<S> sessions_3270{letter_field, uint8_t{S::default_3270_key}, is_3270};
// Differs from the group above in its default key and in the test that picks its records.
constexpr RecordGroup<S> sessions_5250{letter_field, uint8_t{S::default_5250_key}, is_5250};

}  // namespace

// constinit makes the compiler insist on constant initialization, so the span is already valid
// when other files run their own static initializers. It refers to session_fields, which lives as
// long as the program.
constinit const Fields<Session> fields = session_fields;

const RecordGroup<S>& core_records(KeywordId group) {
    // Any id other than Session5250 yields the 3270 group, so callers must pass the id of one of
    // the two session groups.
    return group == KeywordId::Session5250 ? sessions_5250 : sessions_3270;
}

}  // namespace tellurin::host_session
