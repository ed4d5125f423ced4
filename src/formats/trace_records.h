// Trace records as they lie in storage and in binary files, and the answer to a query. See docs/formats/trace.md.
#pragma once

#include <tellurin/tracedmp.h>

#include <cstddef>

#include "base/fields.h"

namespace tellurin {

enum class ChunkType : uint16_t { Trace = 0, Raw = TRACE_RAW_RECORD, Free = 0xFFFF };

struct ChunkHead {
    Le16 length;  ///< with this head
    LittleEndian<ChunkType> type;
};

/// Follows the head of a `Trace` chunk, and is followed by the header and the data.
struct TraceFields {
    TRACE_STAMP stamp;
    Le16 header_length;
    Le16 data_length;
};
static_assert(sizeof(ChunkHead) == 4 && sizeof(TraceFields) == 8);

constexpr TRACE_STAMP no_stamp{0xFF, 0xFF, 0xFF, 0xFF};

enum class TraceListTag : uint16_t { TracePoints = 1, DumpPoints = 2, BriefTracePoints = 3, BriefDumpPoints = 4 };

/// Starts each list of an answer. What follows it up to the count of chains depends on the list.
struct TraceListHead {
    LittleEndian<TraceListTag> tag;
    Le16 size;
    Reserved<2> reserved;
};

/// In the heads of the two lists of trace points.
struct TraceListStatus {
    Le16 ring_size;
    Le16 data_limit;
    Le16 wraps;
    Le16 offset;  ///< this and the next: the end of the ring's used part
    Le16 buffer;
};

struct ListedComponent {
    Le16 length;
    Text<30> description;
    Reserved<2> reserved;
    Text<10> name;
    Le16 point_count;
    Reserved<6> reserved_2;
};
static_assert(sizeof(ListedComponent) == 52 && offsetof(ListedComponent, point_count) == 44);

struct BriefComponent {
    Le16 length;
    Text<10> name;
    Le16 point_count;
    Reserved<6> reserved;
};
static_assert(sizeof(BriefComponent) == 20);

struct ListedPoint {
    Le16 length;
    Text<24> text;
    Reserved<2> reserved;
    Le16 value;
    Le16 index;
    Le16 group_id;
    Le16 active;
    Reserved<4> reserved_2;
};
static_assert(sizeof(ListedPoint) == 40 && offsetof(ListedPoint, active) == 34);

struct BriefPoint {
    Le16 length;
    Le16 index;
    Le16 group_id;
    Le16 active;
    Reserved<2> reserved;
};
static_assert(sizeof(BriefPoint) == 10);

}  // namespace tellurin
