// Failures are remembered where they happen and put into words later, when a caller asks.
#pragma once

#include <tellurin/envmgr.h>

#include "base/message_catalog.h"
#include "probe/probe.h"

namespace tellurin::envmgr {

using Code = ENVMGR_RETURN_CODE;

template <class T = void>
using Answer = Result<T, Code>;

/// A host call's value; its failure is traced and becomes TLK_SYSTEM_FAILURE.
template <class T>
Answer<T> traced(host::Result<T> result, std::string_view action, std::string_view subject, probe::CallSite site = {}) {
    if (!probe::succeeded(result, action, subject, site)) return TLK_SYSTEM_FAILURE;
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        return std::move(result).value();
    }
}

/// Keeps the first five inserts for `display_error`.
void save_inserts(const Inserts& inserts);

/// Stores the code as the shared error word, and returns it.
Code set_error(Code code);

/// Shows and logs the code's message with the saved inserts; false when it has none. Only the code's low byte counts.
bool display_error(uint16_t code);

}  // namespace tellurin::envmgr
