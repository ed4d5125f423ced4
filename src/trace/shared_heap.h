// The storage of the registry and of the requests that are on their way to the service.
#pragma once

#include <cstdint>
#include <optional>

#include "host/process.h"
#include "host/semaphore.h"

namespace tellurin::trace {

/// Lies in shared memory. Each block names the process that owns it, so that a dead one's can be taken back.
/// Blocks are known by where their contents start, counted from the start of this object.
class SharedHeap {
public:
    static constexpr size_t capacity = 0x10000;

    void initialize();

    /// Zeros, aligned for a 32-bit word, and owned by this process.
    std::optional<size_t> allocate(size_t size);
    /// The block outlives its owner from now on.
    void keep(size_t block);
    void release(size_t block);
    void release_blocks_of_the_dead();

private:
    /// A block is a run of cells, of which the first describes it.
    struct alignas(4) Cell {
        uint16_t count;
        host::ProcessId owner;
    };
    static constexpr host::ProcessId unused = 0;
    static constexpr host::ProcessId everyone = 0xFFFF;
    static constexpr size_t cell_count = capacity / sizeof(Cell);

    size_t next(size_t block) const;
    void join_unused(size_t block);
    void set_owner(size_t block, host::ProcessId owner);

    Cell cells_[cell_count];
    host::SharedMutex mutex_;
};

}  // namespace tellurin::trace
