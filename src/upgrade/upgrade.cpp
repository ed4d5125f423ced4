/*
 * Lifts a configuration profile of an older level to the current one and puts the result in place
 * under the same name. The entry function holds a semaphore for the whole run and lets one Upgrade
 * object test the old profile, save its files, migrate the node definitions if needed, convert the
 * sections into a draft, replace the profile and verify it. The conversion reads from the saved
 * copies, so saving has to come first. The final result decides whether those copies are
 * discarded, restored or left.
 */
#include "upgrade/upgrade.h"

#include <tellurin/nodedef3.h>
#include <tellurin/verconv.h>

#include "base/drive_path.h"
#include "base/entry.h"
#include "base/scope_exit.h"
#include "formats/profile_files.h"
#include "host/files.h"
#include "host/semaphore.h"
#include "upgrade/saved_files.h"
#include "upgrade/sections/sections.h"

namespace tellurin::upgrade {

namespace {

constexpr std::string_view upgrade_semaphore = R"(\SEM\UPGRADE.SEM)";
constexpr SnaName default_network = SnaName::padded("APPN");

struct LiftableLevel {
    PROFILE_LEVEL stored;
    CONFIG_LEVEL lifted_as;
};

// A level missing here ends in UPGRADE_UNKNOWN_LEVEL. A stored 1.3.0 is handled as 1.2.0, while
// 1.4.0 goes on as itself.
constexpr LiftableLevel liftable_levels[] = {
    {{1, 2, 0}, {1, 2, 0}},
    {{1, 3, 0}, {1, 2, 0}},
    {{1, 4, 0}, {1, 4, 0}},
};

std::optional<uint16_t> result_of_refusal(ProfileCode code) {
    switch (code) {
    case ProfileCode::FileMissing: return UPGRADE_NOT_FOUND;
    case ProfileCode::NotAProfile: return UPGRADE_NOT_A_PROFILE;
    case ProfileCode::FileInUse: return UPGRADE_IN_USE;
    default: return std::nullopt;
    }
}

/// The older levels had a second status byte, where the offset of the directory now begins.
bool awaits_verify(const PROFILE_HEADER& header) {
    // The cast keeps the low eight bits of the offset: 0x0102 would give a second status of 0x02.
    const auto second_status = static_cast<uint8_t>(header.directory.offset.get());
    return (header.status() & (area_flag::changed | area_flag::overgrown)) || (second_status & area_flag::changed);
}

bool needs_migration(const PROFILE_HEADER& header) {
    using namespace application_feature;
    return (header.application_features & (srpi_by_nau | appc | sessions_3270_by_nau | sessions_5250)) ||
           (header.network_features & (network_feature::gateway | network_feature::lua));
}

class Upgrade {
public:
    Upgrade(UPGRADE_CONTROL_BLOCK& block, const UpgradeLog& log)
        : block_(block), log_(log), name_(block.configuration), saved_(log) {}

    uint16_t LFTDSRV();

private:
    uint16_t lift();
    uint16_t test_profile();
    void LFTDMIG();
    std::string convert_profile();
    bool verify();
    void report_verify_errors();

    Profile open(const std::string& path, ProfileMode mode, LevelMatch match = LevelMatch::Equal) const {
        return log_.require(Profile::open(path, mode, match));
    }
    void close(Profile& profile) const {
        log_.require(profile.reset_records());
        log_.require(profile.close());
    }
    bool keeps() const { return block_.keep == 1; }

    UPGRADE_CONTROL_BLOCK& block_;
    const UpgradeLog& log_;
    // A copy, so it stays whole when report_verify_errors shortens the name in the caller's
    // buffer.
    const std::string name_;
    SavedFiles saved_;
    PROFILE_HEADER old_header_{};
    CONTROL_INFO node_;
    std::string lock_key_;  ///< in clear, for the verify alone
};

uint16_t Upgrade::LFTDSRV() {
    log_.write(Ovk::UpgradeStarted, {name_});
    // lift has no return of UPGRADE_FAILED; that value stands for an exception out of it. A
    // refusal matches no branch below, since nothing has been saved by then.
    const auto result = guarded_entry<uint16_t>(UPGRADE_FAILED, [this] { return lift(); });
    if (result == UPGRADE_DONE) {
        saved_.discard();
        log_.write(Ovk::UpgradeConverted);
        log_.write(Ovk::UpgradeDone, {name_});
    } else if (result == UPGRADE_VERIFY_ERRORS) {
        report_verify_errors();
    } else if (result == UPGRADE_FAILED) {
        saved_.restore();
        log_.write(Ovk::UpgradeUnsuccessful, {name_});
    }
    return result;
}

uint16_t Upgrade::lift() {
    // Relies on UPGRADE_DONE being zero: any other result ends the run before a file is saved or
    // replaced.
    if (const uint16_t refusal = test_profile()) return refusal;
    saved_.save(name_);
    if (needs_migration(old_header_)) LFTDMIG();
    // The argument is complete before write_file starts, so a conversion that throws leaves the
    // file of this name unreplaced.
    log_.require(host::write_file(name_, convert_profile()), "replace", name_);
    return verify() ? UPGRADE_DONE : UPGRADE_VERIFY_ERRORS;
}

/// UPGRADE_DONE, with the level in the block, when the profile is one to lift.
uint16_t Upgrade::test_profile() {
    if (block_.open_marker && !keeps()) log_.require(Profile(block_.profile_handle).close());
    auto opened = Profile::open(name_, ProfileMode::SharedUpdate, LevelMatch::AtMost);
    // Known refusals become results here, before require would treat the failed open as an error.
    if (const auto refusal = result_of_refusal(opened.code)) return *refusal;
    Profile profile = log_.require(std::move(opened));
    block_.profile_handle = profile.number();
    old_header_ = log_.require(profile.read_header());
    log_.require(profile.close());

    // A current profile that is changed or failed its verify is mended by the next run, so it must get that far.
    if (old_header_.level == current_profile_level) return UPGRADE_NOT_NEEDED;
    // The open marker waives this test, so a caller that sets it can lift a profile with the
    // changed flag still on.
    if (!block_.open_marker && awaits_verify(old_header_)) return UPGRADE_NOT_VERIFIED;
    for (const LiftableLevel& level : liftable_levels) {
        if (level.stored != old_header_.level) continue;
        block_.level = level.lifted_as;
        return UPGRADE_DONE;
    }
    return UPGRADE_UNKNOWN_LEVEL;
}

void Upgrade::LFTDMIG() {
    const uint16_t result = MIGRATE_CONFIGURATION(without_extension(name_).c_str(), nullptr, log_.path().c_str(), 0, 0,
                                                  &block_.level, true, default_network.chars, nullptr, 0, &node_, "");
    // Recorded before either exit below, so the block carries it even though the run ends in an
    // exception.
    block_.migration_failed = result != MIGRATE_DONE && result != MIGRATE_NOT_NEEDED;
    if (result == NODEDEF_READ_FAILED) log_.refuse_damaged("the old node definitions");
    if (block_.migration_failed) throw Stopped{};
}

/// The new profile is made beside the saved copy, so that a half converted one never bears the configuration's name.
std::string Upgrade::convert_profile() {
    const std::string model = concat(log_.product_directory(), profile_files::configuration_template);
    const std::string draft = saved_.name() + ".NEW";
    const std::string empty_profile = log_.require(host::read_file(model), "read", model);
    log_.require(host::write_file(draft, empty_profile, host::Privacy::OwnerOnly, host::Durability::Scratch), "create",
                 draft);
    // Declared before the profiles, so on an exception it runs after they are destroyed; on
    // success it runs after the draft has been read into the return value.
    const ScopeExit remove_draft([&] { log_.succeeded(host::delete_file(draft), "delete", draft); });

    Profile own_defaults;
    if (!block_.data_file_open) {
        own_defaults = open(concat(log_.product_directory(), profile_files::default_records), ProfileMode::Read);
        block_.data_file_handle = own_defaults.number();
    }
    // The source is the saved copy, which must be of a lower level; the target starts as a copy of
    // the template.
    Profile source = open(saved_.profile_copy(), ProfileMode::Read, LevelMatch::Lower);
    block_.source_handle = source.number();
    Profile target = open(draft, ProfileMode::SharedUpdate);

    Conversion conversion{
        log_,  old_header_, saved_.profile_bytes(), source, ProfileHandle(block_.data_file_handle), target,
        draft, node_};
    convert_sections(conversion);
    lock_key_ = conversion.lock_key;

    close(target);
    close(source);
    if (own_defaults.is_open()) close(own_defaults);
    return log_.require(host::read_file(draft), "read", draft);
}

bool Upgrade::verify() {
    Profile profile = open(name_, ProfileMode::SharedUpdate);
    block_.profile_handle = profile.number();
    // The request holds bare pointers into name_ and lock_key_, which outlive the call. Warnings
    // still count as success.
    VERIFY_REQUEST request{.profile_handle = profile.number(),
                           .config_file_name = name_.c_str(),
                           .caller_kind = VERIFY_CALLER_UPGRADE,
                           .check_network_ini = 1,
                           .log_path = log_.path().c_str(),
                           .node_password = lock_key_.c_str()};
    VERCONV(&request);
    close(profile);
    return request.severity <= VERIFY_WARNINGS;
}

void Upgrade::report_verify_errors() {
    log_.write(Ovk::UpgradeConverted);
    if (keeps()) {
        saved_.discard();
    } else {
        // The NUL goes into the caller's buffer, so the caller gets the name back without its
        // extension. With keep set, the name stays whole and the copies are discarded instead.
        block_.configuration[name_.size() - extension_of(name_).size()] = '\0';
        log_.write(Ovk::UpgradeLeftCopies, {block_.configuration, saved_.name()});
    }
    log_.write(Ovk::UpgradeUnsuccessful, {block_.configuration});
}

}  // namespace

uint16_t lift_configuration(UPGRADE_CONTROL_BLOCK& block) {
    const UpgradeLog log;
    // Held until the function returns. A failure here is thrown to the caller, as guarded_entry
    // starts later, inside LFTDSRV.
    const auto turn = log.require(host::hold_lock(upgrade_semaphore), "request the semaphore", upgrade_semaphore);
    return Upgrade(block, log).LFTDSRV();
}

}  // namespace tellurin::upgrade
