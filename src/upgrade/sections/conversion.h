// What the handlers of the sections work on. Whatever fails here stops the upgrade.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "cfgutil/control_info.h"
#include "formats/older_connections.h"
#include "upgrade/log.h"

namespace tellurin::upgrade {

using older::EntryType;

struct OldRecord : ListRow {
    ProfileBlock bytes;  ///< zeros behind its end
};

enum class WithProtected : bool { No, Yes };

struct Conversion {
    const UpgradeLog& log;
    const PROFILE_HEADER& old_header;
    ByteView old_file;
    ProfileHandle source;
    ProfileHandle defaults;
    ProfileHandle target;
    std::string target_file;
    const CONTROL_INFO& node;  ///< as the migration left it; empty when there was none
    std::string lock_key;      ///< out, in clear: never for a log

    /// All blocks of an entry, of which there must be enough for `least_size` bytes.
    ByteBuffer UPGRADE_READ_ENTRY(ProfileHandle profile, TypeCode type, std::string_view name, size_t least_size) const;
    /// Takes the place of an entry of that name.
    void UPGRADE_WRITE_ENTRY(TypeCode type, std::string_view name, ByteView data,
                             const EntryDescription& description) const;

    template <Layout T>
    T old_entry(EntryType type, std::string_view name = {}) const {
        return load_padded<T>(UPGRADE_READ_ENTRY(source, type, name, sizeof(T)));
    }
    std::vector<ListRow> old_entries(EntryType type) const { return log.require(source.list_entries(type)); }

    /// From all sets of the type, whatever their names.
    std::vector<OldRecord> old_records(EntryType type, WithProtected with_protected = WithProtected::No) const;

    template <Layout T>
    std::vector<T> old_records_as(EntryType type, WithProtected with_protected = WithProtected::No) const {
        std::vector<T> records;
        for (const OldRecord& record : old_records(type, with_protected))
            records.push_back(load_padded<T>(record.bytes));
        return records;
    }

    /// The start of an area of the old file.
    ByteView old_area(const std::optional<ProfileArea>& area, size_t length, std::string_view name) const;

    /// A default of the current level, marked as the user's.
    template <Layout Record>
    Record new_record(const FieldValue& default_key) const {
        auto record = log.require(defaults.read_record<Record>(Record::type, default_key));
        record.header.mark_user_defined();
        return record;
    }

    template <Layout Record>
    void create(const FieldValue& key, const Record& record) const {
        log.require(target.create_record(Record::type, key, bytes_of(record)));
    }
    void create_or_replace(TypeCode type, const FieldValue& key, ByteView record) const;

    /// Lets `change` work on an unnamed item of the new profile.
    template <Layout Item, class Change>
    void change_item(Change change) const {
        auto item = log.require(target.read_entry<Item>(Item::type));
        change(item);
        log.require(target.replace_entry(Item::type, {}, bytes_of(item)));
    }
};

/// The old field stands for several new ones, of which the move names the first.
constexpr struct AndFollowing {
} and_following;

/// Carries a field over byte for byte, as far as both reach: a word into a byte keeps its low half.
template <Layout Old, Layout New>
struct Move {
    template <class From, class To>
    Move(From Old::*from, To New::*to)
        : old_offset(member_offset(from)), new_offset(member_offset(to)), width(std::min(sizeof(From), sizeof(To))) {}
    template <class From, class To>
    Move(From Old::*from, To New::*to, AndFollowing)
        : old_offset(member_offset(from)), new_offset(member_offset(to)), width(sizeof(From)) {}

    size_t old_offset;
    size_t new_offset;
    size_t width;
};

template <Layout Old, Layout New>
void move_fields(const Old& from, New& to, std::initializer_list<std::type_identity_t<Move<Old, New>>> moves) {
    for (const auto& move : moves) {
        std::copy_n(bytes_of(from).begin() + move.old_offset, move.width,
                    writable_bytes_of(to).begin() + move.new_offset);
    }
}

/// Sets the field to what a choice, counted from 1, stands for. Any other choice leaves it alone.
template <class Field, class Value, size_t N>
void apply_choice(Field& field, size_t choice, const Value (&values)[N]) {
    if (choice >= 1 && choice <= N) field = values[choice - 1];
}

}  // namespace tellurin::upgrade
