#include "upgrade/sections/sessions.h"

namespace tellurin::upgrade {
namespace {

using Row = older::SESSION_5250;
using OldDisplay = older::DISPLAY_5250_SETTINGS;
using OldPrinter = older::PRINTER_5250_SETTINGS;

ProfileName name_of_letter(char letter) {
    return ProfileName::padded({&letter, 1});
}

/// What displays and printers both have, though in different places.
template <class Old>
void move_host_settings(const Old& old, Session& session) {
    move_fields(old, session,
                {
                    {&Old::comment, &Session::comment},
                    {&Old::host_type, &Session::host_type},
                    {&Old::workstation_id, &Session::workstation_id},
                    {&Old::at_keyboard_name, &Session::at_keyboard_name},
                    {&Old::enhanced_keyboard_name, &Session::enhanced_keyboard_name},
                    {&Old::host_code_page, &Session::host_code_page},
                });
    if (session.host_type == SessionHostType::Sys36) {
        session.sys36_workstation_id.assign(old.workstation_id.view());
    } else {
        session.as400_workstation_id = old.workstation_id;
    }
}

void fill_colors(Colors& colors, const OldDisplay& old) {
    for (size_t i = 0; i < OldDisplay::elements; ++i) {
        colors.background[i] = static_cast<uint8_t>(old.background[i]);
        colors.foreground[i] = static_cast<uint8_t>(old.foreground[i]);
        colors.underline[i] = old.underline[i] & 1;
        colors.column_separator[i] = old.separated[i] & 1;
    }
}

class Sessions5250 : SessionConverter {
public:
    Sessions5250(const Conversion& conversion, const older::EMULATOR_5250_SETTINGS& settings)
        : SessionConverter(conversion), settings_(settings) {}

    void convert() {
        const size_t details = conversion_.old_entries(EntryType::Display5250).size() +
                               conversion_.old_entries(EntryType::Printer5250).size();
        bool any_session = false;
        for (size_t index = 0; index < std::size(settings_.sessions); ++index) {
            const Row& row = settings_.sessions[index];
            if (row.detail_type == 0) continue;
            any_session = true;
            if (row.detail_type == to_number(EntryType::Display5250)) {
                convert_display(row, session_of(row, index));
            } else {
                convert_printer(row, session_of(row, index));
            }
        }
        common_.local_lu = settings_.local_lu_alias;
        write_common();

        if (details > older::sessions_per_host) conversion_.log.write(Ovk::Unused5250ProfilesDropped);
        if (any_session) conversion_.log.write(Ovk::Sessions5250Renamed);
        if (renamed_colors_) conversion_.log.write(Ovk::ColorSets5250Renamed);
    }

private:
    Session session_of(const Row& row, size_t index) const {
        auto session = conversion_.new_record<Session>(Session::default_5250_key);
        session.letter = row.letter;
        session.kind = SessionKind::Host5250;
        session.session_type =
            row.detail_type == to_number(EntryType::Printer5250) ? SessionType::Printer : SessionType::Display;
        session.session_autostart = starts_by_itself(Workstation::Host5250, index);
        session.partner_lu.assign(row.partner_lu_alias.view());
        session.mode_name = row.mode_name;
        session.color_name = row.name;

        // The old colour sets bear the names of the 3270 sessions, and no two sessions may share a name.
        session.long_session_name.assign(concat(row.letter, "#5250"));
        if (old_color_set(session.long_session_name)) session.long_session_name = name_of_letter(row.letter);
        return session;
    }

    void convert_display(const Row& row, Session session) {
        const auto old = conversion_.old_entry<OldDisplay>(EntryType::Display5250, row.name.view());
        move_host_settings(old, session);
        move_fields(old, session,
                    {
                        {&OldDisplay::auto_logon, &Session::auto_logon},
                        {&OldDisplay::column_separator, &Session::column_separator},
                        {&OldDisplay::separator_or_blank, &Session::separator_or_blank},
                    });
        if (old.auto_logon == YesNo::No) session.auto_logon = false;
        session.activate_ps_print = false;

        auto colors = conversion_.new_record<Colors>(Colors::default_5250_name);
        fill_colors(colors, old);
        write_session(session, colors);

        auto display = conversion_.new_record<Display>(Display::default_key);
        display.letter = row.letter;
        conversion_.create(row.letter, display);
    }

    void convert_printer(const Row& row, Session session) {
        const auto old = conversion_.old_entry<OldPrinter>(EntryType::Printer5250, row.name.view());
        move_host_settings(old, session);
        move_fields(old, session,
                    {
                        {&OldPrinter::printer_name, &Session::printer_name},
                        {&OldPrinter::separator_pages, &Session::separator_pages},
                        {&OldPrinter::network_or_convenience, &Session::network_or_convenience},
                        {&OldPrinter::msg_queue, &Session::msg_queue},
                        {&OldPrinter::msg_queue_lib, &Session::msg_queue_lib},
                    });
        session.subconsole_id = name_of_letter(subconsole_of(old));
        write_session(session, conversion_.new_record<Colors>(Colors::default_5250_name));

        auto print = conversion_.new_record<Print>(Print::default_key);
        move_fields(old, print,
                    {
                        {&OldPrinter::print_host_code_page, &Print::host_code_page},
                        {&OldPrinter::print_pc_code_page, &Print::pc_code_page},
                        {&OldPrinter::chars_per_inch, &Print::chars_per_inch},
                        {&OldPrinter::lines_per_inch, &Print::lines_per_inch},
                        {&OldPrinter::font_type, &Print::font_type},
                        {&OldPrinter::form_type, &Print::form_type},
                    });
        print.letter = row.letter;
        conversion_.create(row.letter, print);
    }

    /// NUL for none.
    char subconsole_of(const OldPrinter& old) const {
        constexpr size_t first_row = 2;
        if (old.subconsole < first_row) return '\0';
        const size_t index = old.subconsole - first_row;
        if (index >= std::size(settings_.sessions)) conversion_.log.refuse_damaged("the subconsole of a printer");
        return settings_.sessions[index].letter;
    }

    /// Two 5250 sessions of one name share their colours. Where a 3270 session has that name, the letter serves.
    void write_session(Session session, Colors colors) {
        colors.kind = ColorSetKind::For5250;
        colors.name = session.color_name;
        const RecordStatus created = conversion_.target.create_record(Colors::type, colors.name, bytes_of(colors));
        if (!created.failed_with(RecordCode::Exists)) {
            conversion_.log.require(created);
        } else if (old_color_set(colors.name)) {
            session.color_name = colors.name = name_of_letter(session.letter);
            conversion_.create(colors.name, colors);
            renamed_colors_ = true;
        }
        conversion_.create(session.letter, session);
    }

    const older::EMULATOR_5250_SETTINGS settings_;
    bool renamed_colors_ = false;
};

}  // namespace

void LFTD5250(Conversion& conversion, EntryType type) {
    Sessions5250(conversion, conversion.old_entry<older::EMULATOR_5250_SETTINGS>(type)).convert();
}

}  // namespace tellurin::upgrade
