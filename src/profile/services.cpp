#include "profile/services.h"

namespace tellurin::profile {
namespace {

constexpr std::string_view table_name = R"(\SHAREMEM\OVK\PROFSVC)";

Outcome<host::File> OPEN_PROFILE_FILE(std::string_view path, bool for_update) {
    auto file = host::File::open(path, {for_update ? host::Access::ReadWrite : host::Access::Read});
    if (file.failed_with(host::Error::OpenFailed)) return Failure{ProfileCode::FileMissing};
    if (file.failed_with(host::Error::SharingViolation)) return Failure{ProfileCode::FileInUse};
    if (file && file->number() >= UINT16_MAX) return Failure{ProfileCode::TableFull};
    return at(Place::Open, std::move(file));
}

bool excludes(OpenMode present, OpenMode wanted) {
    if (present == OpenMode::Read || wanted == OpenMode::Read) return false;
    return present == OpenMode::ExclusiveUpdate || wanted == OpenMode::ExclusiveUpdate;
}

}  // namespace

Outcome<> Turn::prepare(Services& services) {
    const std::lock_guard guard(services.attach_mutex_);
    if (!services.segment_) {
        const auto initialize = [](ByteSpan bytes) {
            reinterpret_cast<OPEN_PROFILE_TABLE*>(bytes.data())->request_lock.initialize();
        };
        services.segment_ = TRY(at(Place::RequestLock, host::SharedSegment::open_or_create(
                                                           table_name, sizeof(OPEN_PROFILE_TABLE), initialize)));
    }
    if (host::process_id() == 0) return system_failure(Place::RequestLock, host::Error::AccessDenied);
    return {};
}

Turn::Turn(Services& services, char service, uint8_t function)
    : services_(services),
      table_(services.segment_->as<OPEN_PROFILE_TABLE>()),
      caller_{host::process_id(), host::thread_id()},
      guard_(table_.request_lock) {
    if (std::exchange(services_.process_, caller_.process) != caller_.process) {
        // A new process owns neither what it inherited through a fork nor what an earlier bearer of its id left open.
        services_.profiles_.clear();
        table_.forget(caller_.process);
    }
    table_.remember({caller_, service, function});
}

std::optional<Handle> Turn::find(uint16_t number) const {
    for (OpenProfile& profile : services_.profiles_) {
        for (const bool for_update : {true, false}) {
            const Handle handle{profile, for_update};
            if (profile.file(for_update).is_open() && handle.number() == number) return handle;
        }
    }
    return std::nullopt;
}

Session Turn::session(Handle handle) const {
    OpenProfile& profile = handle.profile;
    profile.store.use(profile.file(handle.for_update));
    return {profile.store, profile.slot, caller_, handle.for_update};
}

Outcome<OpenProfile*> Turn::join(ProfileSlot& slot) {
    for (OpenProfile& profile : services_.profiles_) {
        if (&profile.slot == &slot) return &profile;
    }
    Opener* const opener = slot.position_for(caller_.process);
    if (!opener) return Failure{ProfileCode::TableFull};
    const auto layout = slot.in_use() ? std::optional(layout_of(slot.level)) : std::nullopt;
    return &services_.profiles_.emplace_back(slot, *opener, layout);
}

Outcome<Handle> Turn::GAVOPEN(std::string_view path, OpenMode mode) {
    const bool for_update = mode != OpenMode::Read;
    host::File file = TRY(OPEN_PROFILE_FILE(path, for_update));
    const auto identity = TRY(at(Place::Open, file.info())).identity;

    table_.forget_the_dead();
    ProfileSlot* const slot = table_.slot_for(identity);
    if (!slot) return Failure{ProfileCode::TableFull};
    if (excludes(slot->mode(), mode)) return Failure{ProfileCode::ModeConflict};
    const bool is_first = !slot->in_use();

    const Handle handle{*TRY(join(*slot)), for_update};
    OpenProfile& profile = handle.profile;
    if (for_update) profile.opener.update_mode = mode;
    if (profile.opener.opens(for_update)++ == 0) profile.file(for_update) = std::move(file);

    if (const auto loaded = session(handle).store.reload(); !loaded) {
        ignore_failure(GAVCLOSE(handle));
        return loaded.error();
    }
    if (is_first) slot->level = profile.store.directory().header.level;
    return handle;
}

Outcome<> Turn::GAVCLOSE(Handle handle) {
    OpenProfile& profile = handle.profile;
    const ProfileSlot& slot = profile.slot;
    const auto flushed = handle.for_update ? session(handle).store.flush() : Outcome<>();
    host::Result<> closed;
    if (--profile.opener.opens(handle.for_update) == 0) closed = profile.file(handle.for_update).close();
    services_.profiles_.remove_if(
        [](OpenProfile& each) { return !each.reading.is_open() && !each.updating.is_open(); });
    table_.forget_the_dead();

    TRY(flushed);
    TRY(at(Place::Close, closed));
    if (!slot.in_use() && slot.locks.has_records()) return Failure{ProfileCode::ClosedWithLocks};
    return {};
}

}  // namespace tellurin::profile
