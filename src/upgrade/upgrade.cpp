#include "upgrade/upgrade.h"

#include "companions/probe/probe.h"
#include "host/semaphore.h"
#include "profile/client.h"

namespace tellurin::upgrade {

namespace {

constexpr std::string_view upgrade_semaphore = R"(\SEM\UPGRADE.SEM)";

struct LiftableLevel {
    PROFILE_LEVEL stored;
    CONFIG_LEVEL lifted_as;
};

constexpr LiftableLevel liftable_levels[] = {
    {{1, 2, 0}, {1, 2, 0}},
    {{1, 3, 0}, {1, 2, 0}},
    {{1, 4, 0}, {1, 4, 0}},
};

uint16_t result_of_open(ProfileCode code) {
    switch (code) {
    case ProfileCode::FileMissing: return UPGRADE_NOT_FOUND;
    case ProfileCode::NotAProfile: return UPGRADE_NOT_A_PROFILE;
    case ProfileCode::FileInUse: return UPGRADE_IN_USE;
    default: return UPGRADE_FAILED;
    }
}

/// The older levels had a second status byte, where the offset of the directory now begins.
bool awaits_verify(const PROFILE_HEADER& header) {
    const auto second_status = static_cast<uint8_t>(header.directory.offset.get());
    return (header.status() & (area_flag::changed | area_flag::overgrown)) || (second_status & area_flag::changed);
}

/// UPGRADE_DONE, with the level in the block, when the profile is one to lift.
uint16_t test_level(const PROFILE_HEADER& header, UPGRADE_CONTROL_BLOCK& block) {
    // A current profile that is changed or failed its verify is mended by the next run, so it must get that far.
    if (header.level == current_profile_level) return UPGRADE_NOT_NEEDED;
    if (awaits_verify(header)) return UPGRADE_NOT_VERIFIED;
    for (const LiftableLevel& level : liftable_levels) {
        if (level.stored != header.level) continue;
        block.level = level.lifted_as;
        return UPGRADE_DONE;
    }
    return UPGRADE_UNKNOWN_LEVEL;
}

uint16_t LFTDSRV(UPGRADE_CONTROL_BLOCK& block) {
    if (block.open_marker && block.keep != 1 && !Profile(block.profile_handle).close()) return UPGRADE_FAILED;
    auto profile = Profile::open(block.configuration, ProfileMode::SharedUpdate, LevelMatch::AtMost);
    if (!profile) return result_of_open(profile.code);
    block.profile_handle = profile->number();
    const auto header = profile->read_header();
    if (!header || !profile->close()) return UPGRADE_FAILED;

    // No older level can be converted yet, so each one is refused like an unknown one.
    const uint16_t result = test_level(*header, block);
    return result == UPGRADE_DONE ? uint16_t{UPGRADE_UNKNOWN_LEVEL} : result;
}

}  // namespace

uint16_t lift_configuration(UPGRADE_CONTROL_BLOCK& block) {
    const auto turn = host::hold_lock(upgrade_semaphore);
    if (!probe::succeeded(turn, "request the semaphore", upgrade_semaphore)) return UPGRADE_FAILED;
    return LFTDSRV(block);
}

}  // namespace tellurin::upgrade
