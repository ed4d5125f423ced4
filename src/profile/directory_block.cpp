/*
 * Translates between the stored bytes of a directory block and layout-neutral entries.
 * DirectoryBlock keeps the bytes and a layout, and its methods pass through with_codec to the
 * Codec for that layout. Nothing decoded is cached: kind, size and entry positions are worked out
 * from the stored head on each call, so the head must be valid before entries are touched.
 * decode() checks this for blocks from a file, and empty_block() writes the head first for new
 * ones.
 */
#include "profile/directory_block.h"

namespace tellurin::profile {
namespace {

/// The size and offsets of a block in one layout.
template <class L>
struct Codec {
    using Head = typename L::Block;
    using Entry = typename L::Entry;

    // Gives a copy, so a changed head has to be stored back, as set_next() does.
    static Head head(const ProfileBlock& bytes) { return load_padded<Head>(bytes); }

    static constexpr uint8_t entry_length(SlotKind kind) {
        return kind == SlotKind::Base ? L::base_length : sizeof(Entry);
    }
    // The division rounds down; bytes left over behind the last slot belong to no entry.
    static constexpr uint8_t capacity(SlotKind kind) {
        return (profile_block_size - sizeof(Head)) / entry_length(kind);
    }

    // Any length other than that of a base reads as an instance block. has_sound_head() then
    // compares the length with the one this kind must have, so a stray value doesn't pass.
    static SlotKind kind(const ProfileBlock& bytes) {
        return head(bytes).entry_length == L::base_length ? SlotKind::Base : SlotKind::Instance;
    }
    static size_t entry_offset(const ProfileBlock& bytes, size_t index) {
        return sizeof(Head) + index * head(bytes).entry_length;
    }

    // The head must be stored before the slots are cleared, because clear_entry() takes their
    // length and position from it. The entry count is the full capacity: free slots are counted
    // too, and marked by their state.
    static ProfileBlock empty_block(SlotKind kind, uint32_t offset) {
        ProfileBlock bytes;
        bytes.fill(directory_filler);
        Head start{.signature = Head::valid_signature,
                   .own_offset = offset,
                   .entry_count = capacity(kind),
                   .entry_length = entry_length(kind)};
        start.reserved.fill(kind == SlotKind::Base ? ' ' : directory_filler);
        store(bytes, 0, start);
        for (size_t i = 0; i < capacity(kind); ++i) clear_entry(bytes, i);
        return bytes;
    }

    // The name and write stamp stay as found, which in a new block is filler. The padding loop
    // covers the part of a base slot behind the entry and does nothing for instances, whose length
    // is that of the entry alone. set_entry() must come last, as it puts the blank description
    // over the start of that padding.
    static void clear_entry(ProfileBlock& bytes, size_t index) {
        const size_t offset = entry_offset(bytes, index);
        auto stored = *load<Entry>(bytes, offset);
        if constexpr (std::is_same_v<L, LongLayout>) stored.reserved1 = stored.reserved2 = 0;
        stored.links = {};
        stored.entry_length = head(bytes).entry_length;
        store(bytes, offset, stored);
        for (size_t i = sizeof stored; i < stored.entry_length; ++i) bytes[offset + i] = L::base_padding;
        set_entry(bytes, index, {.name = stored.name, .state = EntryState::Empty, .written = stored.written});
    }

    // The stored offset must be the one the block was reached by, so a block copied or linked to
    // the wrong place is refused. The limit on the count keeps entry() within the block for
    // indexes below size().
    static bool has_sound_head(const ProfileBlock& bytes, uint32_t offset) {
        const Head start = head(bytes);
        return start.signature == Head::valid_signature && start.own_offset == offset &&
               start.entry_length == entry_length(kind(bytes)) && start.entry_count <= capacity(kind(bytes));
    }

    static DIRECTORY_ENTRY entry(const ProfileBlock& bytes, size_t index) {
        const size_t offset = entry_offset(bytes, index);
        const auto stored = load<Entry>(bytes, offset).value();
        DIRECTORY_ENTRY entry{stored.name,  stored.type,        stored.instance,    stored.instance_count,
                              stored.state, stored.data_offset, stored.data_length, stored.written};
        // A base slot holds its description right behind the entry. Instances have none and keep
        // the blank default.
        if (kind(bytes) == SlotKind::Base) entry.description = *load<EntryDescription>(bytes, offset + sizeof stored);
        return entry;
    }

    static void set_entry(ProfileBlock& bytes, size_t index, const DIRECTORY_ENTRY& entry) {
        const size_t offset = entry_offset(bytes, index);
        // Loads the slot first, so that what DIRECTORY_ENTRY doesn't carry, such as the links and
        // the slot's length, survives the store.
        auto stored = load<Entry>(bytes, offset).value();
        stored.name = entry.name;
        stored.type = entry.type;
        stored.instance = entry.instance;
        stored.instance_count = entry.instance_count;
        stored.state = entry.state;
        stored.data_offset = entry.data_offset;
        stored.data_length = entry.data_length;
        stored.written = entry.written;
        store(bytes, offset, stored);
        if (kind(bytes) == SlotKind::Base) store(bytes, offset + sizeof stored, entry.description);
    }
};

// The codec is an empty object passed for its type alone. The action is compiled for both layouts
// and must return compatible types from each.
template <class Action>
auto with_codec(DirectoryLayout layout, Action action) {
    return layout == DirectoryLayout::Short ? action(Codec<ShortLayout>()) : action(Codec<LongLayout>());
}

// Slots not in use pass whatever they hold, since the fields of a deleted or empty one may be
// leftovers. In use, instance number 0 must sit in a base block and other numbers in an instance
// block.
bool is_sound(const DIRECTORY_ENTRY& entry, SlotKind kind) {
    if (!is_in_use(entry.state)) return true;
    return entry.type >= PROFILE_FIRST_TYPE && entry.type <= PROFILE_LAST_TYPE &&
           (entry.instance == 0) == (kind == SlotKind::Base);
}

}  // namespace

DirectoryBlock DirectoryBlock::make(DirectoryLayout layout, SlotKind kind, uint32_t offset) {
    return {layout, with_codec(layout, [&](auto codec) { return codec.empty_block(kind, offset); })};
}

// The head is checked before the loop because size() and entry() trust its count and length. One
// unsound entry rejects the whole block.
std::optional<DirectoryBlock> DirectoryBlock::decode(DirectoryLayout layout, const ProfileBlock& bytes,
                                                     uint32_t offset) {
    if (!with_codec(layout, [&](auto codec) { return codec.has_sound_head(bytes, offset); })) return std::nullopt;
    const DirectoryBlock block(layout, bytes);
    for (size_t i = 0; i < block.size(); ++i) {
        if (!is_sound(block.entry(i), block.kind())) return std::nullopt;
    }
    return block;
}

uint32_t DirectoryBlock::offset() const {
    return with_codec(layout_, [&](auto codec) { return codec.head(bytes_).own_offset.get(); });
}

SlotKind DirectoryBlock::kind() const {
    return with_codec(layout_, [&](auto codec) { return codec.kind(bytes_); });
}

uint32_t DirectoryBlock::next() const {
    return with_codec(layout_, [&](auto codec) { return codec.head(bytes_).next.get(); });
}

void DirectoryBlock::set_next(uint32_t offset) {
    with_codec(layout_, [&](auto codec) {
        auto head = codec.head(bytes_);
        head.next = offset;
        store(bytes_, 0, head);
    });
}

size_t DirectoryBlock::size() const {
    return with_codec(layout_, [&](auto codec) { return codec.head(bytes_).entry_count; });
}

DIRECTORY_ENTRY DirectoryBlock::entry(size_t index) const {
    return with_codec(layout_, [&](auto codec) { return codec.entry(bytes_, index); });
}

void DirectoryBlock::set_entry(size_t index, const DIRECTORY_ENTRY& entry) {
    with_codec(layout_, [&](auto codec) { codec.set_entry(bytes_, index, entry); });
}

}  // namespace tellurin::profile
