// The way to a running kernel. It is made anew for each call, so that no client keeps a dead kernel's segments alive.
#pragma once

#include "envmgr/errors.h"
#include "envmgr/shared_data.h"
#include "formats/kernel_requests.h"
#include "formats/kernel_status.h"
#include "host/queue.h"
#include "host/semaphore.h"

namespace tellurin::envmgr {

Answer<ENVMGR_SHARED_DATA*> attach_shared_data();

/// TLK_NOT_RUNNING when there is no queue.
Answer<host::Queue> open_kernel_queue();

struct KernelSegments {
    host::SharedSegment request_segment;
    host::SharedSegment status_segment;

    KERNEL_REQUEST_SEGMENT& requests() const { return request_segment.as<KERNEL_REQUEST_SEGMENT>(); }
    KERNEL_STATUS_SEGMENT& status() const { return status_segment.as<KERNEL_STATUS_SEGMENT>(); }
};

Answer<KernelSegments> ATTACH_KERNEL_SEGMENTS();

inline host::SharedWord& completion_of(KERNEL_REQUEST& request) {
    static_assert(sizeof(host::SharedWord) == sizeof request.completion);
    return reinterpret_cast<host::SharedWord&>(request.completion);
}

/// A service other than the emulators.
struct Service {
    SERVICE_TYPE type;
    uint8_t KERNEL_STATUS_SEGMENT::*status;
    KernelComponent component;
};

/// In the order they are listed.
constexpr Service services[] = {
    {TLK_APPC, &KERNEL_STATUS_SEGMENT::appc_status, KernelComponent::Appc},
    {TLK_X25, &KERNEL_STATUS_SEGMENT::x25_status, KernelComponent::X25},
    {TLK_ACDI, &KERNEL_STATUS_SEGMENT::acdi_status, KernelComponent::Acdi},
    {TLK_SRPI, &KERNEL_STATUS_SEGMENT::srpi_status, KernelComponent::Srpi},
};

constexpr size_t entry_size(KernelOperation operation, uint16_t type) {
    if (type == TLK_EMULATOR_5250 && operation == KernelOperation::Activate) return sizeof(LONG_SERVICE_ENTRY);
    return type == TLK_EMULATOR_3270 || type == TLK_EMULATOR_5250 ? sizeof(SERVICE_ENTRY) : 0;
}
static_assert(sizeof(SERVICE_ENTRY) == 12 && sizeof(LONG_SERVICE_ENTRY) == 49);

}  // namespace tellurin::envmgr
