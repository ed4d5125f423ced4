// The entries of one open profile. Every change goes to the file at once, in such an order that after any single write
// the file holds the entries of before or of after the change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "profile/directory.h"

namespace tellurin::profile {

/// A blank name stands for the first entry, by name, that has the instance.
struct EntryId {
    uint8_t type;
    EntryName name;
    uint16_t instance = 0;
};

struct EntryWrite {
    ByteView data;  ///< a block at most
    std::optional<EntryDescription> description;
    bool marks_change = true;
};

WriteStamp stamp_now();

class Store {
public:
    /// All processes that have the profile open count its changes in `generation`, and use its `layout`.
    Store(uint64_t& generation, std::optional<DirectoryLayout> layout) : generation_(generation), layout_(layout) {}

    /// The handle to work through from now on.
    void use(host::FileHandle file) { file_ = file; }

    Outcome<> reload();
    /// Reloads when another process has written, or a write of ours has failed. Each request begins with this.
    Outcome<> refresh() { return seen_generation_ == generation_ ? Outcome<>() : reload(); }

    const Directory& directory() const { return directory_; }

    /// Differs from its earlier values whenever entries of the type may have changed since.
    uint64_t revision(uint8_t type) const { return revisions_[type]; }

    /// With the instance count as it really is.
    Outcome<DIRECTORY_ENTRY> find(const EntryId& id);
    /// Fills `data` from the entry's area, whatever length was written.
    Outcome<DIRECTORY_ENTRY> read(const EntryId& id, ByteSpan data);

    Outcome<> create(const EntryId& id, const EntryWrite& write);
    /// The new instance's number.
    Outcome<uint16_t> add_instance(const EntryId& base, const EntryWrite& write);
    Outcome<> replace(const EntryId& id, const EntryWrite& write);
    Outcome<> remove(const EntryId& id);

    Outcome<> read_header(ByteSpan header) const { return READ_AT_OFFSET(file_, 0, header); }
    Outcome<> write_header(PROFILE_HEADER header);

    /// Does nothing when nothing was written.
    Outcome<> flush();

private:
    Families::iterator locate(const EntryId& id);

    template <class Change>
    Outcome<> changing(uint8_t type, bool marks_change, Change change);
    Outcome<> repair();
    Outcome<> mark_changed(uint8_t type);

    Outcome<> check_room(SlotKind kind);
    Outcome<Slot> store_new(DIRECTORY_ENTRY entry, ByteView data);
    Outcome<> add_block(SlotKind kind);
    uint32_t next_unit() const { return directory_.header.directory.offset + directory_.header.directory.length; }
    Outcome<> append_unit(const ProfileBlock& bytes);

    Outcome<> release(Slot slot);
    Outcome<> renumber(const Family& family, size_t first_instance);
    Outcome<> write_entry(Slot slot, const DIRECTORY_ENTRY& entry);
    Outcome<> write_block(size_t block);
    Outcome<> WRITE_AT_OFFSET(uint32_t offset, ByteView bytes);

    uint64_t& generation_;
    std::optional<uint64_t> seen_generation_;
    std::optional<DirectoryLayout> layout_;
    host::FileHandle file_{-1};
    Directory directory_;
    std::array<uint64_t, PROFILE_LAST_TYPE + 1> revisions_{};
    bool repaired_ = false;
    bool unflushed_ = false;
};

}  // namespace tellurin::profile
