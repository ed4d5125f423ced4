#pragma once

namespace tellurin {

/// Stops the product's kernel and waits for it to end. False when ENVMGR cannot be loaded or the kernel runs on.
[[nodiscard]] bool STOP_COMMUNICATIONS();

}  // namespace tellurin
