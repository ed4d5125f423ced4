/*
 * Keeps dumps and write-outs to one at a time through marks in the shared area. A mark counts
 * while the owner or the dump worker lives; a new ActivityMark is set under the registry lock,
 * after stale marks are cleared.
 */
#include "trace/activity.h"

namespace tellurin::trace {
namespace {

constexpr host::Duration marking_wait{500};

uint8_t& mark_of(const Area& area, Activity activity) {
    return activity == Activity::Dump ? area.globals().dump_busy : area.globals().write_out_busy;
}

}  // namespace

bool is_running(const Area& area, Activity activity) {
    if (mark_of(area, activity) == 0) return false;
    // The service finishes a dump whose requester has died, and its records must not land in the next one's file.
    return host::is_alive(area.shared().activity_owner) || host::is_alive(area.shared().dump_worker);
}

Result<> require_idle(const Area& area) {
    if (is_running(area, Activity::Dump)) return wrong_state(TRACE_DUMP_RUNNING);
    if (is_running(area, Activity::WriteOut)) return wrong_state(TRACE_WRITE_OUT_RUNNING);
    return {};
}

void forget_abandoned_activity(const Area& area) {
    if (!require_idle(area)) return;
    area.globals().dump_file_name = 0;
    mark_of(area, Activity::Dump) = mark_of(area, Activity::WriteOut) = 0;
}

Result<ActivityMark> ActivityMark::set(const Area& area, Activity activity) {
    const auto lock = TRY(hold_registry(marking_wait));
    TRY(require_idle(area));
    forget_abandoned_activity(area);
    // The owner goes in before the mark, so that a reader without the lock does not judge the new
    // mark by the previous owner.
    area.shared().activity_owner = host::process_id();
    return ActivityMark(mark_of(area, activity));
}

}  // namespace tellurin::trace
