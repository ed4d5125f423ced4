// Shows every byte value, then each event as it arrives. "q" ends it; "t" and "a" have it ended by a signal.
#include <csignal>

#include "base/text.h"
#include "terminal/terminal.h"

using namespace tellurin;
using namespace tellurin::terminal;

int main() {
    const auto terminal = open();
    if (!terminal) return 1;
    Screen screen;
    for (int byte = 0; byte < 256; ++byte) screen.put({1 + byte / 64, byte % 64}, {static_cast<char>(byte)});
    screen.write({6, 0}, "\x1B[2J ready", plain);
    for (std::string last;;) {
        screen.write({0, 0}, padded_to(last, 80), plain);
        terminal->show(screen);
        const Event event = terminal->read();
        if (event == Event(Notice::Closed) || event == Event(character_key('q'))) return 0;
        if (event == Event(character_key('t'))) std::raise(SIGTERM);
        if (event == Event(character_key('a'))) std::raise(SIGABRT);
        if (const auto* key = std::get_if<Key>(&event))
            last = concat("key ", key->code, ' ', key->modifiers, key->text);
        if (const auto* mouse = std::get_if<Mouse>(&event)) {
            last = concat("mouse ", mouse->position.row, ' ', mouse->position.column);
        }
    }
}
