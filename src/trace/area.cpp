/*
 * Lays out the shared trace segment and gives access to it: SharedArea comes first, with globals,
 * tables and heap, then the trace buffers. Places inside it are kept as offsets from its start, or
 * as block numbers for buffers, so they hold wherever a process maps it. Offset 0 stands for no
 * block. SHARED_SUBALLOC returns a SharedBlock that frees its piece on destruction unless keep was
 * called.
 */
#include "trace/area.h"

#include <algorithm>
#include <stdexcept>

#include "messages/ovkbind.h"

namespace tellurin::trace {
namespace {

constexpr std::string_view segment_name = R"(\SHAREMEM\OVKRAS\GLOBALS)";
// Rounds up to a whole stride. If the stride were 4096 and SharedArea took 10000 bytes, (10000 +
// 4095) / 4096 = 3, so blocks 0 to 2 would hold it.
constexpr size_t first_buffer_block = (sizeof(SharedArea) + buffer_stride - 1) / buffer_stride;
constexpr size_t segment_size = (first_buffer_block + TRACE_MAX_BUFFERS) * buffer_stride;
constexpr size_t heap_offset = offsetof(SharedArea, heap);

/// Traced data is ASCII or EBCDIC. Where a byte would show in both, the few EBCDIC signs named here win.
constexpr DisplayTable BYTE_DISPLAY_TABLE = [] {
    constexpr struct {
        uint8_t first;
        std::string_view characters;
    } ebcdic[] = {
        {0x40, " "},        {0x60, "-"},         {0x7E, "=\""},       {0x81, "abcdefghi"}, {0x91, "jklmnopqr"},
        {0xA2, "stuvwxyz"}, {0xC1, "ABCDEFGHI"}, {0xD1, "JKLMNOPQR"}, {0xE2, "STUVWXYZ"},  {0xF0, "0123456789"},
    };
    DisplayTable table{};
    table.fill('.');
    for (uint8_t byte = ' '; byte <= '}'; ++byte) table[byte] = byte;
    // Has to follow the ASCII loop to win: 0x40 is first set to the at sign and then becomes a
    // blank.
    for (const auto& run : ebcdic) std::copy(run.characters.begin(), run.characters.end(), table.begin() + run.first);
    return table;
}();

void initialize(ByteSpan bytes) {
    auto& shared = *reinterpret_cast<SharedArea*>(bytes.data());
    shared.display_table = BYTE_DISPLAY_TABLE;
    shared.buffer_mutex.initialize();
    shared.heap.initialize();

    RAS_GLOBALS& globals = shared.globals;
    globals.data_limit = TRACE_MAX_DATA_LIMIT;
    globals.component_capacity = component_capacity;
    globals.component_table = offsetof(SharedArea, components);
    globals.display_table = offsetof(SharedArea, display_table);
    for (size_t i = 0; i < TRACE_MAX_BUFFERS; ++i) {
        globals.buffer_blocks[i] = static_cast<uint16_t>(first_buffer_block + i);
    }
}

}  // namespace

SharedBlock::~SharedBlock() {
    area_.SHARED_SUBFREE(offset_);
}

uint32_t SharedBlock::keep() {
    // The heap counts from its own start, hence the subtraction. Zeroing offset_ afterwards leaves
    // the destructor nothing to free, so the block is now the caller's.
    if (offset_ != 0) area_.shared().heap.keep(offset_ - heap_offset);
    return std::exchange(offset_, 0);
}

Result<Area> Area::attach() {
    return Area(TRY(checked(host::SharedSegment::open_or_create(segment_name, segment_size, initialize),
                            "reach the trace service's storage", segment_name)));
}

Ring Area::ring() const {
    // The count lies in shared memory; without the bound, a larger value would take the span past
    // the segment.
    const size_t count = std::min<size_t>(globals().buffer_count, TRACE_MAX_BUFFERS);
    return {segment_.bytes().subspan(first_buffer_block * buffer_stride, count * buffer_stride), globals().cursor};
}

void Area::set_buffer_count(uint16_t count) const {
    // ring() measures its span by buffer_count, so the count must be set before the reset.
    globals().reported_size = globals().buffer_count = count;
    RESET_TRACE_BUFFERS(ring());
}

uint32_t Area::offset_of(const void* object) const {
    return static_cast<uint32_t>(static_cast<const uint8_t*>(object) - segment_.bytes().data());
}

Result<SharedBlock> Area::SHARED_SUBALLOC(size_t size) {
    if (size == 0) return SharedBlock(*this, 0);
    if (const auto block = shared().heap.allocate(size)) {
        return SharedBlock(*this, static_cast<uint32_t>(heap_offset + *block));
    }
    const Failure full = system_failure(host::Error::NotEnoughMemory);
    probe::trace_failure(message_id(Ovk::TraceServiceFailed), "find room in its storage", full.secondary);
    return full;
}

void Area::SHARED_SUBFREE(uint32_t offset) {
    if (offset != 0) shared().heap.release(offset - heap_offset);
}

uint8_t* Area::bytes_at(uint32_t offset, size_t length) const {
    // The limit is SharedArea, not the segment, so the trace buffers cannot be reached this way.
    if (!fits(offset, length, sizeof(SharedArea))) throw std::out_of_range("an offset leads out of the trace area");
    return segment_.bytes().data() + offset;
}

Result<host::NamedLock> hold_registry(host::Duration timeout) {
    return checked(host::hold_lock(registry_semaphore, host::long_wait(timeout)), "take the semaphore",
                   registry_semaphore);
}

}  // namespace tellurin::trace
