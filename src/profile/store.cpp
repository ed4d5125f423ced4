#include "profile/store.h"

#include <algorithm>

#include "host/clock.h"

namespace tellurin::profile {

WriteStamp stamp_now() {
    const auto now = host::local_time();
    return {static_cast<uint8_t>(now.hour), static_cast<uint8_t>(now.minute), static_cast<uint8_t>(now.day),
            static_cast<uint8_t>(now.month), static_cast<uint16_t>(now.year)};
}

Outcome<> Store::reload() {
    seen_generation_.reset();
    directory_ = TRY(READ_PROFILE_DIRECTORY(file_, layout_));
    layout_ = directory_.layout;
    repaired_ = false;
    for (auto& revision : revisions_) ++revision;
    seen_generation_ = generation_;
    return {};
}

Families::iterator Store::locate(const EntryId& id) {
    Families& families = directory_.types[id.type];
    const auto has_instance = [&](const auto& named) { return id.instance <= named.second.instances.size(); };
    if (id.name.is_blank()) return std::find_if(families.begin(), families.end(), has_instance);
    const auto found = families.find(id.name.view());
    return found != families.end() && has_instance(*found) ? found : families.end();
}

Outcome<DIRECTORY_ENTRY> Store::find(const EntryId& id) {
    const auto found = locate(id);
    if (found == directory_.types[id.type].end()) return Failure{ProfileCode::Missing};
    auto entry = directory_.entry(found->second.member(id.instance));
    if (id.instance == 0) entry.instance_count = static_cast<uint16_t>(found->second.instances.size());
    return entry;
}

Outcome<DIRECTORY_ENTRY> Store::read(const EntryId& id, ByteSpan data) {
    const auto entry = TRY(find(id));
    TRY(READ_AT_OFFSET(file_, entry.data_offset, data));
    return entry;
}

/// Others learn of a change before it begins, since we may not live to tell them afterwards; and we trust our own copy
/// of the directory again only once it has succeeded.
template <class Change>
Outcome<> Store::changing(uint8_t type, bool marks_change, Change change) {
    ++generation_;
    ++revisions_[type];
    TRY(repair());
    if (marks_change) TRY(mark_changed(type));
    TRY(change());
    seen_generation_ = generation_;
    return {};
}

/// Finishes in the file what an interrupted change left undone, lest a new entry adopt another's instances.
Outcome<> Store::repair() {
    if (repaired_) return {};
    for (const Slot stray : std::exchange(directory_.strays, {})) TRY(release(stray));
    for (const Families& families : directory_.types) {
        for (const auto& [name, family] : families) TRY(renumber(family, 1));
    }
    repaired_ = true;
    return {};
}

Outcome<> Store::mark_changed(uint8_t type) {
    PROFILE_HEADER& header = directory_.header;
    if ((header.status() & area_flag::changed) && header.changed_types.contains(type)) return {};
    header.status() |= area_flag::changed;
    header.changed_types.add(type);
    return WRITE_AT_OFFSET(0, bytes_of(header));
}

Outcome<> Store::create(const EntryId& id, const EntryWrite& write) {
    if (find({id.type, id.name})) return Failure{ProfileCode::Exists};
    TRY(check_room(SlotKind::Base));
    return changing(id.type, write.marks_change, [&]() -> Outcome<> {
        const auto description = write.description.value_or(EntryDescription::blank());
        const Slot slot = TRY(store_new({.name = id.name, .type = id.type, .description = description}, write.data));
        directory_.types[id.type].emplace(id.name.view(), Family{slot});
        return {};
    });
}

Outcome<uint16_t> Store::add_instance(const EntryId& base, const EntryWrite& write) {
    const auto found = locate({base.type, base.name});
    if (found == directory_.types[base.type].end()) return Failure{ProfileCode::BaseMissing};
    Family& family = found->second;
    if (family.instances.size() == max_instances(directory_.layout)) return Failure{ProfileCode::NoRoom};
    TRY(check_room(SlotKind::Instance));

    const auto number = static_cast<uint16_t>(family.instances.size() + 1);
    const DIRECTORY_ENTRY entry{EntryName::padded(found->first), base.type, number, number};
    TRY(changing(base.type, write.marks_change, [&]() -> Outcome<> {
        family.instances.push_back(TRY(store_new(entry, write.data)));
        return renumber(family, number);
    }));
    return number;
}

Outcome<> Store::replace(const EntryId& id, const EntryWrite& write) {
    const auto found = locate(id);
    if (found == directory_.types[id.type].end()) return Failure{ProfileCode::Missing};
    return changing(id.type, write.marks_change, [&]() -> Outcome<> {
        const Slot slot = found->second.member(id.instance);
        auto entry = directory_.entry(slot);
        TRY(WRITE_AT_OFFSET(entry.data_offset, write.data));
        entry.data_length = std::max(entry.data_length, static_cast<uint16_t>(write.data.size()));
        entry.written = stamp_now();
        entry.description = write.description.value_or(entry.description);
        return write_entry(slot, entry);
    });
}

Outcome<> Store::remove(const EntryId& id) {
    const auto found = locate(id);
    if (found == directory_.types[id.type].end()) return Failure{ProfileCode::Missing};
    Family& family = found->second;
    return changing(id.type, true, [&]() -> Outcome<> {
        TRY(release(family.member(id.instance)));
        if (id.instance != 0) {
            family.instances.erase(family.instances.begin() + id.instance - 1);
            return renumber(family, id.instance);
        }
        for (const Slot instance : family.instances) TRY(release(instance));
        directory_.types[id.type].erase(found);
        return {};
    });
}

Outcome<> Store::write_header(PROFILE_HEADER header) {
    // The caller's copy may date from before the area last grew.
    header.directory.offset = directory_.header.directory.offset;
    header.directory.length = directory_.header.directory.length;
    if (header.level != directory_.header.level) {
        for (auto& revision : revisions_) ++revision;
    }
    return changing(PROFILE_TYPE_HEADER, false, [&] {
        directory_.header = header;
        return WRITE_AT_OFFSET(0, bytes_of(header));
    });
}

Outcome<> Store::flush() {
    if (!std::exchange(unflushed_, false)) return {};
    return at(Place::Write, file_.flush());
}

Outcome<> Store::check_room(SlotKind kind) {
    const FreeSlots& free = directory_.free_slots(kind);
    if (free.deleted.empty() && free.empty.empty() && directory_.blocks.size() == max_directory_blocks) {
        return system_failure(Place::Grow, host::Error::NotEnoughMemory);
    }
    const ProfileArea& area = directory_.header.directory;
    if (!fits(uint64_t{area.offset.get()} + area.length, 2 * profile_block_size, UINT32_MAX)) {
        return Failure{ProfileCode::NoRoom};
    }
    return {};
}

Outcome<Slot> Store::store_new(DIRECTORY_ENTRY entry, ByteView data) {
    const SlotKind kind = entry.instance == 0 ? SlotKind::Base : SlotKind::Instance;
    FreeSlots& free = directory_.free_slots(kind);
    if (free.deleted.empty() && free.empty.empty()) TRY(add_block(kind));

    const bool has_area = !free.deleted.empty();
    std::vector<Slot>& slots = has_area ? free.deleted : free.empty;
    const Slot slot = slots.back();
    slots.pop_back();

    if (has_area) {
        entry.data_offset = directory_.entry(slot).data_offset;
        TRY(WRITE_AT_OFFSET(entry.data_offset, data));
    } else {
        ProfileBlock area;
        area.fill(' ');
        std::copy(data.begin(), data.end(), area.begin());
        entry.data_offset = next_unit();
        TRY(append_unit(area));
    }
    entry.data_length = static_cast<uint16_t>(data.size());
    entry.written = stamp_now();
    TRY(write_entry(slot, entry));
    return slot;
}

Outcome<> Store::add_block(SlotKind kind) {
    const auto block = DirectoryBlock::make(directory_.layout, kind, next_unit());
    TRY(append_unit(block.bytes()));
    const size_t number = directory_.blocks.size();
    directory_.blocks.back().set_next(block.offset());
    TRY(write_block(number - 1));

    directory_.blocks.push_back(block);
    for (size_t i = 0; i < block.size(); ++i) directory_.free_slots(kind).empty.push_back({number, i});
    return {};
}

/// The unit exists before the header claims it; a header that claims too much would make the file invalid.
Outcome<> Store::append_unit(const ProfileBlock& bytes) {
    TRY(WRITE_AT_OFFSET(next_unit(), bytes));
    PROFILE_HEADER& header = directory_.header;
    header.directory.length += profile_block_size;
    if (header.link_lines.offset != 0 && next_unit() > header.link_lines.offset) {
        header.status() |= area_flag::overgrown;
        header.link_lines.flags |= area_flag::changed;
    }
    return WRITE_AT_OFFSET(0, bytes_of(header));
}

Outcome<> Store::release(Slot slot) {
    auto entry = directory_.entry(slot);
    entry.state = EntryState::Deleted;
    directory_.free_slots(directory_.blocks[slot.block].kind()).deleted.push_back(slot);
    return write_entry(slot, entry);
}

/// Stores the numbers from `first_instance` on, and the count. One at a time and upwards, so that at no moment two
/// instances share a number and the stored numbers always give their order.
Outcome<> Store::renumber(const Family& family, size_t first_instance) {
    for (size_t number = first_instance; number <= family.instances.size(); ++number) {
        auto entry = directory_.entry(family.member(number));
        if (std::exchange(entry.instance, number) != number) TRY(write_entry(family.member(number), entry));
    }
    auto base = directory_.entry(family.base);
    if (std::exchange(base.instance_count, family.instances.size()) == family.instances.size()) return {};
    return write_entry(family.base, base);
}

Outcome<> Store::write_entry(Slot slot, const DIRECTORY_ENTRY& entry) {
    directory_.blocks[slot.block].set_entry(slot.index, entry);
    return write_block(slot.block);
}

Outcome<> Store::write_block(size_t block) {
    return WRITE_AT_OFFSET(directory_.blocks[block].offset(), directory_.blocks[block].bytes());
}

Outcome<> Store::WRITE_AT_OFFSET(uint32_t offset, ByteView bytes) {
    unflushed_ = true;
    const auto written = file_.write_at(offset, bytes);
    if (written.failed_with(host::Error::DiskFull))
        return Failure{ProfileCode::NoRoom, 0, written.error(), Place::Write};
    return at(Place::Write, written);
}

}  // namespace tellurin::profile
