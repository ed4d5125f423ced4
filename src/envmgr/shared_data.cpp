#include "envmgr/shared_data.h"

#include <mutex>
#include <optional>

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

}  // namespace tellurin::envmgr
