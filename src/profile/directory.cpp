/*
 * Reads a profile's header and its chain of directory blocks, checks them, and builds the index by
 * type and name. The header comes first, since it places the directory and, unless the caller
 * names a layout, decides how blocks are decoded. The chain is then walked while a unit map
 * records which parts of the area are taken, and indexing starts only after the whole chain has
 * passed. Structural damage ends the read with one shared failure, whereas entries that merely
 * can't be reached are set aside as strays.
 */
#include "profile/directory.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tellurin::profile {
namespace {

constexpr Failure damaged{ProfileCode::NotAProfile};

/// The 512-byte units of the allocated area that have an owner. No two may overlap, which also rules out a looped
/// chain: a block of the chain that overlaps another is told at once, any other overlap once every unit is claimed.
class UnitMap {
public:
    explicit UnitMap(const ProfileArea& area) : area_(area) {}

    // Compares the new block with those claimed before it. Offsets 512 and 1024 lie 512 apart and
    // pass; 512 and 900 lie 388 apart and are refused. The larger minus the smaller keeps the
    // unsigned difference from wrapping.
    bool claim_block(uint64_t offset) {
        const auto overlaps = [offset](uint64_t block) {
            return std::max(block, offset) - std::min(block, offset) < profile_block_size;
        };
        if (std::any_of(blocks_.begin(), blocks_.end(), overlaps)) return false;
        blocks_.push_back(offset);
        return claim(offset);
    }

    // The first test must come before the subtraction, which would wrap for an offset below the
    // area. With an area at 512 of length 2048, the last offset accepted is 2048, whose unit ends
    // exactly at 2560.
    bool claim(uint64_t offset) {
        if (offset < area_.offset || !fits(offset - area_.offset, profile_block_size, area_.length)) return false;
        offsets_.push_back(offset);
        return true;
    }

    // Sorting makes a check of neighbours enough: if each offset is a full unit past the one
    // before, no two further apart in the list can overlap.
    bool overlap() {
        std::sort(offsets_.begin(), offsets_.end());
        const auto too_close = [](uint64_t first, uint64_t next) { return next < first + profile_block_size; };
        return std::adjacent_find(offsets_.begin(), offsets_.end(), too_close) != offsets_.end();
    }

private:
    ProfileArea area_;
    std::vector<uint64_t> blocks_;
    std::vector<uint64_t> offsets_;
};

// The header occupies the first unit, so a file no longer than that has no room for a directory,
// and a directory offset inside it is refused. The area compared with the file's size is the verbs
// area if it has a length, otherwise the directory.
Outcome<PROFILE_HEADER> read_header(host::FileHandle file) {
    const uint64_t size = TRY(at(Place::Read, file.info())).size;
    if (size <= profile_block_size) return damaged;
    PROFILE_HEADER header{};
    TRY(READ_AT_OFFSET(file, 0, writable_bytes_of(header)));

    const ProfileArea& last_area = header.verbs.length != 0 ? header.verbs : header.directory;
    if (header.signature != PROFILE_HEADER::valid_signature || header.directory.offset < profile_block_size ||
        !fits(last_area.offset, last_area.length, size)) {
        return damaged;
    }
    return header;
}

/// The blocks of the allocated area, read some at a time: a chain mostly runs from one block to the next.
class AreaReader {
public:
    AreaReader(host::FileHandle file, const ProfileArea& area) : file_(file), area_(area), units_(area) {}

    UnitMap& units() { return units_; }

    /// The block at an offset that the unit map has given to it, and so one that lies wholly within the area.
    Outcome<ProfileBlock> block(uint32_t offset) {
        // The window starts out empty, so the first call loads it. Loaded at 512 it spans 8192
        // bytes up to 8704: the block at 8192 is still served from it, the one at 8704 causes a
        // new read.
        if (offset < window_offset_ || offset + profile_block_size > window_offset_ + window_.size()) {
            // Widened before the addition, because offset plus length can exceed 32 bits.
            const uint64_t area_end = uint64_t{area_.offset} + area_.length;
            window_.resize(std::min<uint64_t>(window_size, area_end - offset));
            // The window was cut to the end of the area, so a shorter read means that the file
            // ends before its directory does.
            if (TRY(at(Place::Read, file_.read_at(offset, window_))) != window_.size()) return damaged;
            window_offset_ = offset;
        }
        ProfileBlock block{};
        std::copy_n(window_.begin() + (offset - window_offset_), block.size(), block.begin());
        return block;
    }

private:
    static constexpr size_t window_size = 16 * profile_block_size;

    host::FileHandle file_;
    ProfileArea area_;
    UnitMap units_;
    uint64_t window_offset_ = 0;
    ByteBuffer window_;
};

// The claim has to precede the read, as block() relies on an offset inside the area. Deleted
// entries claim their data unit just as those in use do; only empty ones own nothing.
Outcome<DirectoryBlock> read_block(AreaReader& area, DirectoryLayout layout, uint32_t offset) {
    if (!area.units().claim_block(offset)) return damaged;
    const auto block = DirectoryBlock::decode(layout, TRY(area.block(offset)), offset);
    if (!block) return damaged;
    for (size_t i = 0; i < block->size(); ++i) {
        const auto entry = block->entry(i);
        if (entry.state != EntryState::Empty && !area.units().claim(entry.data_offset)) return damaged;
    }
    return *block;
}

// Needs the header and layout in place. A next offset of 0 ends the walk, and claim_block stops a
// chain that returns to an earlier block. Too many blocks count as a lack of memory, too few as
// damage.
Outcome<> read_chain(host::FileHandle file, Directory& directory) {
    AreaReader area(file, directory.header.directory);
    for (uint32_t offset = directory.header.directory.offset; offset != 0; offset = directory.blocks.back().next()) {
        directory.blocks.push_back(TRY(read_block(area, directory.layout, offset)));
        if (directory.blocks.size() > max_directory_blocks) {
            return system_failure(Place::Grow, host::Error::NotEnoughMemory);
        }
    }
    if (directory.blocks.size() < min_directory_blocks || area.units().overlap()) return damaged;
    return {};
}

/// Files the base entries and the free slots; returns the instances by their stored numbers.
std::multimap<uint16_t, Slot> index_bases(Directory& directory) {
    std::multimap<uint16_t, Slot> instances;
    for (size_t block = 0; block < directory.blocks.size(); ++block) {
        FreeSlots& free = directory.free_slots(directory.blocks[block].kind());
        for (size_t index = 0; index < directory.blocks[block].size(); ++index) {
            const Slot slot{block, index};
            const auto entry = directory.entry(slot);
            if (!is_in_use(entry.state)) {
                (entry.state == EntryState::Empty ? free.empty : free.deleted).push_back(slot);
            } else if (entry.instance != 0) {
                instances.emplace(entry.instance, slot);
            } else if (!directory.types[entry.type].emplace(entry.name.view(), Family{slot}).second) {
                directory.strays.push_back(slot);
            }
        }
    }
    return instances;
}

// Runs after all bases are filed, since an instance may be stored ahead of its base. Numbers are
// closed up on the way: stored instances 2, 5 and 5 become members 1, 2 and 3. A family with more
// instances than the layout allows fails the whole read.
Outcome<> index_entries(Directory& directory) {
    for (const auto& [number, slot] : index_bases(directory)) {
        const auto entry = directory.entry(slot);
        Families& families = directory.types[entry.type];
        const auto family = families.find(entry.name.view());
        if (family == families.end()) {
            directory.strays.push_back(slot);
        } else if (family->second.instances.size() < max_instances(directory.layout)) {
            family->second.instances.push_back(slot);
        } else {
            return damaged;
        }
    }
    return {};
}

}  // namespace

Outcome<Directory> READ_PROFILE_DIRECTORY(host::FileHandle file, std::optional<DirectoryLayout> layout) {
    Directory directory;
    directory.header = TRY(read_header(file));
    directory.layout = layout.value_or(layout_of(directory.header.level));
    TRY(read_chain(file, directory));
    TRY(index_entries(directory));
    return directory;
}

Outcome<> READ_AT_OFFSET(host::FileHandle file, uint32_t offset, ByteSpan buffer) {
    if (TRY(at(Place::Read, file.read_at(offset, buffer))) == 0) return Failure{ProfileCode::EndOfFile};
    return {};
}

}  // namespace tellurin::profile
