#include "envmgr/shared_data.h"

#include <mutex>
#include <optional>

#include "host/process.h"
#include "host/shared_segment.h"

namespace tellurin::envmgr {

host::Result<ENVMGR_SHARED_DATA*> shared_data() {
    static std::mutex attaching;
    static std::optional<host::SharedSegment> segment;

    const std::lock_guard lock(attaching);
    if (!segment) {
        segment =
            TRY(host::SharedSegment::open_or_create(ENVMGR_SHARED_DATA::segment_name, sizeof(ENVMGR_SHARED_DATA)));
    }
    return &segment->as<ENVMGR_SHARED_DATA>();
}

KERNEL_STATUS kernel_status(ENVMGR_SHARED_DATA& data) {
    uint16_t status = data.kernel_status;
    if (status != TLK_KERNEL_STOPPED && !host::is_alive(data.kernel_process)) {
        data.kernel_status.compare_exchange_strong(status, TLK_KERNEL_STOPPED);
    }
    return static_cast<KERNEL_STATUS>(data.kernel_status.load());
}

}  // namespace tellurin::envmgr
