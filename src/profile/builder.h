// Makes new profiles, which profile services never do: the shipped ones, and those that tests need.
// The same calls always give the same bytes. A mistake in them throws std::logic_error.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "formats/record_set.h"
#include "profile/codes.h"
#include "profile/directory_block.h"

namespace tellurin {

struct RecordSetShape {
    size_t record_length = 0;
    size_t key_length = PROFILE_NAME_LENGTH;
    bool described = false;  ///< a 60-character description follows the key
    std::vector<FIELD_DESCRIPTOR> fields;
    ByteBuffer base_record;  ///< its length and type are filled in; empty gives a bare `RecordHeader`
};

struct EntryDetails {
    std::string description;
    bool hidden = false;
};

class ProfileBuilder {
public:
    /// An empty profile, in the layout of that level.
    explicit ProfileBuilder(PROFILE_LEVEL level = current_profile_level);

    /// All of it is the caller's but the directory's offset and length.
    PROFILE_HEADER& header() { return header_; }

    /// Adds an area between the header and the directory, and returns its row for the caller to put into the header.
    ProfileArea add_area(AreaKind kind, ByteView contents);

    /// Adds an entry, or replaces the one of that name. Data beyond 512 bytes goes into instances.
    ProfileBuilder& put_entry(TypeCode type, std::string_view name, ByteView data, const EntryDetails& details = {});
    /// For an instance that follows a block of fewer than 512 bytes.
    ProfileBuilder& add_instance(TypeCode type, std::string_view name, ByteView data);

    /// Adds the type's blank-named set, without records.
    ProfileBuilder& add_record_set(TypeCode type, const RecordSetShape& shape);
    /// Adds a record, or replaces the one with the key that it holds. Its length and type are filled in.
    ProfileBuilder& put_record(TypeCode type, ByteView record);
    ProfileBuilder& put_base_record(TypeCode type, ByteView record);

    /// Names the type's set, as older profiles do. No record can be added afterwards.
    ProfileBuilder& name_record_set(TypeCode type, std::string_view name);

    /// For the layouts that name their `type`.
    template <Layout T>
    ProfileBuilder& put_item(const T& item, std::string_view name = {}) {
        return put_entry(T::type, name, bytes_of(item));
    }
    template <Layout T>
    ProfileBuilder& put_record(const T& record) {
        return put_record(T::type, bytes_of(record));
    }

    /// The file.
    std::string bytes() const;

private:
    struct Entry {
        uint8_t type;
        EntryName name;
        EntryDetails details;
        std::vector<ByteBuffer> blocks;
    };

    Entry* find(TypeCode type, std::string_view name);
    Entry& existing(TypeCode type, std::string_view name);
    std::vector<std::pair<profile::DIRECTORY_ENTRY, ByteView>> members(profile::SlotKind kind) const;

    PROFILE_HEADER header_{};
    ByteBuffer areas_;
    std::list<Entry> entries_;
};

}  // namespace tellurin
