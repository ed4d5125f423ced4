/*
 * Shows a message box through the terminal library, loaded at run time, or prints it line by line
 * to standard error.
 */
#include "terminal/message_box.h"

#include "base/text.h"
#include "host/console.h"
#include "host/module.h"
#include "terminal/dialog.h"

namespace tellurin::terminal {
namespace {

// False sends the caller to standard error; true with an empty answer is a cancelled box, which is
// not printed as well.
bool ask_at_terminal(const MessageBox& box, Answer& answer) {
    if (!host::has_terminal()) return false;
    const auto module = host::Module::load("TERMINAL");
    if (!module) return false;
    const auto entry = module->entry<decltype(TERMINAL_MESSAGE_BOX)>("TERMINAL_MESSAGE_BOX");
    return entry && (*entry)(&box, &answer);
}

}  // namespace

std::string printable(std::string_view text) {
    std::string result(text);
    for (char& character : result) {
        // Without the cast, a signed char would make bytes from 0x80 up negative, and they would
        // become periods.
        if (static_cast<unsigned char>(character) < ' ' || character == '\x7F') character = '.';
    }
    return result;
}

Answer show_message_box(const MessageBox& box) {
    Answer answer;
    if (ask_at_terminal(box, answer)) return answer;
    const std::string text = concat(box.title, box.title.empty() ? "" : ": ", box.text);
    // Split first, as printable would turn the line feeds into periods.
    for (const std::string_view line : split_lines(text)) ignore_failure(host::write_error(printable(line) + '\n'));
    return std::nullopt;
}

}  // namespace tellurin::terminal
