// How a trace request fails.
#pragma once

#include <tellurin/tracedmp.h>

#include <string_view>
#include <utility>

#include "host/error.h"
#include "probe/probe.h"

namespace tellurin::trace {

struct Failure {
    uint16_t primary = TRACE_SYSTEM_FAILURE;
    int32_t secondary = 0;
};

template <class T = void>
using Result = tellurin::Result<T, Failure>;

constexpr int32_t secondary_of(TRACE_FAULT fault) {
    return fault;
}
constexpr int32_t secondary_of(TRACE_REASON reason) {
    return static_cast<int32_t>(static_cast<uint32_t>(reason) << 16);
}

constexpr Failure bad_field(auto cause) {
    return {TRACE_BAD_FIELD, secondary_of(cause)};
}
constexpr Failure wrong_state(auto cause) {
    return {TRACE_WRONG_STATE, secondary_of(cause)};
}
constexpr Failure system_failure(host::Error error) {
    return {TRACE_SYSTEM_FAILURE, static_cast<int32_t>(error)};
}

/// A host call's result as a request's, with a failure traced.
template <class T>
Result<T> checked(host::Result<T> result, std::string_view action, std::string_view subject = {},
                  probe::CallSite site = {}) {
    if (!probe::succeeded(result, action, subject, site)) return system_failure(result.error());
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        return std::move(*result);
    }
}

/// The same for a call on an output file, where a full disk has a result of its own.
template <class T>
Result<T> checked_output(host::Result<T> result, std::string_view action, std::string_view file,
                         probe::CallSite site = {}) {
    if (result.failed_with(host::Error::DiskFull)) return Failure{TRACE_FILE_FULL};
    return checked(std::move(result), action, file, site);
}

}  // namespace tellurin::trace
