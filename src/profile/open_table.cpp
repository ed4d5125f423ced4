#include "profile/open_table.h"

#include <algorithm>

namespace tellurin::profile {
namespace {

bool has_opens(const Opener& opener) {
    return opener.reads != 0 || opener.updates != 0;
}

template <class Condition>
void close_where(OPEN_PROFILE_TABLE& table, Condition has_ended) {
    for (ProfileSlot& slot : table.slots) {
        for (Opener& opener : slot.openers) {
            if (has_opens(opener) && has_ended(opener.process)) opener.reads = opener.updates = 0;
        }
    }
}

}  // namespace

bool ProfileSlot::in_use() const {
    return std::any_of(openers.begin(), openers.end(), has_opens);
}

OpenMode ProfileSlot::mode() const {
    for (const Opener& opener : openers) {
        if (opener.updates != 0) return opener.update_mode;
    }
    return OpenMode::Read;
}

Opener* ProfileSlot::position_for(host::ProcessId process) {
    // Positions are taken in order and never given back, so one's own comes before the first free one.
    for (Opener& opener : openers) {
        if (opener.process == 0) opener.process = process;
        if (opener.process == process) return &opener;
    }
    return nullptr;
}

ProfileSlot* OPEN_PROFILE_TABLE::slot_for(host::FileIdentity identity) {
    ProfileSlot* free = nullptr;
    for (ProfileSlot& slot : slots) {
        if (slot.in_use() && slot.identity == identity) return &slot;
        if (!slot.in_use() && !free) free = &slot;
    }
    if (free) {
        free->identity = identity;
        free->openers = {};
        free->locks.clear();
    }
    return free;
}

void OPEN_PROFILE_TABLE::forget_the_dead() {
    const host::ProcessId self = host::process_id();
    // When we cannot even see ourselves, as with no handle to spare, another's absence proves nothing.
    close_where(*this, [&](host::ProcessId process) {
        return process != self && !host::is_alive(process) && host::is_alive(self);
    });
}

void OPEN_PROFILE_TABLE::forget(host::ProcessId process) {
    close_where(*this, [&](host::ProcessId opener) { return opener == process; });
}

void OPEN_PROFILE_TABLE::remember(PastRequest request) {
    std::shift_right(history.begin(), history.end(), 1);
    history.front() = request;
}

void OPEN_PROFILE_TABLE::announce_release(uint8_t type) {
    for (size_t waited_for = 0; waited_for < releases.size(); ++waited_for) {
        if (type == waited_for || type == PROFILE_TYPE_WHOLE)
            releases[waited_for].publish(releases[waited_for].value + 1);
    }
}

}  // namespace tellurin::profile
