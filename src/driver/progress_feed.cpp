/*
 * Shows the run's progress in a separate program, which reads a status and a percent from a shared
 * memory block. SEND_PROGRESS starts that program, publishes a phase, or publishes the close and
 * waits for the program to end. The shared block is opened afresh for each publication, so only
 * the process handle is kept between calls. Failures go to the trace and not to the caller.
 */
#include "driver/progress_feed.h"

#include "host/semaphore.h"
#include "host/shared_segment.h"
#include "probe/probe.h"

namespace tellurin {

namespace {

using namespace std::chrono_literals;

constexpr host::Duration start_timeout = 60s;
constexpr host::Duration close_timeout = 10s;
constexpr host::Duration time_on_show = 1s;

struct PhasePercent {
    Phase phase;
    uint16_t percent;
};

constexpr PhasePercent percents[] = {
    {Phase::CheckingKeywords, 10}, {Phase::Reading, 25},   {Phase::Upgrading, 40},
    {Phase::UserExit1, 45},        {Phase::Changing, 55},  {Phase::Recording, 80},
    {Phase::UserExit2, 85},        {Phase::Preparing, 90}, {Phase::Done, 100},
};

bool publish(Phase phase) {
    const auto segment = host::SharedSegment::open(progress_segment_name, sizeof(PROGRESS_BLOCK));
    if (!probe::succeeded(segment, "reach the progress window")) return false;
    auto& block = segment->as<PROGRESS_BLOCK>();
    // The percent goes first, so that whoever sees the new status sees its percent too.
    for (const PhasePercent& row : percents) {
        // A phase without a row, such as Close, leaves the percent as it was.
        if (row.phase == phase) block.percent = row.percent;
    }
    block.status = phase;
    return true;
}

/// Gives up early when the program ends without having cleared the semaphore.
host::Result<> wait_for_set_up(const host::NamedEvent& starting, host::Process& window) {
    constexpr host::Duration slice = 50ms;
    for (host::Duration left = host::long_wait(start_timeout); left > 0ms; left -= slice) {
        if (starting.wait_until_clear(slice)) return {};
        if (window.wait(0ms)) break;
    }
    // One last look, since the program may have cleared the semaphore just before it ended.
    return starting.wait_until_clear(0ms);
}

}  // namespace

void ProgressFeed::SEND_PROGRESS(Phase phase) {
    if (!program_) return;
    if (phase == Phase::Initializing) return start_window();
    const bool shown = publish(phase);
    // Waits even when the close could not be published, so a program that cannot be told is still
    // ended after the timeout.
    if (phase == Phase::Close) return wait_for_window_to_close();
    if (shown) host::pause(time_on_show);
}

void ProgressFeed::abandon() const {
    if (program_) publish(Phase::Close);
}

void ProgressFeed::start_window() {
    // Created before the program starts, so that it is there to be cleared. Without it the program
    // still runs, but nobody waits for it.
    const auto starting = host::NamedEvent::create(progress_semaphore_name);
    probe::succeeded(starting, "create the semaphore", progress_semaphore_name);

    auto window = host::Process::start(
        *program_, {host::setting(launch_word_setting, default_launch_word), concat(host::process_id())});
    if (!probe::succeeded(window, "start the program", *program_)) return;
    window_.emplace(std::move(*window));
    if (starting) probe::succeeded(wait_for_set_up(*starting, *window_), "wait for the program", *program_);
}

/// The window shares our terminal, which is of no use to the installer until the window has left it.
void ProgressFeed::wait_for_window_to_close() {
    if (window_ && !probe::succeeded(window_->wait(close_timeout), "close the progress window")) window_->terminate();
    // Lets a later Initializing start a new window.
    window_.reset();
}

}  // namespace tellurin
