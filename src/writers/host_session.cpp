#include "groups/host_session.h"

#include "config/keyboard_defaults.h"
#include "writers/group_writer.h"
#include "writers/session_rules.h"

namespace tellurin {
namespace {

using host_session::Session;
using Core = EMULATOR_SESSION_RECORD;
using Display = SESSION_DISPLAY_RECORD;
using Print = SESSION_PRINT_RECORD;

class SessionWriter : public GroupWriter<Session> {
public:
    SessionWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : GroupWriter(change, section, host_session::fields, CopyRule::Allowed),
          records_(host_session::core_records(section.group)) {}

private:
    bool is_5250() const { return section().group == KeywordId::Session5250; }

    void delete_definition() override {
        const auto core = config().read<Core>(name_key());
        if (core ? !records_.owns(*core) : core.error().is_missing()) return fail(Msg::NothingToDelete);
        if (!succeeded(core) || !erase(Core::type, name_key())) return;
        for (const RecordType part : {Print::type, Display::type}) {
            const auto deleted = config().delete_entry(part, name_key());
            if (!deleted && !deleted.error().is_missing()) succeeded(deleted);
        }
    }

    void load_draft() override {
        if (const auto common = config().read_base<EMULATOR_COMMON_RECORD>(); succeeded(common)) draft.common = *common;
        core_ = start(draft.core, {name_key(), copy_key(), records_.default_key});
        if (!lacks_entry() && !(records_.owns(draft.core) && records_.owns(core_.stored.value_or(draft.core)))) {
            fail(Msg::SessionOfOtherEmulator);
        }
        display_ = start_part(draft.display);
        print_ = start_part(draft.print);
    }

    template <Layout Part>
    Origin<Part> start_part(Part& part) {
        return start(part, {name_key(), copy_key(), Part::default_key, /*is_optional_part=*/true});
    }

    void prepare() override {
        core_.is_new() ? prepare_new_session() : prepare_stored_session();
        if (print_.is_new()) use_local_code_pages();
        starting_type_ = draft.core.session_type;
        starting_ps_print_ = draft.core.activate_ps_print;
    }

    void prepare_new_session() {
        check_room_for_session(*this);
        if (display_.stored) report(Msg::DisplayRecordLeftOver);
        if (print_.stored) report(Msg::PrintRecordLeftOver);
        if (!copy_source().empty()) return;

        draft.core.kind = is_5250() ? SessionKind::Host5250 : SessionKind::Host3270ByNau;
        draft.core.session_type = SessionType::Display;
        draft.core.activate_ps_print = 1;
        draft.core.long_session_name.assign({&draft.core.letter, 1});
        draft.print.chars_per_inch = is_5250() && IS_DBCS_ACTIVE() ? 12 : 10;
        draft.print.lines_per_inch = 6;
    }

    void prepare_stored_session() {
        if (display_.is_new() && print_.is_new()) report(Msg::SessionWithoutParts);
        if (print_.is_new()) draft.print.super_sub_size = 1;
    }

    void use_local_code_pages() {
        const auto tables = DEFAULT_TRANSLATE_TABLES(is_5250() ? TableKind::Katakana : TableKind::Standard);
        draft.print.host_code_page = tables.host_code_page;
        draft.print.pc_code_page = tables.pc_code_page;
    }

    /// A session that takes up displaying or printing does so with the default settings.
    void after_value(std::string_view subkeyword) override {
        const Core& core = draft.core;
        if (subkeyword == "SESSION_TYPE" && core.session_type != starting_type_) {
            if (draft.has_display()) return restart_part(draft.display, subkeyword);
            if (core.activate_ps_print == 0) restart_printing(subkeyword);
        } else if (subkeyword == "ACTIVATE_PS_PRINT" && core.activate_ps_print != starting_ps_print_) {
            if (draft.has_display() && draft.has_print()) restart_printing(subkeyword);
        }
    }

    void restart_printing(std::string_view subkeyword) {
        restart_part(draft.print, subkeyword);
        use_local_code_pages();
    }

    template <Layout Part>
    void restart_part(Part& part, std::string_view subkeyword) {
        const auto fresh = change().defaults->template read<Part>(Part::default_key);
        if (succeeded(fresh, subkeyword)) part = *fresh;
        part.letter = draft.core.letter;
    }

    void check() override { check_session(*this, draft, core_.stored); }

    void write_draft() override {
        draft.core.header.mark_user_defined();
        if (!succeeded(config().write_base(draft.common)) || !write(draft.core, core_)) return;
        write_part(draft.print, print_, draft.has_print());
        write_part(draft.display, display_, draft.has_display());
    }

    template <Layout Part>
    void write_part(Part& part, const Origin<Part>& origin, bool is_needed) {
        part.header.mark_user_defined();
        if (is_needed) {
            write(part, origin);
        } else if (origin.stored) {
            erase(Part::type, origin.key);
        }
    }

    const RecordGroup<Core>& records_;
    Origin<Core> core_;
    Origin<Display> display_;
    Origin<Print> print_;
    SessionType starting_type_{};
    FlagByte starting_ps_print_ = 0;
};

}  // namespace

void APPLY_HOST_SESSION(ProfileChange& change, const RESPONSE_SECTION& section) {
    SessionWriter(change, section).apply();
}

}  // namespace tellurin
