#include "upgrade/sections/conversion.h"

namespace tellurin::upgrade {

ByteBuffer Conversion::UPGRADE_READ_ENTRY(ProfileHandle profile, TypeCode type, std::string_view name,
                                          size_t least_size) const {
    ByteBuffer data((log.require(profile.read_instance(type, name, 0, {})).instances + size_t{1}) * profile_block_size);
    if (data.size() < least_size) log.refuse_damaged(concat("an entry of type ", type.number));
    log.require(profile.read_entry(type, name, data));
    return data;
}

void Conversion::UPGRADE_WRITE_ENTRY(TypeCode type, std::string_view name, ByteView data,
                                     const EntryDescription& description) const {
    // The entry that is there may have more blocks than the new one, or fewer.
    if (const auto deleted = target.delete_entry(type, name); !deleted.failed_with(ProfileCode::Missing))
        log.require(deleted);
    log.require(target.create_entry(type, name, data, {.description = &description}));
}

std::vector<OldRecord> Conversion::old_records(EntryType type, WithProtected with_protected) const {
    std::vector<OldRecord> records;
    for (const ListRow& set : log.require(source.list_entries(type, WithHidden::Yes))) {
        const RecordSelection selection{.with_protected = with_protected == WithProtected::Yes, .set_name = set.key};
        for (const ListRow& row : log.require(source.list_records(type, selection))) {
            OldRecord& record = records.emplace_back(OldRecord{row, {}});
            log.require(source.read_record(type, row.key, record.bytes, set.key));
        }
    }
    return records;
}

ByteView Conversion::old_area(const std::optional<ProfileArea>& area, size_t length, std::string_view name) const {
    const bool has_place = area && area->kind != AreaKind::Unused && area->offset >= sizeof(PROFILE_HEADER);
    const auto bytes = has_place ? slice(old_file, area->offset, length) : std::nullopt;
    if (!bytes) log.refuse_damaged(name);
    return *bytes;
}

void Conversion::create_or_replace(TypeCode type, const FieldValue& key, ByteView record) const {
    const RecordStatus created = target.create_record(type, key, record);
    log.require(created.failed_with(RecordCode::Exists) ? target.replace_record(type, key, record) : created);
}

}  // namespace tellurin::upgrade
