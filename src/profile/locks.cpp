#include "profile/locks.h"

#include <algorithm>

#include "formats/profile_directory.h"

namespace tellurin::profile {
namespace {

struct NameLength {
    uint8_t type;
    uint8_t length;
};

/// The types whose lock names are not compared on eight characters.
constexpr NameLength LOCK_NAME_LENGTH[] = {{40, 3}, {52, 10}, {61, 4}, {62, 1}, {63, 1},
                                           {64, 1}, {67, 1},  {68, 1}, {71, 7}, {72, 2}};
constexpr NameLength older_name_lengths[] = {{36, 10}, {52, 10}};

size_t name_length(std::span<const NameLength> table, uint8_t type) {
    const auto row = std::find_if(table.begin(), table.end(), [&](NameLength each) { return each.type == type; });
    return row != table.end() ? row->length : EntryName::size();
}

std::string_view until_nul(std::string_view name) {
    return name.substr(0, name.find('\0'));
}

}  // namespace

LockName::LockName(uint8_t type, std::string_view name, size_t compared)
    : type_(type),
      name_(Text<max_length>::padded(until_nul(name))),
      compared_(compared),
      is_blank_(until_nul(name).find_first_not_of(' ') == std::string_view::npos) {}

size_t LockName::key_length(uint8_t type, PROFILE_LEVEL level) {
    return has_short_layout(level) ? name_length(older_name_lengths, type) : name_length(LOCK_NAME_LENGTH, type);
}

LockName LockName::of_key(uint8_t type, std::string_view key, PROFILE_LEVEL level) {
    return {type, key, key_length(type, level)};
}

LockName LockName::of_entry(uint8_t type, const EntryName& name, PROFILE_LEVEL level) {
    return {type, name.view(), has_short_layout(level) ? name_length(older_name_lengths, type) : name.size()};
}

void LockTable::clear() {
    whole_profile_owner_ = 0;
    used_ = 0;
}

bool LockTable::has_records() const {
    return std::any_of(used().begin(), used().end(), [](const LOCK_RECORD& record) { return record.is_held(); });
}

std::optional<size_t> LockTable::FIND_LOCK_RECORD(const LockName& name) const {
    for (size_t i = 0; i < used_; ++i) {
        const LOCK_RECORD& record = records_[i];
        if (record.is_held() && record.type == name.type_ &&
            name.significant(record.name) == name.significant(name.name_)) {
            return i;
        }
    }
    return std::nullopt;
}

bool LockTable::holds_any(uint8_t type, bool whole_type) const {
    return std::any_of(used().begin(), used().end(), [&](const LOCK_RECORD& record) {
        return record.is_held() && record.type == type && record.whole_type == whole_type;
    });
}

Outcome<> LockTable::GAVLOCK(const LockName& name, Owner caller, const LOCK_TRANSFER_BLOCK* transfer) {
    constexpr Failure must_wait{ProfileCode::LockTimedOut};
    if (is_wholly_locked()) return must_wait;
    if (name.type_ == PROFILE_TYPE_WHOLE) {
        whole_profile_owner_ = caller.process;
        return {};
    }

    const auto found = FIND_LOCK_RECORD(name);
    if (transfer) {
        if (!found) return Failure{ProfileCode::LockNotHeld};
        records_[*found].owner = {transfer->new_process, transfer->new_thread};
        return {};
    }
    if (found) return records_[*found].owner == caller ? Failure{ProfileCode::LockAlreadyHeld} : must_wait;
    if (holds_any(name.type_, true) || (name.starts_blank() && holds_any(name.type_, false))) return must_wait;
    return GRANT_LOCK(name, caller);
}

Outcome<> LockTable::GRANT_LOCK(const LockName& name, Owner caller) {
    size_t free = 0;
    while (free < used_ && records_[free].is_held()) ++free;
    if (free == capacity) return system_failure(Place::Grow, host::Error::NotEnoughMemory);
    records_[free] = {caller, name.type_, name.is_whole_type(), name.name_};
    if (free == used_) ++used_;
    return {};
}

Outcome<> LockTable::GAVULOCK(const LockName& name, Owner caller) {
    constexpr Failure not_held{ProfileCode::LockNotHeld};
    if (is_wholly_locked()) {
        if (whole_profile_owner_ != caller.process) return not_held;
        whole_profile_owner_ = 0;
        return {};
    }
    const auto found = FIND_LOCK_RECORD(name);
    if (!found || records_[*found].owner != caller) return not_held;
    records_[*found].owner = {};
    return {};
}

Clearance LockTable::check_whole_profile(Owner caller) const {
    return is_wholly_locked() && whole_profile_owner_ != caller.process ? Clearance::Refused : Clearance::Clear;
}

Clearance LockTable::CHECK_LOCK_CONFLICT(const LockName& name, Owner caller, Intent intent) const {
    if (is_wholly_locked()) return check_whole_profile(caller);
    const auto found = FIND_LOCK_RECORD(name);
    if (!found) return Clearance::Clear;
    // A locked record cannot be deleted even by the lock's owner.
    if (intent == Intent::DeleteRecord) return Clearance::Refused;
    if (records_[*found].owner == caller) return Clearance::Clear;

    const bool refused = intent == Intent::Delete || (intent == Intent::Write && holds_any(name.type_, true)) ||
                         (intent == Intent::WriteHeader && holds_any(name.type_, false));
    return refused ? Clearance::Refused : Clearance::Warned;
}

}  // namespace tellurin::profile
