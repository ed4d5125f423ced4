/*
 * Runs a dialog from its command line to its exit status and answers the requests that programs
 * make meanwhile. A run starts, makes the first selection and finishes; each request passes
 * through serve, which may be entered again while an outer request is still in progress.
 * RequestLeft unwinds a request from any depth and is turned into a reply or an exit status. A
 * failure leaves a pending message, which finish prints once the screen has been given back.
 */
#include "panel/dialog.h"

#include "base/drive_path.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "host/console.h"
#include "host/country.h"
#include "host/environment.h"
#include "panel/message_display.h"
#include "panel/profile.h"
#include "panel/services.h"
#include "panel/words.h"
#include "terminal/character_set.h"

namespace tellurin::panel {
namespace {

constexpr int status_failed = 1;
constexpr int status_no_screen = 465;

constexpr size_t own_members_room = 2875;

// How ZSTK limits the nesting of requests.
constexpr size_t stack_reserve = 1024;
constexpr size_t stack_per_request = 64;

Alphabet national_alphabet() {
    // The alphabet is initialised before the variables, desktop and keyboard, which are declared
    // after it, so this call has run by the time they are built.
    DBCS_INIT();
    return Alphabet(host::code_page());
}

/// The value of ZDBRG.
std::string lead_byte_table() {
    constexpr size_t table_size = 10;
    std::string table;
    for (const LeadByteRange range : host::lead_byte_ranges())
        table += {static_cast<char>(range.first), static_cast<char>(range.last)};
    // Pads with zeros or cuts to ten bytes, room for five ranges. A single range 0x81 to 0x9F
    // gives 81 9F, eight zeros and the closing FF, eleven bytes together.
    table.resize(table_size);
    return table + '\xFF';
}

}  // namespace

bool CursorRequest::parse(std::string_view field_name, std::string_view position_text, std::string_view row_text) {
    *this = {name_in(field_name)};
    for (const auto& [text, number] : {std::pair{position_text, &position}, {row_text, &row}}) {
        // An empty position also ends the reading of the row, which then stays 0 from the reset
        // above.
        if (text.empty()) break;
        const auto parsed = PARSE_DECIMAL(text);
        if (!parsed) return false;
        *number = *parsed;
    }
    return true;
}

// The desktop copies the pointer and the keyboard takes it over. That is sound only while desktop
// is declared before keyboard, because members are initialised in the order of their declaration.
Dialog::Dialog(std::shared_ptr<terminal::Terminal> terminal)
    : alphabet(national_alphabet()), desktop(terminal), keyboard(std::move(terminal)) {}

int Dialog::run(std::string_view command_line) {
    if (!start(command_line)) return finish(desktop.has_terminal() ? status_failed : status_no_screen);
    try {
        const Code code = service::SELECT(*this, {.rest = settings.exit_names > 0 ? "-e" : ""});
        return finish(code == DWL_DONE && !selections.failed ? 0 : status_failed);
    } catch (const RequestLeft& left) {
        // A request left without a status counts as a failure here, whereas a status of 0 is
        // passed on as success.
        return finish(left.exit_status.value_or(status_failed));
    }
}

bool Dialog::start(std::string_view command_line) {
    // The steps sit in a lambda so that whichever fails first returns to the one place below that
    // prepares the message.
    const Started started = [&]() -> Started {
        TRY(PARSE_COMMAND_LINE(alphabet.upper(command_line), settings));
        TRY(READ_DIALOG_CONFIGURATION(settings));
        if (!desktop.has_terminal()) return message::no_terminal;
        if (!programs.open()) return message::programs_not_served;
        TRY(SECOND_START_STEP());
        if (!keyboard.open_attention()) return message::input_failed;
        variables.SET_VARIABLE_VALUE("ZTMS", keyboard.attention_name() + '\0', Pool::Shared);
        return {};
    }();
    if (!started) {
        // The message may name a file, whatever room is left.
        variables.set_limits(SIZE_MAX, 0);
        variables.SET_VARIABLE_VALUE("ZSUB", member_path(*this, "PRO", application), Pool::Shared);
        SET_MESSAGE_BY_ID(*this, started.error());
    }
    // The flag lets finish write the profile, so a failed start never overwrites it.
    return has_started = bool(started);
}

Started Dialog::SECOND_START_STEP() {
    preload_own_members();
    variables.set_limits(settings.pool_heap, settings.exit_names);
    application = settings.application.empty() ? "DWLD" : settings.application;
    // The profile has to be read before set_start_variables, which looks there for ZRUN, and the
    // shared pool reset before anything is put into it by that step.
    if (READ_PROFILE_POOL(*this, application) != DWL_DONE || variables.reset_shared_pool() != DWL_DONE) {
        return message::profile_not_read;
    }
    TRY(set_start_variables());
    service::LIBRARY(*this, {{"G"}});
    READ_COUNTRY_SETTINGS();
    return {};
}

void Dialog::preload_own_members() {
    // The dialog's own members get a fixed room, whatever the configuration says; the configured
    // size applies from the end of this method.
    members.set_preload_room(own_members_room);
    members.preload(join_path(host::variable("DWLMSG").value_or(""), "DWLM.MSG"));
    members.preload(join_path(host::variable("DWLPAN").value_or(""), "DWLXKYPB.PAN"));
    members.preload("DWLXMSGP.PAN");
    members.set_preload_room(settings.preload_area);
}

Started Dialog::set_start_variables() {
    const auto share = [this](std::string_view name, std::string_view value) {
        return variables.SET_VARIABLE_VALUE(name, value, Pool::Shared) == DWL_DONE;
    };
    // Configured values go in first, so the dialog's own values below replace any of the same
    // name. Failures here are ignored.
    for (const auto& [name, value] : settings.shared_variables) share(name, value);

    const Value remembered = variables.GET_VARIABLE_VALUE("ZRUN", Pool::Profile);
    const std::string given = settings.first_selection.empty() ? "DWLXRUN.PAN" : settings.first_selection;
    // A selection remembered in the profile goes before the one given at the start, and that
    // before the built-in panel.
    const std::string& selection = remembered.found() ? remembered.text : given;
    if (!share("ZSEL", selection)) return message::selection_failed;
    if (settings.exit_names > 0 && !share("ZEXSEL", selection)) return message::selection_failed;
    if (!share("ZRET", "")) return message::return_not_stored;
    // The explicit length keeps the closing zero, which a view made from the plain literal would
    // lose.
    share("ZVER", std::string_view("2.1\0", 4));
    share("ZDBW", "Y");
    share("ZVAL", settings.choice_submits ? "Y" : "N");
    share("ZSIN", settings.enter_chooses ? "Y" : "N");
    return {};
}

void Dialog::READ_COUNTRY_SETTINGS() {
    const host::NumberFormat format = host::number_format();
    variables.SET_VARIABLE_VALUE("ZCS", Text<5>::padded(format.currency, '\0').view(), Pool::Shared);
    variables.SET_VARIABLE_VALUE("ZDS", std::string{format.decimal_separator, '\0'}, Pool::Shared);
    variables.SET_VARIABLE_VALUE("ZDBRG", lead_byte_table(), Pool::Shared);
}

int Dialog::finish(int exit_status) {
    // Clearing the flag while testing it keeps a second call from writing the profile again.
    if (std::exchange(has_started, false) && WRITE_PROFILE_POOL(*this, application) != DWL_DONE) {
        variables.set_limits(SIZE_MAX, 0);
        variables.SET_VARIABLE_VALUE("ZSUB", member_path(*this, "PRO", application), Pool::Shared);
        SET_MESSAGE_BY_ID(*this, message::profile_not_written);
        if (exit_status == 0) exit_status = status_failed;
    }
    // The terminal is given back before the message is written, so that the text does not go out
    // while the dialog still holds the screen.
    desktop.suspend();
    if (!message.text.empty()) {
        ignore_failure(host::write_error(terminal::CharacterSet(host::code_page()).native_text(message.text) + '\n'));
    }
    return exit_status;
}

Reply Dialog::serve(const Requester& requester, std::string_view text) {
    if (text.size() > DWL_MAX_REQUEST) return {DWL_SEVERE};
    // The request about to begin is counted too. A private stack of 2048 allows 1024 + 16 * 64, so
    // sixteen requests may nest and the seventeenth is refused, before any state has changed.
    if (settings.private_stack < stack_reserve + (requests_in_progress_ + 1) * stack_per_request) return {DWL_TOO_DEEP};
    end_requested = false;
    ++requests_in_progress_;
    // A nested request replaces the requester of the outer one; this puts it back and lowers the
    // count on each way out, exceptions included.
    const ScopeExit restore([this, outer = std::exchange(variables.requester, requester)] {
        variables.requester = outer;
        --requests_in_progress_;
    });

    Reply reply;
    const auto changes_before = desktop.changes();
    try {
        reply.code = PARSE_SERVICE_REQUEST(*this, text);
    } catch (const RequestLeft& left) {
        reply = {DWL_ABANDONED, left.exit_status};
    }
    // A reply with an exit status skips the showing, even if the request changed the screen.
    if (desktop.changes() != changes_before && !reply.exit_status) present_between_reads(*this);
    return reply;
}

void Dialog::clear_for_leaving() {
    desktop.clear();
    desktop.cursor = {{0, 0}, terminal::CursorShape::Line};
}

void Dialog::ABANDON_REQUEST() {
    clear_for_leaving();
    // A requester that uses descriptors gets the abandoned code without an exit status; for
    // another the reply carries status 0.
    throw variables.requester.uses_descriptors() ? RequestLeft{} : RequestLeft{0};
}

void Dialog::END_REQUESTED() {
    if (settings.end_rule == EndRule::Ignored) return;
    clear_for_leaving();
    const bool is_told = variables.requester.uses_descriptors();
    // The flag outlives the throw for whoever waits for the program. A requester with descriptors
    // sets it and gets no status; one without gets status 0 under EndsProcess, and under the
    // remaining rules just an abandoned request with the flag down.
    end_requested = is_told || settings.end_rule == EndRule::EndsProcess;
    throw is_told || !end_requested ? RequestLeft{} : RequestLeft{0};
}

std::string Dialog::setting(std::string_view variable, std::string_view environment_variable) {
    const Value value = variables.GET_VARIABLE_VALUE(variable);
    // A variable that exists but is empty still wins over the environment.
    return value.found() ? value.text : host::variable(environment_variable).value_or("");
}

void Dialog::ALARM() {
    if (!starts_with_ignoring_case(variables.text("ZBEL", Pool::Shared), "N")) desktop.beep();
}

}  // namespace tellurin::panel
