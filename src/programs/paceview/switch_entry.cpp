#include "programs/paceview/switch_entry.h"

#include <utility>

#include "response/reporter.h"

namespace tellurin::paceview {

void SwitchEntry::TAKE_OVER_SWITCH_ENTRY(host::ProcessId starter) {
    const auto entries = list_ ? list_->entries() : std::vector<host::TaskList::Entry>();
    if (entries.empty()) return REPORT_MESSAGE(Msg::TaskListNotRead);

    starter_ = starter;
    std::string title;
    for (const host::TaskList::Entry& entry : entries) {
        if (entry.process != starter) continue;
        title = entry.title;
        if (!entry.visible) continue;
        hidden_.push_back(entry.handle);
        if (!list_->set_visible(entry.handle, false)) REPORT_MESSAGE(Msg::TaskListEntryNotChanged);
    }
    const auto own = list_->add(title);
    if (!own) return REPORT_MESSAGE(Msg::TaskListEntryNotAdded);
    own_ = *own;
    title_ = title;
}

void SwitchEntry::RESTORE_SWITCH_ENTRY() {
    const auto own = std::exchange(own_, std::nullopt);
    if (own && !list_->remove(*own)) REPORT_MESSAGE(Msg::TaskListEntryNotRemoved);
    for (const host::TaskList::Handle handle : std::exchange(hidden_, {})) {
        // The entries of a starter that has ended have gone with it.
        if (!list_->set_visible(handle, true) && host::is_alive(starter_)) REPORT_MESSAGE(Msg::TaskListNotRead);
    }
}

}  // namespace tellurin::paceview
