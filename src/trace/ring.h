// The in-storage trace buffers: a ring that keeps the newest records. These are functions over plain bytes, which take
// no lock and make no system call. Whatever the bytes hold, they stay within them and come to an end.
#pragma once

#include <vector>

#include "formats/trace_area.h"
#include "formats/trace_records.h"

namespace tellurin::trace {

/// From one buffer to the next, and how much of that is used.
constexpr size_t buffer_stride = 0x10000;
constexpr size_t buffer_size = 0xFFFF;

/// A record leaves room for the head of the free chunk behind it.
constexpr size_t longest_stored_record = buffer_size - sizeof(ChunkHead);

struct Record {
    ChunkType type = ChunkType::Trace;
    TRACE_STAMP stamp = no_stamp;  ///< a raw record has neither a stamp nor a header
    ByteView header;
    ByteView data;

    /// In storage and in a binary file.
    size_t length() const;
};

/// Lays the record's `length()` bytes out.
void encode(const Record& record, ByteSpan chunk);

struct Ring {
    ByteSpan buffers;
    RingCursor& cursor;

    size_t buffer_count() const { return buffers.size() / buffer_stride; }
    ByteSpan buffer(size_t index) const { return buffers.subspan(index * buffer_stride, buffer_size); }
    bool is_unused() const { return cursor.place.offset == 0 && cursor.place.buffer == 0 && cursor.wraps == 0; }
};

void RESET_TRACE_BUFFERS(Ring ring);

/// Stores a record of at most `longest_stored_record` bytes over the oldest ones, and gives what follows its chunk
/// head. A writer that is killed in here leaves a sound ring, with all of its record or none.
ByteSpan store_record(Ring ring, const Record& record);

/// Oldest first. They point into the ring.
std::vector<Record> stored_records(Ring ring);

}  // namespace tellurin::trace
