#pragma once

#include <functional>
#include <optional>

#include "terminal/character_set.h"
#include "terminal/event.h"

namespace tellurin::terminal {

/// The next byte of input, unless it is too long in coming to belong to the same key.
using NextByte = std::function<std::optional<char>()>;

/// The key or mouse event whose bytes begin with `first`; nothing for a sequence or character that we do not know.
/// No byte beyond the event is taken.
std::optional<Event> decode_input(char first, const NextByte& next, const CharacterSet& characters);

}  // namespace tellurin::terminal
