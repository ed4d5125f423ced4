#pragma once

#include <utility>

namespace tellurin {

/// Runs the body of an exported entry. No exception may cross into a C caller, so one becomes the code `on_exception`.
template <class Code, class Body>
Code guarded_entry(Code on_exception, Body&& body) noexcept {
    try {
        return static_cast<Code>(std::forward<Body>(body)());
    } catch (...) {
        return on_exception;
    }
}

/// For an entry that has no result to tell of a failure.
template <class Body>
void guarded_entry(Body&& body) noexcept {
    guarded_entry(false, [&] { return std::forward<Body>(body)(), true; });
}

}  // namespace tellurin
