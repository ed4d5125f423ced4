/*
 * Ends the running kernel through two ENVMGR entries that are looked up at run time. Both must be
 * found before anything is asked of the kernel, because the request to stop is of use only if its
 * outcome can be polled.
 */
#include "driver/stop_communications.h"

#include <tellurin/envmgr.h>

#include "host/clock.h"
#include "host/module.h"
#include "probe/probe.h"

namespace tellurin {

namespace {

// ENVMGR is loaded by name, and only by a run that needs it.
using DeactivateService = decltype(TLKDEACTIVATESERVICE);
using QueryStatus = decltype(TLKQUERYSTATUS);

constexpr uint16_t at_once = 1;
constexpr int poll_limit = 20;
constexpr std::chrono::seconds poll_interval{5};

bool wait_for_kernel_to_end(QueryStatus* query_status) {
    uint16_t status = TLK_KERNEL_RUNNING;
    // Waits at most 20 times 5 seconds, or 100 seconds. A query that leaves the status untouched
    // counts as the last known state, so the polling goes on.
    for (int poll = 0; poll < poll_limit && status != TLK_KERNEL_STOPPED; ++poll) {
        host::pause(poll_interval);
        char name[16] = {};
        query_status(0, TLK_KERNEL, &status, name);
    }
    return status == TLK_KERNEL_STOPPED;
}

}  // namespace

bool STOP_COMMUNICATIONS() {
    const auto manager = host::Module::load("ENVMGR");
    if (!probe::succeeded(manager, "load the module", "ENVMGR")) return false;
    const auto query_status = manager->entry<QueryStatus>("TLKQUERYSTATUS");
    const auto deactivate = manager->entry<DeactivateService>("TLKDEACTIVATESERVICE");
    if (!probe::succeeded(query_status, "find the entry", "TLKQUERYSTATUS") ||
        !probe::succeeded(deactivate, "find the entry", "TLKDEACTIVATESERVICE")) {
        return false;
    }
    // A kernel that was not running needs no wait. Other results, failures included, are left for
    // the polling to judge.
    if ((*deactivate)(at_once, 0, TLK_KERNEL, nullptr, 0) == TLK_NOT_RUNNING) return true;
    return wait_for_kernel_to_end(*query_status);
}

}  // namespace tellurin
