#include "cfgutil/conversions.h"
#include "config/keyboard_defaults.h"
#include "upgrade/sections/sessions.h"
#include "verify/common.h"

namespace tellurin::upgrade {
namespace {

using Host = older::HOST_3270;
using Slot = older::SESSION_3270;
using Options = older::SESSION_OPTIONS;

constexpr uint8_t three_choices[] = {1, 2, 3};

template <class Field>
void take_unless_zero(Field& field, const Field& value) {
    if (value != 0) field = value;
}

void fill_display(Display& display, const Slot& slot, const Options& options) {
    display.letter = slot.letter;
    std::copy_n(options.window_extents, std::size(options.window_extents),
                std::copy_n(options.window_origin, std::size(options.window_origin), display.window_placement));
    set_flag(display.options, Display::HostAlarm, slot.host_alarm != YesNo::No);
    set_flag(display.options, Display::ProtectedFieldAlarm, slot.protected_field_alarm != YesNo::No);
    set_flag(display.options, Display::ScreenUpdateAlarm, slot.screen_update_alarm != YesNo::No);
    apply_choice(display.min_max_state, options.min_max_state + 1u, three_choices);
}

void fill_colors(Colors& colors, const Slot& slot) {
    colors.name = slot.lu_name;
    colors.kind = ColorSetKind::For3270;
    for (size_t i = 0; i < Colors::elements_3270; ++i) {
        colors.background[i] = static_cast<uint8_t>(slot.background[i]);
        colors.foreground[i] = static_cast<uint8_t>(slot.foreground[i]);
    }
}

void fill_print_choices(Print& print, const Options& options) {
    set_flag(print.options, Print::CarriedOver, options.job_flags & Options::carried_over);
    set_flag(print.options, Print::PsPrint, options.screen_flags & Options::PsPrint);
    set_flag(print.options, Print::PrintOia, options.screen_flags & Options::PrintOia);
    set_flag(print.options, Print::PrintNullsSpaces, options.page_flags & Options::PrintNullsSpaces);
    set_flag(print.options, Print::SkipBlankLines, options.page_flags & Options::SkipBlankLines);
    print.line_spacing = options.spacing_flags & Options::single_spacing ? 1 : 2;
    print.form_feed_pos = options.page_flags & Options::FormFeedFirst ? 1 : 2;
    apply_choice(print.attributes, options.attributes + 1u, three_choices);
}

void fill_print(Print& print, const Slot& slot, const Options& options) {
    move_fields(options, print,
                {
                    {&Options::job_name, &Print::job_name},
                    {&Options::spool_name, &Print::spool_name},
                    {&Options::end_of_job_timeout, &Print::end_of_job_timeout},
                });
    fill_print_choices(print, options);
    print.letter = slot.letter;
    print.host_alarm = slot.host_alarm != YesNo::No;
    if (options.end_of_job_timeout != 0) print.end_of_job_timeout_state = JobTimeout::Applies;
    print.form_type = static_cast<uint8_t>(NUMBER_TO_DECIMAL_TEXT(options.form_type, 1).front());

    const TRANSLATE_TABLE_DEFAULTS keyboard = DEFAULT_TRANSLATE_TABLES(TableKind::Standard);
    print.host_code_page = keyboard.host_code_page;
    print.pc_code_page = keyboard.pc_code_page;
    take_unless_zero(print.host_code_page, options.host_code_page);
    take_unless_zero(print.pc_code_page, options.pc_code_page);
    take_unless_zero(print.chars_per_inch, options.chars_per_inch);
    take_unless_zero(print.lines_per_inch, options.lines_per_inch);
    take_unless_zero(print.copies, options.copies);
    if (!options.job_priority.is_zero())
        print.job_priority = DECIMAL_TEXT_TO_NUMBER(options.job_priority.view().substr(0, 2));
}

class Sessions3270 : SessionConverter {
public:
    explicit Sessions3270(const Conversion& conversion) : SessionConverter(conversion) {}

    void convert(const Host& host) {
        if (host.link == Host::None) return;
        if (host.link == Host::Terminal) {
            constexpr uint16_t memory_locations[] = {0xCE, 0xD0, 0xD2, 0xD4, 0xEC};
            apply_choice(common_.shared_ram_location, host.adapter, memory_locations);
            common_.adapter_option = static_cast<uint8_t>(host.adapter_option);
        }
        for (size_t index = 0; index < std::size(host.sessions); ++index) {
            if (host.sessions[index].session_type != 0) convert_slot(host, index);
        }
        write_common();
    }

private:
    void convert_slot(const Host& host, size_t index) const {
        const Slot& slot = host.sessions[index];
        const Options options = options_of(host, index);
        conversion_.create(slot.letter, session_of(host, index));
        if (slot.session_type == to_number(SessionType::Display)) {
            auto display = conversion_.new_record<Display>(Display::default_key);
            fill_display(display, slot, options);
            conversion_.create(slot.letter, display);
        }
        auto colors = conversion_.new_record<Colors>(Colors::default_3270_name);
        fill_colors(colors, slot);
        conversion_.create(colors.name, colors);
        if (slot.session_type == to_number(SessionType::Printer) || slot.activate_ps_print == YesNo::Yes) {
            auto print = conversion_.new_record<Print>(Print::default_key);
            fill_print(print, slot, options);
            conversion_.create(slot.letter, print);
        }
    }

    Options options_of(const Host& host, size_t index) const {
        using Area = older::EMULATOR_OPTIONS;
        const PROFILE_HEADER& header = conversion_.old_header;
        const auto area = load_padded<Area>(
            conversion_.old_area(header.find_area(header.older_options_area()), sizeof(Area), "the emulator options"));
        return host.link == Host::Terminal ? area.by_terminal[index] : area.by_nau[index];
    }

    Session session_of(const Host& host, size_t index) const {
        const Slot& slot = host.sessions[index];
        auto session = conversion_.new_record<Session>(Session::default_3270_key);
        move_fields(slot, session,
                    {
                        {&Slot::letter, &Session::letter},
                        {&Slot::lu_name, &Session::long_session_name},
                        {&Slot::lu_name, &Session::color_name},
                        {&Slot::session_type, &Session::session_type},
                        {&Slot::space_size, &Session::space_size},
                        {&Slot::enhanced_keyboard_name, &Session::enhanced_keyboard_name},
                        {&Slot::at_keyboard_name, &Session::at_keyboard_name},
                        {&Slot::print_buffer_size, &Session::print_buffer_size},
                        {&Slot::xfer_size, &Session::xfer_size},
                        {&Slot::ps_size_row, &Session::ps_size_row},
                        {&Slot::ps_size_column, &Session::ps_size_column},
                        {&Slot::unsup_control_code, &Session::unsup_control_code},
                    });
        session.activate_ps_print = slot.activate_ps_print != YesNo::No;
        if (const OldRecord* colors = old_color_set(slot.lu_name)) session.comment = colors->description;
        if (host.link == Host::Terminal) {
            session.kind = SessionKind::Host3270ByTerminal;
            session.session_autostart = starts_by_itself(Workstation::ByTerminal3270, index);
            session.host_address = session.logical_term_number = slot.logical_term_number;
        } else {
            session.kind = SessionKind::Host3270ByNau;
            session.session_autostart = starts_by_itself(Workstation::ByNau3270, index);
            session.host_address = session.nau_address = slot.nau_address;
            session.host_link_name = in_ebcdic(host_link_of(slot));
        }
        return session;
    }

    /// Blanks when the migration has made no link for the session, which the verify then reports.
    SnaName host_link_of(const Slot& slot) const {
        for (const LU_3270_ENTRIES& entries : conversion_.node.verbs<LU_3270_ENTRIES>()) {
            for (size_t i = 0; i < entries.count; ++i) {
                if (entries.lu_names[i] == slot.lu_name) return SnaName::padded(entries.link_names[i].trimmed());
            }
        }
        return SnaName::blank();
    }
};

}  // namespace

void LFTDEMU(Conversion& conversion, EntryType type) {
    const auto settings = conversion.old_entry<older::EMULATOR_3270_SETTINGS>(type);
    Sessions3270 sessions(conversion);
    for (const Host& host : settings.hosts) sessions.convert(host);
}

}  // namespace tellurin::upgrade
