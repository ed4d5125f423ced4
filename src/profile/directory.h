// A profile's header and directory as read from its file, checked and indexed.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "host/file.h"
#include "profile/directory_block.h"
#include "profile/failure.h"

namespace tellurin::profile {

struct Slot {
    size_t block;
    size_t index;
};

/// A base entry with its instances. An instance's number is its place here, whatever its slot says: a writer that was
/// killed may have left gaps and a wrong count in the file.
struct Family {
    Slot base;
    std::vector<Slot> instances;

    Slot member(size_t instance) const { return instance == 0 ? base : instances[instance - 1]; }
};

/// By name.
using Families = std::map<std::string, Family, std::less<>>;

/// Slots of one kind that a new entry can take, the last first.
struct FreeSlots {
    std::vector<Slot> deleted;
    std::vector<Slot> empty;
};

struct Directory {
    DIRECTORY_ENTRY entry(Slot slot) const { return blocks[slot.block].entry(slot.index); }
    FreeSlots& free_slots(SlotKind kind) { return kind == SlotKind::Base ? free_bases : free_instances; }

    PROFILE_HEADER header{};
    DirectoryLayout layout{};
    std::vector<DirectoryBlock> blocks;  ///< in the order of their chain, byte for byte as stored
    std::array<Families, PROFILE_LAST_TYPE + 1> types;
    FreeSlots free_bases;
    FreeSlots free_instances;
    std::vector<Slot> strays;  ///< in use but out of reach: instances without a base, a second base of one name
};

/// Without a layout, the header's level decides it.
Outcome<Directory> READ_PROFILE_DIRECTORY(host::FileHandle file, std::optional<DirectoryLayout> layout);

/// Fewer bytes than asked for are no failure, unless there are none.
Outcome<> READ_AT_OFFSET(host::FileHandle file, uint32_t offset, ByteSpan buffer);

}  // namespace tellurin::profile
