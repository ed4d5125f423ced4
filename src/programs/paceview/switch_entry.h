#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/task_list.h"

namespace tellurin::paceview {

/// While this lives, the window stands in the Task List in place of its starter. Failures are reported and passed over.
class SwitchEntry {
public:
    explicit SwitchEntry(host::ProcessId starter) { TAKE_OVER_SWITCH_ENTRY(starter); }
    SwitchEntry(const SwitchEntry&) = delete;
    SwitchEntry& operator=(const SwitchEntry&) = delete;
    ~SwitchEntry() { RESTORE_SWITCH_ENTRY(); }

    /// The starter's; empty when it has no entry.
    const std::string& title() const { return title_; }

    /// Harmless when it has been done already.
    void RESTORE_SWITCH_ENTRY();

private:
    void TAKE_OVER_SWITCH_ENTRY(host::ProcessId starter);

    host::Result<host::TaskList> list_ = host::TaskList::open();
    host::ProcessId starter_ = 0;
    std::optional<host::TaskList::Handle> own_;
    std::vector<host::TaskList::Handle> hidden_;
    std::string title_;
};

}  // namespace tellurin::paceview
