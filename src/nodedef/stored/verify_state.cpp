#include "nodedef/stored/verify_state.h"

#include <tellurin/nodedef2.h>

#include <algorithm>

#include "host/file.h"
#include "host/files.h"
#include "nodedef/config_files.h"
#include "profile/client.h"

namespace tellurin::nodedef {
namespace {

constexpr uint16_t header_not_written = 56;

struct StampedFile {
    FileKind kind;
    uint16_t flag;
    PackedFileTime PROFILE_HEADER::*stamp;
};

constexpr StampedFile stamped_files[] = {
    {FileKind::Ndf, SNA_STAMP_NDF, &PROFILE_HEADER::ndf_time},
    {FileKind::Sec, SNA_STAMP_SEC, &PROFILE_HEADER::sec_time},
    {FileKind::Cf2, SNA_STAMP_CF2, &PROFILE_HEADER::cf2_time},
};

PackedFileTime packed(host::Timestamp time) {
    const host::DateTime local = host::local_time(time);
    return {host::packed_time(local), host::packed_date(local)};
}

host::Result<host::Timestamp> time_of(std::string_view file_name) {
    const host::File file = TRY(host::File::open(file_name, {.sharing = host::Sharing::DenyWrite}));
    return TRY(file.info()).modified;
}

host::Result<host::Timestamp> give_time(std::string_view file_name, host::Timestamp time) {
    host::File file = TRY(host::File::open(file_name, {host::Access::Write, host::Sharing::DenyAll}));
    TRY(file.set_modified(time));
    TRY(file.close());
    return time;
}

/// Takes the wanted stamps into `stamps`. A file that cannot be had gets a stamp of zeros.
uint16_t take_stamps(std::string_view name, uint16_t flags, PROFILE_HEADER& stamps) {
    // An edit made next must not seem older than this.
    const host::Timestamp now = host::now() - host::file_clock_lag;
    for (const StampedFile& file : stamped_files) {
        if (!(flags & file.flag)) continue;
        const std::optional<std::string> file_name = make_file_name(name, any_file_kind, file.kind);
        if (!file_name) return bad_name_code(file.kind);
        const auto time = flags & SNA_STAMP_NOW ? give_time(*file_name, now) : time_of(*file_name);
        if (time) stamps.*file.stamp = packed(*time);
    }
    return NODEDEF2_OK;
}

void apply_flags(uint16_t flags, const PROFILE_HEADER& stamps, PROFILE_HEADER& header) {
    if (flags & SNA_SET_CHANGED) {
        set_flag(header.status(), area_flag::node_unverified, true);
        header.node_update_pending = 1;
    }
    if (flags & SNA_SET_UNCHANGED) header.node_update_pending = 0;
    if (flags & SNA_SET_VERIFIED) set_flag(header.status(), area_flag::node_unverified, false);
    if (flags & SNA_SET_UNVERIFIED) set_flag(header.status(), area_flag::node_unverified, true);
    for (const StampedFile& file : stamped_files) {
        if (flags & file.flag) header.*file.stamp = stamps.*file.stamp;
    }
}

uint16_t profile_failure(uint16_t code, const CONTROL_INFO& control) {
    control.error(Apn::ProfileNotUsable);
    return code;
}

/// Reads the header on file and, when the profile is opened for update, writes back what `use` has made of it.
template <class Use>
uint16_t with_stored_header(std::string_view profile_name, ProfileMode mode, const CONTROL_INFO& control, Use use) {
    ProfileReply<Profile> profile = Profile::open(profile_name, mode, LevelMatch::AtLeast);
    if (!profile) {
        control.error(Apn::ProfileNotOpened, {profile.word()});
        return NODEDEF_OPEN_FAILED;
    }
    ProfileReply<PROFILE_HEADER> header = profile->read_header();
    if (!header) return profile_failure(NODEDEF_READ_FAILED, control);
    use(*header);
    if (mode != ProfileMode::Read && !profile->write_header(*header))
        return profile_failure(header_not_written, control);
    return profile->close() ? uint16_t{NODEDEF2_OK} : profile_failure(NODEDEF_CLOSE_FAILED, control);
}

template <class Use>
uint16_t with_header(std::string_view name, ProfileMode mode, const CONTROL_INFO& control, Use use) {
    const std::optional<std::string> profile_name = make_file_name(name, any_file_kind, FileKind::Cfg);
    if (!profile_name) return bad_name_code(FileKind::Cfg);
    if (!control.profile_header) return with_stored_header(*profile_name, mode, control, use);
    use(*control.profile_header);
    return NODEDEF2_OK;
}

/// The stamps have steps of two seconds, so they alone would miss a file that is rewritten at once.
VerifyState compare_stamps(std::string_view name, const PROFILE_HEADER& header, uint16_t answer) {
    bool binary_is_latest = true;
    host::Timestamp latest_time = host::Timestamp::min();
    uint32_t latest_stamp = 0;
    for (const StampedFile& file : stamped_files) {
        const std::optional<std::string> file_name = make_file_name(name, any_file_kind, file.kind);
        if (!file_name) return {answer, bad_name_code(file.kind)};
        const host::Result<host::Timestamp> time = time_of(*file_name);
        if (!time) return {answer, host::code_of(time)};

        const uint32_t stamp = packed(*time).number();
        if (stamp != (header.*file.stamp).number()) return {answer, NODEDEF2_OK};
        if (file.kind == FileKind::Cf2) binary_is_latest = *time >= latest_time && stamp >= latest_stamp;
        latest_time = std::max(latest_time, *time);
        latest_stamp = std::max(latest_stamp, stamp);
    }
    set_flag(answer, SNA_CF2_IS_CURRENT, binary_is_latest);
    return {answer, NODEDEF2_OK};
}

FileVersion version_of(std::string_view file_name) {
    const auto info = host::file_info(file_name);
    return info ? FileVersion{info->modified.time_since_epoch().count(), info->size} : FileVersion{};
}

}  // namespace

uint16_t set_verify_state(std::string_view name, uint16_t flags, CONTROL_INFO& control) {
    if (flags == 0) return NODEDEF2_OK;
    PROFILE_HEADER stamps{};
    if (const uint16_t failure = take_stamps(name, flags, stamps)) return failure;
    return with_header(name, ProfileMode::SharedUpdate, control,
                       [&](PROFILE_HEADER& header) { apply_flags(flags, stamps, header); });
}

VerifyState VerifyState::unknown(uint16_t code) {
    return {SNA_IS_UNVERIFIED | SNA_IS_CHANGED, code};
}

VerifyState query_verify_state(std::string_view name, const CONTROL_INFO& control) {
    PROFILE_HEADER header{};
    const uint16_t failure =
        with_header(name, ProfileMode::Read, control, [&](const PROFILE_HEADER& found) { header = found; });
    if (failure) return VerifyState::unknown(failure);

    const uint16_t answer = (header.status() == 0 ? SNA_IS_VERIFIED : SNA_IS_UNVERIFIED) |
                            (header.node_update_pending != 0 ? SNA_IS_CHANGED : SNA_IS_UNCHANGED);
    return compare_stamps(name, header, answer);
}

void note_source(std::string_view name, FileKind kind, CONTROL_INFO& control) {
    if (const auto file_name = make_file_name(name, any_file_kind, kind)) {
        control.sources[*file_name] = version_of(*file_name);
    }
}

bool sources_have_changed(std::string_view name, const CONTROL_INFO& control) {
    const auto has_changed = [&](FileKind kind) {
        const auto source = control.sources.find(make_file_name(name, any_file_kind, kind).value_or(""));
        return source != control.sources.end() && source->second != version_of(source->first);
    };
    return has_changed(FileKind::Ndf) || has_changed(FileKind::Sec);
}

void outdate_binary_file(std::string_view name, CONTROL_INFO& control) {
    with_header(name, ProfileMode::SharedUpdate, control, [](PROFILE_HEADER& header) { header.cf2_time = {}; });
}

}  // namespace tellurin::nodedef
