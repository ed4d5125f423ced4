// One block of a profile's directory. Beyond this file nothing depends on which of the two layouts a profile has.
#pragma once

#include <optional>

#include "formats/profile_directory.h"

namespace tellurin::profile {

enum class DirectoryLayout { Long, Short };
enum class SlotKind { Base, Instance };

constexpr DirectoryLayout layout_of(PROFILE_LEVEL level) {
    return has_short_layout(level) ? DirectoryLayout::Short : DirectoryLayout::Long;
}

constexpr size_t max_instances(DirectoryLayout layout) {
    return layout == DirectoryLayout::Short ? ShortLayout::max_instances : LongLayout::max_instances;
}

struct DIRECTORY_ENTRY {
    EntryName name{};
    uint8_t type = 0;
    uint16_t instance = 0;
    uint16_t instance_count = 0;
    EntryState state = EntryState::InUse;
    uint32_t data_offset = 0;
    uint16_t data_length = 0;
    WriteStamp written{};
    EntryDescription description = EntryDescription::blank();  ///< base entries only
};

class DirectoryBlock {
public:
    /// A block of empty slots that ends the chain.
    static DirectoryBlock make(DirectoryLayout layout, SlotKind kind, uint32_t offset);

    /// Nothing unless the bytes are a block that belongs at `offset` and whose entries are sound in themselves.
    static std::optional<DirectoryBlock> decode(DirectoryLayout layout, const ProfileBlock& bytes, uint32_t offset);

    const ProfileBlock& bytes() const { return bytes_; }
    uint32_t offset() const;
    SlotKind kind() const;

    uint32_t next() const;
    void set_next(uint32_t offset);

    size_t size() const;
    DIRECTORY_ENTRY entry(size_t index) const;
    void set_entry(size_t index, const DIRECTORY_ENTRY& entry);

private:
    DirectoryBlock(DirectoryLayout layout, const ProfileBlock& bytes) : layout_(layout), bytes_(bytes) {}

    DirectoryLayout layout_;
    ProfileBlock bytes_;
};

}  // namespace tellurin::profile
