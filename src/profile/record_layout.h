// Where the records of a set lie in its blocks, as its base block describes it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "formats/record_set.h"

namespace tellurin::profile {

struct RecordLayout {
    /// Nothing when the descriptor, a slot or a field would not fit where it has to.
    static std::optional<RecordLayout> decode(const ProfileBlock& base_block, PROFILE_LEVEL level);

    /// Block 0 is the base block.
    size_t slots_in(size_t block) const { return block == 0 ? base_block_slots : further_block_slots; }
    size_t slot_offset(size_t block, size_t slot) const { return (block == 0 ? first_slot : 0) + slot * record_length; }

    /// Makes every slot of the block a free one.
    void clear_slots(ProfileBlock& bytes, size_t block) const;

    std::string_view key_of(ByteView record) const { return text_of(record.subspan(sizeof(RecordHeader), key_length)); }
    EntryDescription description_of(ByteView record) const;

    size_t first_slot = 0;
    size_t record_length = 0;
    size_t base_block_slots = 0;
    size_t further_block_slots = 0;
    size_t key_length = 0;
    bool described = false;
    bool filtered = false;  ///< whether lists heed a filter
    std::vector<FIELD_DESCRIPTOR> fields;
};

}  // namespace tellurin::profile
