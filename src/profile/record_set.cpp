#include "profile/record_set.h"

#include <algorithm>

#include "base/scope_exit.h"

namespace tellurin::profile {
namespace {

constexpr RecordFailure damaged{RecordCode::ReadFailed, to_number(ProfileCode::NotAProfile)};
constexpr RecordFailure missing{RecordCode::Missing};

EntryId block_id(const EntryId& set, size_t block) {
    return {set.type, set.name, static_cast<uint16_t>(block)};
}

bool is_free(ByteView record) {
    return load_padded<RecordHeader>(record).type == RecordHeader::free_slot;
}

}  // namespace

RecordOutcome<size_t> read_base_block(const Session& session, const EntryId& id, ProfileBlock& bytes) {
    TRY(nested(RecordCode::ReadFailed, session.store.read(id, bytes)));
    const size_t length = load_padded<RecordPrefix>(bytes).length;
    if (length > bytes.size()) return damaged;
    return length;
}

RecordOutcome<RecordSet> RecordSet::RRSINIT(const Session& session, const EntryId& id) {
    Store& store = session.store;
    std::vector<ProfileBlock> blocks(TRY(nested(RecordCode::ReadFailed, store.find(id))).instance_count + 1);
    for (size_t block = 0; block < blocks.size(); ++block) {
        TRY(nested(RecordCode::ReadFailed, store.read(block_id(id, block), blocks[block])));
    }
    auto layout = RecordLayout::decode(blocks.front(), store.directory().header.level);
    if (!layout) return damaged;

    RecordSet set(id, std::move(*layout));
    set.blocks_ = std::move(blocks);
    set.revision_ = store.revision(id.type);
    if (!set.index_blocks()) return damaged;
    return set;
}

bool RecordSet::index_blocks() {
    index_.clear();
    free_.clear();
    for (size_t block = 0; block < blocks_.size(); ++block) {
        for (size_t slot = 0; slot < layout_.slots_in(block); ++slot) {
            const ByteView record = record_at({block, slot});
            if (is_free(record)) {
                free_.push_back({block, slot});
            } else if (load_padded<RecordHeader>(record).length == layout_.record_length) {
                index_.emplace(layout_.key_of(record), Position{block, slot});
            } else {
                return false;
            }
        }
    }
    return true;
}

RecordSet::Index::const_iterator RecordSet::locate(std::string_view key) const {
    const auto first = index_.lower_bound(key);
    return first != index_.end() && first->first == key ? first : index_.end();
}

ByteView RecordSet::record_at(Position position) const {
    return ByteView(blocks_[position.block])
        .subspan(layout_.slot_offset(position.block, position.slot), layout_.record_length);
}

RecordOutcome<ByteView> RecordSet::find(std::string_view key) const {
    const auto found = locate(key);
    if (found == index_.end()) return missing;
    return record_at(found->second);
}

std::vector<ByteView> RecordSet::records() const {
    std::vector<ByteView> all;
    for (const auto& [key, position] : index_) all.push_back(record_at(position));
    return all;
}

bool RecordSet::holds_records(const ProfileBlock& bytes, size_t block) const {
    for (size_t slot = 0; slot < layout_.slots_in(block); ++slot) {
        if (!is_free(ByteView(bytes).subspan(layout_.slot_offset(block, slot)))) return true;
    }
    return false;
}

/// Length, type and key are never the caller's to choose: the index and the walk over the slots rely on them.
void RecordSet::fill_slot(ProfileBlock& bytes, Position position, std::string_view key,
                          const RecordWrite& write) const {
    const auto slot =
        ByteSpan(bytes).subspan(layout_.slot_offset(position.block, position.slot), layout_.record_length);
    std::copy_n(static_cast<const uint8_t*>(write.record), slot.size(), slot.begin());
    auto header = load_padded<RecordHeader>(slot);
    header.length = static_cast<uint16_t>(slot.size());
    header.type = id_.type;
    header.written = stamp_now();
    if (!write.keeps_state) header.state = 0;
    store(slot, 0, header);
    std::copy(key.begin(), key.end(), slot.begin() + sizeof header);
}

void RecordSet::free_slot(ProfileBlock& bytes, Position position) const {
    store(bytes, layout_.slot_offset(position.block, position.slot),
          RecordPrefix{static_cast<uint16_t>(layout_.record_length), RecordHeader::free_slot});
}

RecordOutcome<> RecordSet::create(const Session& session, std::string_view key, const RecordWrite& write) {
    if (locate(key) != index_.end()) return RecordFailure{RecordCode::Exists};
    if (free_.empty()) return create_in_new_block(session, key, write);

    const Position position = free_.back();
    ProfileBlock bytes = blocks_[position.block];
    fill_slot(bytes, position, key, write);
    TRY(write_block(session, position.block, bytes, write.marks_change));
    free_.pop_back();
    index_.emplace(key, position);
    return {};
}

RecordOutcome<> RecordSet::create_in_new_block(const Session& session, std::string_view key, const RecordWrite& write) {
    if (layout_.further_block_slots == 0) return RecordFailure{RecordCode::WriteFailed, to_number(ProfileCode::NoRoom)};
    const Position position{blocks_.size(), layout_.further_block_slots - 1};
    ProfileBlock bytes{};
    layout_.clear_slots(bytes, position.block);
    fill_slot(bytes, position, key, write);

    TRY(nested(RecordCode::WriteFailed, session.admit(id_.type, id_.name, Intent::Write)));
    TRY(nested(RecordCode::WriteFailed, session.store.add_instance(id_, {bytes, {}, write.marks_change})));
    blocks_.push_back(bytes);
    for (size_t slot = 0; slot < position.slot; ++slot) free_.push_back({position.block, slot});
    index_.emplace(key, position);
    revision_ = session.store.revision(id_.type);
    return {};
}

RecordOutcome<> RecordSet::replace(const Session& session, std::string_view key, const RecordWrite& write) {
    const auto found = locate(key);
    if (found == index_.end()) return missing;
    ProfileBlock bytes = blocks_[found->second.block];
    fill_slot(bytes, found->second, key, write);
    return write_block(session, found->second.block, bytes, write.marks_change);
}

RecordOutcome<> RecordSet::remove(const Session& session, std::string_view key) {
    const auto found = locate(key);
    if (found == index_.end()) return missing;
    const Position position = found->second;
    ProfileBlock bytes = blocks_[position.block];
    free_slot(bytes, position);

    const size_t blocks_before = blocks_.size();
    TRY(write_or_drop_block(session, position.block, bytes));
    if (blocks_.size() != blocks_before) {
        index_blocks();
    } else {
        index_.erase(found);
        free_.push_back(position);
    }
    return {};
}

RecordOutcome<> RecordSet::remove_unprotected(const Session& session) {
    const ScopeExit reindex([this] { index_blocks(); });
    const auto sweep = [&](size_t block) {
        ProfileBlock bytes = blocks_[block];
        for (size_t slot = 0; slot < layout_.slots_in(block); ++slot) {
            if (!load_padded<RecordHeader>(record_at({block, slot})).is_protected()) free_slot(bytes, {block, slot});
        }
        return write_or_drop_block(session, block, bytes);
    };
    TRY(sweep(0));
    for (size_t block = blocks_.size() - 1; block != 0; --block) TRY(sweep(block));
    return {};
}

RecordOutcome<> RecordSet::write_block(const Session& session, size_t block, const ProfileBlock& bytes,
                                       bool marks_change) {
    TRY(nested(RecordCode::WriteFailed, session.admit(id_.type, id_.name, Intent::Write)));
    TRY(nested(RecordCode::WriteFailed, session.store.replace(block_id(id_, block), {bytes, {}, marks_change})));
    blocks_[block] = bytes;
    revision_ = session.store.revision(id_.type);
    return {};
}

/// A further block goes with its last record, and the later ones move down.
RecordOutcome<> RecordSet::write_or_drop_block(const Session& session, size_t block, const ProfileBlock& bytes) {
    if (block == 0 || holds_records(bytes, block)) return write_block(session, block, bytes, true);
    TRY(nested(RecordCode::DeleteFailed, session.admit(id_.type, id_.name, Intent::Delete)));
    TRY(nested(RecordCode::DeleteFailed, session.store.remove(block_id(id_, block))));
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(block));
    revision_ = session.store.revision(id_.type);
    return {};
}

}  // namespace tellurin::profile
