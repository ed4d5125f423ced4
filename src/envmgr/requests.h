#pragma once

#include "envmgr/errors.h"
#include "formats/kernel_requests.h"

namespace tellurin::envmgr {

/// The arguments of TLKACTIVATESERVICE and TLKDEACTIVATESERVICE.
struct ServiceRequest {
    KernelOperation operation;
    uint16_t reserved;
    uint16_t type;
    void* entries;
    uint16_t count;
};

/// Waits for the kernel's answer, or for its death.
Answer<> ask_kernel(const ServiceRequest& request);

}  // namespace tellurin::envmgr
