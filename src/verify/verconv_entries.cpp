#include <tellurin/verconv.h>

#include "base/entry.h"
#include "verify/verify.h"

using namespace tellurin;

void VERCONV(VERIFY_REQUEST* request) {
    if (!request) return;
    request->severity = guarded_entry<uint8_t>(VERIFY_SEVERE, [&] { return verify::Verify(*request).run(); });
}
