// What the keys of an older keyboard definition are called today. Nothing stands for a function that no longer exists.
#pragma once

#include <optional>

#include "formats/keyboard_items.h"

namespace tellurin::upgrade {

std::optional<KeyboardKey> current_3270_key(const KeyboardKey& old);
std::optional<KeyboardKey> current_5250_key(const KeyboardKey& old);

}  // namespace tellurin::upgrade
