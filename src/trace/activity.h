// Dumps and write-outs, of which one runs at a time. A busy mark counts only while someone who works on it lives, so
// nobody has to clear the marks of another.
#pragma once

#include "trace/area.h"

namespace tellurin::trace {

enum class Activity { WriteOut, Dump };

/// Without a mark this makes no system call.
bool is_running(const Area& area, Activity activity);

/// Fails with the reason that names what is running.
Result<> require_idle(const Area& area);

/// Takes the marks of the dead away. Hold the registry.
void forget_abandoned_activity(const Area& area);

/// The busy mark, for as long as this object lives.
class ActivityMark {
public:
    static Result<ActivityMark> set(const Area& area, Activity activity);

    ActivityMark(ActivityMark&& other) noexcept : mark_(std::exchange(other.mark_, nullptr)) {}
    ActivityMark& operator=(ActivityMark&&) = delete;
    ~ActivityMark() {
        if (mark_) *mark_ = 0;
    }

private:
    explicit ActivityMark(uint8_t& mark) : mark_(&mark) { mark = 1; }

    uint8_t* mark_;
};

}  // namespace tellurin::trace
