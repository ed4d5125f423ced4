// The records of one set, held in memory with an index by key. Each change is one write of one block.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "profile/record_layout.h"
#include "profile/session.h"

namespace tellurin::profile {

struct RecordWrite {
    const void* record;  ///< of the set's record length
    bool keeps_state;
    bool marks_change;
};

class RecordSet {
public:
    /// Reads the set's blocks and indexes them.
    static RecordOutcome<RecordSet> RRSINIT(const Session& session, const EntryId& id);

    /// False once anything but this object may have changed the set, and after a write of its own has failed.
    bool is_current(const Session& session, const EntryId& id) const {
        return id.name == id_.name && revision_ == session.store.revision(id_.type);
    }

    const RecordLayout& layout() const { return layout_; }

    /// Keys have the set's key length.
    RecordOutcome<ByteView> find(std::string_view key) const;
    /// In the order of their keys' bytes.
    std::vector<ByteView> records() const;

    RecordOutcome<> create(const Session& session, std::string_view key, const RecordWrite& write);
    RecordOutcome<> replace(const Session& session, std::string_view key, const RecordWrite& write);
    RecordOutcome<> remove(const Session& session, std::string_view key);
    RecordOutcome<> remove_unprotected(const Session& session);

private:
    struct Position {
        size_t block;
        size_t slot;
    };
    /// Of two records with one key, which only a damaged file has, the first in the file comes first.
    using Index = std::multimap<std::string, Position, std::less<>>;

    RecordSet(const EntryId& id, RecordLayout layout) : id_(id), layout_(std::move(layout)) {}

    bool index_blocks();
    Index::const_iterator locate(std::string_view key) const;
    ByteView record_at(Position position) const;
    bool holds_records(const ProfileBlock& bytes, size_t block) const;
    void fill_slot(ProfileBlock& bytes, Position position, std::string_view key, const RecordWrite& write) const;
    void free_slot(ProfileBlock& bytes, Position position) const;

    RecordOutcome<> create_in_new_block(const Session& session, std::string_view key, const RecordWrite& write);
    RecordOutcome<> write_block(const Session& session, size_t block, const ProfileBlock& bytes, bool marks_change);
    RecordOutcome<> write_or_drop_block(const Session& session, size_t block, const ProfileBlock& bytes);

    EntryId id_;
    RecordLayout layout_;
    uint64_t revision_ = 0;
    std::vector<ProfileBlock> blocks_;
    Index index_;
    std::vector<Position> free_;  ///< the last is taken first
};

/// Reads a set's base block, or an entry that is laid out like one, and returns the length of its base record.
RecordOutcome<size_t> read_base_block(const Session& session, const EntryId& id, ProfileBlock& bytes);

}  // namespace tellurin::profile
