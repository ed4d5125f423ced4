#include "trace/shared_heap.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace tellurin::trace {

void SharedHeap::initialize() {
    mutex_.initialize();
    cells_[0] = {cell_count, unused};
}

std::optional<size_t> SharedHeap::allocate(size_t size) {
    const size_t needed = 1 + (size + sizeof(Cell) - 1) / sizeof(Cell);
    const host::ProcessId owner = host::process_id();
    const std::lock_guard lock(mutex_);
    for (size_t block = 0; block < cell_count; block = next(block)) {
        if (cells_[block].owner != unused) continue;
        join_unused(block);
        const size_t count = next(block) - block;
        if (count < needed) continue;

        std::fill_n(cells_ + block + 1, needed - 1, Cell{});
        if (count > needed) cells_[block + needed] = {static_cast<uint16_t>(count - needed), unused};
        // The rest must be a block of its own before this one shrinks, in case we are killed in between.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        cells_[block] = {static_cast<uint16_t>(needed), owner};
        return (block + 1) * sizeof(Cell);
    }
    return std::nullopt;
}

void SharedHeap::keep(size_t block) {
    set_owner(block, everyone);
}

void SharedHeap::release(size_t block) {
    set_owner(block, unused);
}

void SharedHeap::release_blocks_of_the_dead() {
    const std::lock_guard lock(mutex_);
    for (size_t block = 0; block < cell_count; block = next(block)) {
        auto& owner = cells_[block].owner;
        if (owner != unused && owner != everyone && !host::is_alive(owner)) owner = unused;
    }
}

size_t SharedHeap::next(size_t block) const {
    return std::clamp<size_t>(block + cells_[block].count, block + 1, cell_count);
}

void SharedHeap::join_unused(size_t block) {
    while (next(block) < cell_count && cells_[next(block)].owner == unused) {
        cells_[block].count = static_cast<uint16_t>(next(next(block)) - block);
    }
}

void SharedHeap::set_owner(size_t block, host::ProcessId owner) {
    const std::lock_guard lock(mutex_);
    const size_t head = block / sizeof(Cell) - 1;
    if (head < cell_count) cells_[head].owner = owner;
}

}  // namespace tellurin::trace
