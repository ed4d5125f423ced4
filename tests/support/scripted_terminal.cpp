#include "scripted_terminal.h"

#include "base/dbcs.h"

namespace tellurin::testing {

using namespace terminal;

std::shared_ptr<ScriptedTerminal> ScriptedTerminal::install(Size size) {
    auto scripted = std::make_shared<ScriptedTerminal>();
    scripted->size_ = size;
    substitute(scripted);
    return scripted;
}

ScriptedTerminal& ScriptedTerminal::send(Event event) {
    script_.emplace_back(std::move(event));
    return *this;
}

ScriptedTerminal& ScriptedTerminal::press(KeyCode code, Modifiers modifiers) {
    return send(Key{code, modifiers});
}

ScriptedTerminal& ScriptedTerminal::type(std::string_view text) {
    for (size_t position = 0; position < text.size();) {
        const auto character = character_at(text, position);
        send(Key{KeyCode::Character, 0, std::string(character)});
        position += character.size();
    }
    return *this;
}

ScriptedTerminal& ScriptedTerminal::click(Point point, MouseButton button) {
    return send(Mouse{MouseAction::Press, button, point}).send(Mouse{MouseAction::Release, button, point});
}

ScriptedTerminal& ScriptedTerminal::then(std::function<void(const Screen&)> look) {
    script_.emplace_back(std::move(look));
    return *this;
}

Event ScriptedTerminal::read(host::Duration) {
    while (!script_.empty()) {
        const auto step = std::move(script_.front());
        script_.pop_front();
        if (const auto* event = std::get_if<Event>(&step)) return *event;
        std::get<1>(step)(shown());
    }
    return Notice::Closed;
}

}  // namespace tellurin::testing
