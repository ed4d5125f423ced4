#include <tellurin/profsvc.h>

#include "base/entry.h"
#include "profile/requests.h"

namespace tellurin::profile {
namespace {

Services services;

/// Only a lack of memory throws.
template <class Request>
void serve_guarded(Request* request, uint8_t system_failure_code, uint8_t reason) {
    if (!request || !request->return_code) return;
    const bool served = guarded_entry(false, [&] {
        serve(services, *request);
        return true;
    });
    if (served) return;
    *request->return_code = {system_failure_code, reason};
    request->system_code = to_number(host::Error::NotEnoughMemory);
}

}  // namespace
}  // namespace tellurin::profile

void PROFSVC(PROFILE_REQUEST* request) {
    tellurin::profile::serve_guarded(request, PROFILE_SYSTEM_FAILURE,
                                     static_cast<uint8_t>(tellurin::host::Error::NotEnoughMemory));
}

void RRSMAIN(RECORD_REQUEST* request) {
    tellurin::profile::serve_guarded(request, RECORD_SYSTEM_FAILURE, 0);
}
