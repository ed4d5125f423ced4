#include "profile/record_layout.h"

namespace tellurin::profile {
namespace {

/// The widest row of a list, a key with its description behind it, must have a size that fits a byte.
constexpr size_t max_key_length = UINT8_MAX - listed_description_gap - EntryDescription::size();
static_assert(max_key_length == 191);

bool slots_fit(const RecordLayout& layout, bool must_hold_description) {
    const size_t least_length =
        sizeof(RecordHeader) + layout.key_length + (must_hold_description ? EntryDescription::size() : 0);
    return layout.key_length >= 1 && layout.key_length <= max_key_length && layout.record_length >= least_length &&
           layout.base_block_slots >= 1 && layout.slot_offset(0, layout.base_block_slots) <= profile_block_size &&
           layout.slot_offset(1, layout.further_block_slots) <= profile_block_size;
}

}  // namespace

std::optional<RecordLayout> RecordLayout::decode(const ProfileBlock& base_block, PROFILE_LEVEL level) {
    const size_t start = load_padded<RecordPrefix>(base_block).length;
    const auto descriptor = load<RECORD_DESCRIPTOR>(base_block, start);
    if (start < sizeof(Le16) || !descriptor || descriptor->length < sizeof(RECORD_DESCRIPTOR)) return std::nullopt;
    const auto first_slot = load<RecordPrefix>(base_block, start + descriptor->length);
    if (!first_slot) return std::nullopt;

    const bool filtered = level >= first_level_with_filters;
    const bool flagged_described = (descriptor->flags & RECORD_DESCRIPTOR::described) != 0;
    RecordLayout layout{.first_slot = start + descriptor->length,
                        .record_length = first_slot->length,
                        .base_block_slots = descriptor->base_block_slots,
                        .further_block_slots = descriptor->further_block_slots,
                        .key_length = descriptor->key_length,
                        .described = flagged_described || !filtered,
                        .filtered = filtered};
    if (!slots_fit(layout, flagged_described)) return std::nullopt;

    const ByteView descriptor_bytes = ByteView(base_block).subspan(start, descriptor->length);
    for (size_t i = 0; filtered && i < descriptor->field_count; ++i) {
        const auto field =
            load<FIELD_DESCRIPTOR>(descriptor_bytes, sizeof(RECORD_DESCRIPTOR) + i * sizeof(FIELD_DESCRIPTOR));
        if (!field || !fits(field->offset, field->length, layout.record_length)) return std::nullopt;
        layout.fields.push_back(*field);
    }
    return layout;
}

void RecordLayout::clear_slots(ProfileBlock& bytes, size_t block) const {
    const RecordHeader header{.length = static_cast<uint16_t>(record_length),
                              .type = RecordHeader::free_slot,
                              .flags = RecordHeader::user_defined};
    for (size_t slot = 0; slot < slots_in(block); ++slot) store(bytes, slot_offset(block, slot), header);
}

EntryDescription RecordLayout::description_of(ByteView record) const {
    return EntryDescription::padded(described ? text_of(record.subspan(sizeof(RecordHeader) + key_length)) : "");
}

}  // namespace tellurin::profile
