// One request's way to the entries of a profile: past the handle's access rights and other owners' locks.
#pragma once

#include "profile/open_table.h"
#include "profile/store.h"

namespace tellurin::profile {

class Session {
public:
    Session(Store& store, ProfileSlot& slot, Owner caller, bool may_update)
        : store(store), slot(slot), caller(caller), may_update(may_update) {}

    /// Decides whether the request may go on, and makes the store current if so. True when it goes on although another
    /// owner holds a lock.
    Outcome<bool> admit(uint8_t type, const EntryName& name, Intent intent) const {
        if (intent != Intent::Read && !may_update) return Failure{ProfileCode::BadHandle};
        const auto clearance =
            slot.locks.CHECK_LOCK_CONFLICT(LockName::of_entry(type, name, slot.level), caller, intent);
        if (clearance == Clearance::Refused) return Failure{ProfileCode::Locked};
        TRY(store.refresh());
        return clearance == Clearance::Warned;
    }

    uint8_t status() const { return store.directory().header.status(); }

    Store& store;
    ProfileSlot& slot;
    const Owner caller;
    const bool may_update;
};

}  // namespace tellurin::profile
