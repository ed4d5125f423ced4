#include "envmgr/kernel_link.h"

namespace tellurin::envmgr {
namespace {

template <class Layout>
Answer<host::SharedSegment> attach() {
    return traced(host::SharedSegment::open(Layout::segment_name, sizeof(Layout)), "attach", Layout::segment_name);
}

}  // namespace

Answer<ENVMGR_SHARED_DATA*> attach_shared_data() {
    return traced(shared_data(), "attach", ENVMGR_SHARED_DATA::segment_name);
}

Answer<host::Queue> open_kernel_queue() {
    auto queue = host::Queue::open(kernel_queue_name);
    if (queue.failed_with(host::Error::QueueNotFound)) return TLK_NOT_RUNNING;
    return traced(std::move(queue), "open", kernel_queue_name);
}

Answer<KernelSegments> ATTACH_KERNEL_SEGMENTS() {
    auto requests = TRY(attach<KERNEL_REQUEST_SEGMENT>());
    auto status = TRY(attach<KERNEL_STATUS_SEGMENT>());
    return KernelSegments{std::move(requests), std::move(status)};
}

}  // namespace tellurin::envmgr
