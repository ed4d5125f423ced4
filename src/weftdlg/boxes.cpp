/*
 * Turns a message into text and, for a box, into a question with buttons. buttons_of picks the
 * buttons from the message, show_box puts up the box and maps the pressed position back to an
 * Answer, and message_text supplies both title and body. A text that cannot be fetched is traced
 * and replaced by a plain line, so the box still has something to show.
 */
#include "weftdlg/boxes.h"

#include "host/messages.h"
#include "messages/ovkbind.h"
#include "probe/probe.h"
#include "terminal/dialog.h"

namespace tellurin::weft {
namespace {

struct Button {
    std::string_view label;
    Answer answer;
};

constexpr Button ok{"~OK", Answer::Cancel};
constexpr Button yes{"~Yes", Answer::Yes};
constexpr Button no{"~No", Answer::No};
constexpr Button retry{"~Retry", Answer::Retry};
constexpr Button cancel{"~Cancel", Answer::Cancel};

std::vector<Button> buttons_of(Weft message) {
    switch (message) {
    case Weft::DriveNotReady:
    case Weft::ConfigInUse:
    case Weft::ConfigOpenElsewhere: return {retry, cancel};
    case Weft::CreateConfig:
    case Weft::ShowUpgradeLog:
    case Weft::AcceptOtherWorkstationType: return {yes, no};
    case Weft::ForThisWorkstation: return {yes, no, cancel};
    default: return {ok};
    }
}

}  // namespace

std::string message_text(Weft message, const Inserts& inserts) {
    auto text = host::fetch_text(message_file(message), to_number(message), inserts);
    if (text) return std::move(*text);
    // The texts are this module's own, so a text that cannot be had is a failure of the dialog module.
    probe::trace_failure(message_id(Ovk::DialogCallFailed), "fetch a text", host::code_of(text), message_file(message));
    // The inserts follow, each after a space, so the details survive without their sentence.
    std::string line = concat("Message ", message, " of ", message_file(message));
    for (const auto& insert : inserts.texts()) line += concat(' ', insert);
    return line;
}

Answer show_box(Weft message, const Inserts& inserts) {
    const auto buttons = buttons_of(message);
    terminal::MessageBox box{message_text(Weft::BoxTitle), message_text(message, inserts), {}};
    for (const Button& button : buttons) box.buttons.emplace_back(button.label);

    const auto screen = terminal::open();
    const terminal::Answer pressed = screen ? run_message_box(*screen, box) : show_message_box(box);
    // The position counts the labels in the order they were added, so it indexes buttons as well:
    // with retry and cancel, position 1 gives Answer::Cancel.
    return pressed ? buttons[*pressed].answer : Answer::Cancel;
}

}  // namespace tellurin::weft
