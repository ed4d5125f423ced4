// PACEVIEW: shows the progress of the unattended run that started it.

#include <cstdlib>
#include <span>

#include "host/country.h"
#include "host/exit_list.h"
#include "host/semaphore.h"
#include "probe/probe.h"
#include "programs/paceview/progress_window.h"
#include "programs/paceview/switch_entry.h"
#include "response/reporter.h"

namespace tellurin::paceview {

namespace {

/// The host passes on its low byte only.
constexpr int set_up_failed = 0xFF0C;

void release_starter() {
    auto starting = host::NamedEvent::open(progress_semaphore_name);
    if (probe::succeeded(starting, "open the semaphore", progress_semaphore_name)) starting->clear();
}

int PROGRESS_MAIN(std::span<char* const> arguments) {
    if (arguments.size() != 2 || arguments[0] != host::setting(launch_word_setting, default_launch_word)) return 0;
    const auto starter = static_cast<host::ProcessId>(std::strtol(arguments[1], nullptr, 10));
    DBCS_INIT();

    SwitchEntry entry(starter);
    const host::ExitRoutine on_signal([&entry] { entry.RESTORE_SWITCH_ENTRY(); });
    const auto segment = host::SharedSegment::create(progress_segment_name, sizeof(PROGRESS_BLOCK), [](ByteSpan bytes) {
        reinterpret_cast<PROGRESS_BLOCK*>(bytes.data())->status = PROGRESS_STATUS_ID::NothingYet;
    });
    if (!segment) {
        REPORT_MESSAGE(Msg::StorageNotAvailable, {segment.error()});
        release_starter();
        return set_up_failed;
    }
    ProgressWindow window(segment->as<PROGRESS_BLOCK>(), starter, entry.title());
    release_starter();
    window.follow();
    return 0;
}

}  // namespace

}  // namespace tellurin::paceview

int main(int argc, char** argv) {
    return tellurin::paceview::PROGRESS_MAIN({argv + 1, argv + argc});
}
