#include "fileproc/config_settings.h"

#include "base/dbcs.h"
#include "formats/workstation_items.h"

namespace tellurin::fileproc {
namespace {

constexpr PROFILE_LEVEL oldest_level{1, 2, 0};

uint16_t type_code(WorkstationLevel level) {
    if (level == WorkstationLevel::Client) return ZAN_CLIENT;
    return level == WorkstationLevel::Server ? ZAN_SERVER : ZAN_STANDALONE;
}

WorkstationLevel stored_level(uint16_t code) {
    if (code == ZAN_CLIENT) return WorkstationLevel::Client;
    return code == ZAN_SERVER ? WorkstationLevel::Server : WorkstationLevel::Standalone;
}

uint16_t setting_code(uint8_t stored) {
    return std::min<uint16_t>(stored + 1, ZAN_SETTING_OTHER);
}

uint8_t stored_setting(uint16_t code) {
    const bool named = code == ZAN_SETTING_BASIC || code == ZAN_SETTING_ADVANCED;
    return static_cast<uint8_t>((named ? code : uint16_t{ZAN_SETTING_OTHER}) - 1);
}

template <class Item>
Result<Item> read_item(const Profile& profile) {
    const auto item = profile.read_entry<Item>(Item::type);
    TRY(checked(item, "read an item of the configuration", concat(Item::type)));
    return *item;
}

}  // namespace

ProfileReply<Profile> OPEN_CHOSEN_PROFILE(std::string_view file, uint16_t mode) {
    return Profile::open(file, static_cast<ProfileMode>(mode), LevelMatch::AtLeast, oldest_level);
}

bool needs_upgrade(const Profile& profile) {
    const PROFILE_LEVEL level = profile.level();
    return level.version != current_profile_level.version || level.release != current_profile_level.release;
}

Result<Settings> read_settings(const Profile& profile) {
    const auto item = TRY(read_item<WORKSTATION_ITEM>(profile));
    const bool described = profile.level().version >= current_profile_level.version;
    return Settings{std::string(described ? item.comment.trimmed() : ""), type_code(item.level),
                    setting_code(item.second_setting)};
}

Result<> write_settings(const Profile& profile, const SettingsChange& change) {
    const bool locked = TRY(read_item<SERVICE_LOAD_ITEM>(profile)).is_locked();
    const auto before = TRY(read_item<WORKSTATION_ITEM>(profile));

    WORKSTATION_ITEM item = before;
    if (change.description && !locked) item.comment.assign(whole_characters(*change.description, item.comment.size()));
    if (change.workstation_type) item.level = stored_level(*change.workstation_type);
    if (change.second_setting) item.second_setting = stored_setting(*change.second_setting);
    // So that a profile that is open for reading can be chosen with its description left alone.
    if (text_of(bytes_of(item)) == text_of(bytes_of(before))) return {};
    return checked(profile.replace_entry(item.type, {}, bytes_of(item), {.unmarked = true}),
                   "write the workstation's settings");
}

std::string description_of(std::string_view file) {
    const auto profile = OPEN_CHOSEN_PROFILE(file);
    if (!profile || needs_upgrade(*profile)) return {};
    return read_settings(*profile).value_or({}).description;
}

}  // namespace tellurin::fileproc
