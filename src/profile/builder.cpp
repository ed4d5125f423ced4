#include "profile/builder.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"
#include "profile/record_layout.h"

namespace tellurin {
namespace {

using profile::DIRECTORY_ENTRY;
using profile::DirectoryBlock;
using profile::RecordLayout;
using profile::SlotKind;

constexpr WriteStamp no_stamp{0xFF, 0xFF, 0xFF, 0xFF, 0xFFFF};

void require(bool condition, TypeCode type, std::string_view otherwise) {
    if (!condition) throw std::logic_error(concat("type ", type.number, ": ", otherwise));
}

/// Lays out the allocated area: the directory blocks, then the data of the entries.
class AllocatedArea {
public:
    AllocatedArea(profile::DirectoryLayout layout, size_t offset) : layout_(layout), offset_(offset) {}

    void add_blocks(SlotKind kind, size_t for_entries) {
        for (size_t slots = 0; slots < for_entries; slots += blocks_.back().size()) add_block(kind);
    }

    void fill_up() {
        while (blocks_.size() < min_directory_blocks)
            add_block(blocks_.size() % 2 ? SlotKind::Instance : SlotKind::Base);
        if (blocks_.size() > max_directory_blocks) throw std::logic_error("more entries than a profile can hold");
    }

    void place(SlotKind kind, const std::vector<std::pair<DIRECTORY_ENTRY, ByteView>>& members) {
        auto next = members.begin();
        for (DirectoryBlock& block : blocks_) {
            for (size_t i = 0; block.kind() == kind && i < block.size() && next != members.end(); ++i, ++next) {
                DIRECTORY_ENTRY entry = next->first;
                entry.data_offset = end();
                block.set_entry(i, entry);
                append(data_, text_bytes(padded_to(text_of(next->second), profile_block_size)));
            }
        }
    }

    ByteBuffer bytes() const {
        ByteBuffer all;
        for (const DirectoryBlock& block : blocks_) append(all, block.bytes());
        append(all, data_);
        return all;
    }

private:
    uint32_t end() const { return static_cast<uint32_t>(offset_ + blocks_.size() * profile_block_size + data_.size()); }

    void add_block(SlotKind kind) {
        if (!blocks_.empty()) blocks_.back().set_next(end());
        blocks_.push_back(DirectoryBlock::make(layout_, kind, end()));
    }

    profile::DirectoryLayout layout_;
    size_t offset_;
    std::vector<DirectoryBlock> blocks_;
    ByteBuffer data_;
};

RecordLayout layout_of_set(TypeCode type, ByteView base_block, PROFILE_LEVEL level) {
    const auto layout = RecordLayout::decode(load_padded<ProfileBlock>(base_block), level);
    require(layout.has_value(), type, "the records do not fit the set's blocks");
    return *layout;
}

ByteBuffer empty_block(const RecordLayout& layout, size_t block, ByteView start) {
    auto bytes = load_padded<ProfileBlock>(start);
    layout.clear_slots(bytes, block);
    return {bytes.begin(), bytes.end()};
}

/// The slot that holds the key, else the first free one; empty when there is neither.
ByteSpan slot_for(std::vector<ByteBuffer>& blocks, const RecordLayout& layout, std::string_view key) {
    ByteSpan free;
    for (size_t block = 0; block < blocks.size(); ++block) {
        for (size_t i = 0; i < layout.slots_in(block); ++i) {
            const auto slot = ByteSpan(blocks[block]).subspan(layout.slot_offset(block, i), layout.record_length);
            const bool is_free = load_padded<RecordPrefix>(slot).type == RecordHeader::free_slot;
            if (!is_free && layout.key_of(slot) == key) return slot;
            if (is_free && free.empty()) free = slot;
        }
    }
    return free;
}

void fill_record(ByteSpan place, TypeCode type, ByteView record) {
    std::copy(record.begin(), record.end(), place.begin());
    store(place, 0, RecordPrefix{static_cast<uint16_t>(record.size()), type.number});
}

}  // namespace

ProfileBuilder::ProfileBuilder(PROFILE_LEVEL level) {
    header_.level = level;
    header_.signature = PROFILE_HEADER::valid_signature;
    header_.directory.kind = AreaKind::Directory;
    header_.link_lines.kind = AreaKind::LinkLines;
    header_.verbs.kind = AreaKind::Verbs;
    header_.comment = EntryDescription::blank();
}

ProfileArea ProfileBuilder::add_area(AreaKind kind, ByteView contents) {
    const ProfileArea area{.kind = kind,
                           .offset = static_cast<uint32_t>(sizeof header_ + areas_.size()),
                           .length = static_cast<uint32_t>(contents.size())};
    append(areas_, contents);
    return area;
}

ProfileBuilder::Entry* ProfileBuilder::find(TypeCode type, std::string_view name) {
    for (Entry& entry : entries_) {
        if (entry.type == type.number && entry.name == EntryName::padded(name)) return &entry;
    }
    return nullptr;
}

ProfileBuilder::Entry& ProfileBuilder::existing(TypeCode type, std::string_view name) {
    Entry* const entry = find(type, name);
    require(entry != nullptr, type, "no such entry or record set");
    return *entry;
}

ProfileBuilder& ProfileBuilder::put_entry(TypeCode type, std::string_view name, ByteView data,
                                          const EntryDetails& details) {
    require(type.number >= PROFILE_FIRST_TYPE && type.number <= PROFILE_LAST_TYPE, type, "no such type");
    require(name.size() <= EntryName::size(), type, "the name is too long");
    Entry* const old = find(type, name);
    (old ? *old : entries_.emplace_back()) = {type.number, EntryName::padded(name), details};
    do {
        const ByteView block = data.first(std::min(data.size(), profile_block_size));
        add_instance(type, name, block);
        data = data.subspan(block.size());
    } while (!data.empty());
    return *this;
}

ProfileBuilder& ProfileBuilder::add_instance(TypeCode type, std::string_view name, ByteView data) {
    require(data.size() <= profile_block_size, type, "an instance holds one block at most");
    existing(type, name).blocks.emplace_back(data.begin(), data.end());
    return *this;
}

ProfileBuilder& ProfileBuilder::add_record_set(TypeCode type, const RecordSetShape& shape) {
    ByteBuffer start = shape.base_record;
    if (start.empty()) start.resize(sizeof(RecordHeader));
    store(start, 0, RecordPrefix{static_cast<uint16_t>(start.size()), type.number});

    const size_t descriptor_length = sizeof(RECORD_DESCRIPTOR) + shape.fields.size() * sizeof(FIELD_DESCRIPTOR);
    const size_t first_slot = start.size() + descriptor_length;
    require(shape.record_length != 0 && first_slot < profile_block_size, type, "the set has no room for records");
    append(start, bytes_of(RECORD_DESCRIPTOR{
                      .length = static_cast<uint16_t>(descriptor_length),
                      .base_block_slots = static_cast<uint8_t>((profile_block_size - first_slot) / shape.record_length),
                      .further_block_slots = static_cast<uint8_t>(profile_block_size / shape.record_length),
                      .key_length = static_cast<uint8_t>(shape.key_length),
                      .flags = shape.described ? RECORD_DESCRIPTOR::described : uint8_t{0},
                      .field_count = static_cast<uint8_t>(shape.fields.size())}));
    for (const FIELD_DESCRIPTOR& field : shape.fields) append(start, bytes_of(field));
    append(start, bytes_of(Le16(static_cast<uint16_t>(shape.record_length))));
    return put_entry(type, {}, empty_block(layout_of_set(type, start, header_.level), 0, start));
}

ProfileBuilder& ProfileBuilder::put_record(TypeCode type, ByteView record) {
    auto& blocks = existing(type, {}).blocks;
    const RecordLayout layout = layout_of_set(type, blocks.front(), header_.level);
    require(record.size() == layout.record_length, type, "the record does not have its set's length");
    if (slot_for(blocks, layout, layout.key_of(record)).empty())
        blocks.push_back(empty_block(layout, blocks.size(), {}));
    fill_record(slot_for(blocks, layout, layout.key_of(record)), type, record);
    return *this;
}

ProfileBuilder& ProfileBuilder::put_base_record(TypeCode type, ByteView record) {
    ByteBuffer& block = existing(type, {}).blocks.front();
    require(record.size() == load_padded<RecordPrefix>(block).length, type, "the base record has another length");
    fill_record(block, type, record);
    return *this;
}

ProfileBuilder& ProfileBuilder::name_record_set(TypeCode type, std::string_view name) {
    existing(type, {}).name.assign(name);
    return *this;
}

std::vector<std::pair<DIRECTORY_ENTRY, ByteView>> ProfileBuilder::members(SlotKind kind) const {
    std::vector<std::pair<DIRECTORY_ENTRY, ByteView>> found;
    for (const Entry& entry : entries_) {
        const size_t instances = entry.blocks.size() - 1;
        require(instances <= max_instances(profile::layout_of(header_.level)), entry.type, "too many instances");
        const auto [first, last] =
            kind == SlotKind::Base ? std::pair<size_t, size_t>(0, 0) : std::pair(size_t{1}, instances);
        for (size_t i = first; i <= last; ++i) {
            found.emplace_back(DIRECTORY_ENTRY{.name = entry.name,
                                               .type = entry.type,
                                               .instance = static_cast<uint16_t>(i),
                                               .instance_count = static_cast<uint16_t>(i == 0 ? instances : i),
                                               .state = entry.details.hidden ? EntryState::Hidden : EntryState::InUse,
                                               .data_length = static_cast<uint16_t>(entry.blocks[i].size()),
                                               .written = no_stamp,
                                               .description = EntryDescription::padded(entry.details.description)},
                               entry.blocks[i]);
        }
    }
    return found;
}

std::string ProfileBuilder::bytes() const {
    ByteBuffer file(sizeof header_);
    append(file, areas_);
    file.resize((file.size() + profile_block_size - 1) / profile_block_size * profile_block_size);

    const auto bases = members(SlotKind::Base);
    const auto instances = members(SlotKind::Instance);
    AllocatedArea area(profile::layout_of(header_.level), file.size());
    area.add_blocks(SlotKind::Base, bases.size());
    area.add_blocks(SlotKind::Instance, instances.size());
    area.fill_up();
    area.place(SlotKind::Base, bases);
    area.place(SlotKind::Instance, instances);

    PROFILE_HEADER header = header_;
    header.directory.offset = static_cast<uint32_t>(file.size());
    append(file, area.bytes());
    header.directory.length = static_cast<uint32_t>(file.size() - header.directory.offset);
    store(file, 0, header);
    return std::string(text_of(file));
}

}  // namespace tellurin
