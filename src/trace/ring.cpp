#include "trace/ring.h"

#include <algorithm>
#include <atomic>

namespace tellurin::trace {
namespace {

/// One store that the compiler may not move past another: their order is what keeps the ring sound.
template <Layout T>
void store_in_order(ByteSpan bytes, size_t offset, const T& value) {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    store(bytes, offset, value);
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void put_head(ByteSpan buffer, size_t offset, size_t length, ChunkType type) {
    store_in_order(buffer, offset, ChunkHead{static_cast<uint16_t>(length), type});
}

void move_cursor(Ring ring, size_t buffer, size_t offset) {
    const RingPlace place{static_cast<uint16_t>(offset), static_cast<uint16_t>(buffer)};
    store_in_order(writable_bytes_of(ring.cursor.place), 0, place);
}

/// A length of 0, like any that cannot be right, means free space up to the end.
ChunkHead head_at(ByteView buffer, size_t offset) {
    const size_t rest = buffer.size() - offset;
    const auto head = load<ChunkHead>(buffer, offset);
    if (head && head->length >= sizeof(ChunkHead) && head->length <= rest) return *head;
    return {static_cast<uint16_t>(rest), ChunkType::Free};
}

size_t current_buffer(Ring ring) {
    return ring.cursor.place.buffer % ring.buffer_count();
}

void start_next_buffer(Ring ring) {
    const size_t offset = ring.cursor.place.offset;
    put_head(ring.buffer(current_buffer(ring)), offset, buffer_size - offset, ChunkType::Free);
    const size_t next = (current_buffer(ring) + 1) % ring.buffer_count();
    // The count stops at its highest value: 0 would say that nothing lies behind the cursor.
    if (next == 0 && ring.cursor.wraps != UINT16_MAX) ring.cursor.wraps += 1;
    move_cursor(ring, next, 0);
}

/// Makes one free chunk at `offset` of as many chunks as `needed` takes, and gives its length.
size_t free_oldest(ByteSpan buffer, size_t offset, size_t needed) {
    size_t length = 0;
    while (length < needed) length += head_at(buffer, offset + length).length;
    put_head(buffer, offset, length, ChunkType::Free);
    return length;
}

void encode_body(const Record& record, ByteSpan body) {
    if (record.type == ChunkType::Trace) {
        store(body, 0,
              TraceFields{record.stamp, static_cast<uint16_t>(record.header.size()),
                          static_cast<uint16_t>(record.data.size())});
        std::copy(record.header.begin(), record.header.end(), body.begin() + sizeof(TraceFields));
    }
    std::copy(record.data.begin(), record.data.end(), body.last(record.data.size()).begin());
}

std::optional<Record> decode(ChunkType type, ByteView body) {
    if (type == ChunkType::Raw) return Record{.type = type, .data = body};
    const auto fields = load<TraceFields>(body);
    if (type != ChunkType::Trace || !fields) return std::nullopt;
    // In locate mode callers write here themselves, so the lengths may claim more than there is.
    const ByteView parts = body.subspan(sizeof(TraceFields));
    const ByteView header = parts.first(std::min<size_t>(fields->header_length, parts.size()));
    const ByteView rest = parts.subspan(header.size());
    return Record{type, fields->stamp, header, rest.first(std::min<size_t>(fields->data_length, rest.size()))};
}

void collect(ByteView buffer, size_t offset, std::vector<Record>& records) {
    while (offset < buffer.size()) {
        const ChunkHead head = head_at(buffer, offset);
        if (head.type != ChunkType::Free) {
            const ByteView body = buffer.subspan(offset, head.length).subspan(sizeof head);
            if (const auto record = decode(head.type, body)) records.push_back(*record);
        }
        offset += head.length;
    }
}

}  // namespace

size_t Record::length() const {
    return sizeof(ChunkHead) + (type == ChunkType::Trace ? sizeof(TraceFields) + header.size() : 0) + data.size();
}

void encode(const Record& record, ByteSpan chunk) {
    encode_body(record, chunk.subspan(sizeof(ChunkHead)));
    put_head(chunk, 0, chunk.size(), record.type);
}

void RESET_TRACE_BUFFERS(Ring ring) {
    ring.cursor = {};
    for (size_t index = 0; index < ring.buffer_count(); ++index) {
        put_head(ring.buffer(index), 0, buffer_size, ChunkType::Free);
    }
}

ByteSpan store_record(Ring ring, const Record& record) {
    const size_t length = record.length();
    const size_t needed = length + sizeof(ChunkHead);
    if (buffer_size - ring.cursor.place.offset < needed) start_next_buffer(ring);

    const ByteSpan buffer = ring.buffer(current_buffer(ring));
    const size_t offset = ring.cursor.place.offset;
    const size_t room = free_oldest(buffer, offset, needed);
    put_head(buffer, offset + length, room - length, ChunkType::Free);
    const ByteSpan chunk = buffer.subspan(offset, length);
    encode(record, chunk);
    move_cursor(ring, current_buffer(ring), offset + length);
    return chunk.subspan(sizeof(ChunkHead));
}

std::vector<Record> stored_records(Ring ring) {
    std::vector<Record> records;
    if (ring.buffer_count() == 0) return records;
    const size_t current = current_buffer(ring);
    const size_t offset = ring.cursor.place.offset;
    if (ring.cursor.wraps != 0) {
        // The chunk at the cursor is free, unless a writer was killed before it could move the cursor.
        collect(ring.buffer(current), offset + head_at(ring.buffer(current), offset).length, records);
        for (size_t index = current + 1; index < ring.buffer_count(); ++index) collect(ring.buffer(index), 0, records);
    }
    for (size_t index = 0; index < current; ++index) collect(ring.buffer(index), 0, records);
    collect(ring.buffer(current).first(offset), 0, records);
    return records;
}

}  // namespace tellurin::trace
