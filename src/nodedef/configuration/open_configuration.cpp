#include "nodedef/configuration/open_configuration.h"

#include <condition_variable>
#include <mutex>
#include <optional>

#include "host/exit_list.h"
#include "nodedef/stored/verb_files.h"

namespace tellurin::nodedef {
namespace {

class Turn {
public:
    void take(const CONTROL_INFO& control) {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, host::long_wait(turn_timeout), [this] { return holder_ == nullptr; });
        holder_ = &control;
        on_exit_.emplace([flags = control.display_flags] {
            display_message(MessageType::Error, Apn::EndedWithConfigurationOpen, {}, flags);
        });
    }

    void release(const CONTROL_INFO* control) {
        const std::lock_guard lock(mutex_);
        if (holder_ != control) return;
        holder_ = nullptr;
        on_exit_.reset();
        released_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    const CONTROL_INFO* holder_ = nullptr;
    std::optional<host::ExitRoutine> on_exit_;
};

/// Never destroyed: its exit routine must outlast the statics.
Turn& turn() {
    static Turn& instance = *new Turn;
    return instance;
}

}  // namespace

void CloseConfiguration::operator()(CONTROL_INFO* control) const {
    turn().release(control);
    FREE_CONTROL_INFO(control);
}

OpenConfiguration open_configuration(uint16_t display_flags) {
    CONTROL_INFO* created = nullptr;
    INITIALIZE_CONTROL_INFO(&created, display_flags, VERB_SEGMENT_LIMIT);
    OpenConfiguration control(created);
    if (control) turn().take(*control);
    return control;
}

}  // namespace tellurin::nodedef
