// How a step of the file procedures fails.
#pragma once

#include "messages/ovkbind.h"
#include "probe/probe.h"
#include "profile/client.h"
#include "weftdlg/boxes.h"

namespace tellurin::fileproc {

enum class Failure {
    Told,    ///< the user has seen a box about it, or has declined
    Traced,  ///< only the probe log says why
};

template <class T = void>
using Result = tellurin::Result<T, Failure>;

inline Failure refuse(Weft message, const Inserts& inserts = {}) {
    weft::show_box(message, inserts);
    return Failure::Told;
}

/// Fails unless the user gives that answer.
inline Result<> require_answer(weft::Answer expected, Weft message, const Inserts& inserts = {}) {
    if (weft::show_box(message, inserts) == expected) return {};
    return Failure::Told;
}

inline Failure traced(std::string_view action, int64_t code, std::string_view subject = {}, probe::CallSite site = {}) {
    probe::trace_failure(message_id(Ovk::FileProcedureFailed), action, code, subject, site);
    return Failure::Traced;
}

template <class T>
Result<T> checked(host::Result<T> result, std::string_view action, std::string_view subject,
                  probe::CallSite site = {}) {
    if (!probe::succeeded(result, action, subject, site)) return Failure::Traced;
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        return std::move(*result);
    }
}

inline Result<> checked(const ProfileStatus& status, std::string_view action, std::string_view subject = {},
                        probe::CallSite site = {}) {
    if (status) return {};
    probe::trace_failure(message_id(Ovk::ProfileCallFailed), action, to_number(status.code), subject, site);
    return Failure::Traced;
}

}  // namespace tellurin::fileproc
