// The profiles that this process has open, and the turn that each request takes at the shared table.
#pragma once

#include <list>
#include <map>
#include <mutex>
#include <optional>

#include "host/exit_list.h"
#include "host/shared_segment.h"
#include "profile/record_set.h"
#include "profile/session.h"

namespace tellurin::profile {

struct OpenProfile {
    OpenProfile(ProfileSlot& slot, Opener& opener, std::optional<DirectoryLayout> layout)
        : slot(slot), opener(opener), store(slot.generation, layout) {}

    host::File& file(bool for_update) { return for_update ? updating : reading; }

    ProfileSlot& slot;
    Opener& opener;
    host::File reading;
    host::File updating;
    Store store;
    std::map<uint8_t, RecordSet> record_sets;  ///< by type: the set that was used last
};

/// A process gets the same handle for all its opens of a profile in one mode.
struct Handle {
    OpenProfile& profile;
    bool for_update;

    uint16_t number() const { return static_cast<uint16_t>(profile.file(for_update).number() + 1); }
};

/// Lives as long as the process.
class Services {
    friend class Turn;

    std::mutex attach_mutex_;
    std::optional<host::SharedSegment> segment_;

    // Guarded by the table's request lock.
    host::ProcessId process_ = 0;
    std::list<OpenProfile> profiles_;
};

/// While one exists no other request is served, in any thread or process, and no signal ends this one.
class Turn {
public:
    /// Makes sure that turns can be taken.
    static Outcome<> prepare(Services& services);

    Turn(Services& services, char service, uint8_t function);

    OPEN_PROFILE_TABLE& table() const { return table_; }
    Owner caller() const { return caller_; }

    std::optional<Handle> find(uint16_t number) const;
    Session session(Handle handle) const;

    /// The directory is read anew, even when the profile is open already.
    Outcome<Handle> GAVOPEN(std::string_view path, OpenMode mode);
    /// The handle is closed whatever the result.
    Outcome<> GAVCLOSE(Handle handle);

private:
    Outcome<OpenProfile*> join(ProfileSlot& slot);

    Services& services_;
    OPEN_PROFILE_TABLE& table_;
    Owner caller_;
    host::SignalHold signal_hold_;
    std::lock_guard<host::SharedMutex> guard_;
};

}  // namespace tellurin::profile
