// What the trace service and its clients share in memory. See docs/formats/trace.md.
#pragma once

#include <tellurin/tracedmp.h>

#include <cstddef>

#include "base/fields.h"

namespace tellurin {

/// Counted from the start of RAS_GLOBALS; 0 stands for nothing.
using AreaOffset = Le32;

enum class TraceServiceState : uint16_t { NotStarted = 0, Starting = 1, Ready = 2 };

/// One value, so that a writer that is killed has either moved on or not.
struct RingPlace {
    Le16 offset;
    Le16 buffer;
};

/// Where the next in-storage record goes.
struct RingCursor {
    RingPlace place;
    Le16 wraps;
};

struct RAS_GLOBALS {
    LittleEndian<TraceServiceState> state;
    Le16 reported_size;  ///< of the ring, in buffers, as a query tells it
    Le16 buffer_count;
    char time_separator;
    char decimal_separator;
    Le16 buffer_blocks[TRACE_MAX_BUFFERS];  ///< each buffer's offset, in units of 64 KB
    RingCursor cursor;
    Le16 data_limit;
    uint8_t dump_busy;
    uint8_t write_out_busy;
    Reserved<2> reserved;
    AreaOffset dump_file_name;
    Le16 dump_format;
    Le16 dump_file_full;
    Le32 dump_position;
    Reserved<12> reserved_2;
    Le32 windows[5];
    Reserved<2> reserved_3;
    Le16 component_capacity;
    Le16 highest_component;
    Le16 component_count;
    Le16 chain_count;
    Reserved<4> reserved_4;
    AreaOffset component_table;
    Reserved<6> reserved_5;
    Le16 tracing;
    Reserved<20> reserved_6;
    AreaOffset display_table;
    Reserved<8> reserved_7;
};
static_assert(sizeof(RAS_GLOBALS) == 154 && offsetof(RAS_GLOBALS, cursor) == 40 &&
              offsetof(RAS_GLOBALS, dump_position) == 60 && offsetof(RAS_GLOBALS, windows) == 76 &&
              offsetof(RAS_GLOBALS, component_table) == 110 && offsetof(RAS_GLOBALS, tracing) == 120 &&
              offsetof(RAS_GLOBALS, display_table) == 142);

/// Each is padded with NULs.
struct ComponentTexts {
    Text<10> name;
    Text<30> description;
    Text<8> module_name;
    Reserved<4> reserved;
    Text<18> entry_name;
};
static_assert(sizeof(ComponentTexts) == 70);

struct TRACE_COMPONENT {
    AreaOffset texts;  ///< the `ComponentTexts`, which start with the name
    AreaOffset description;
    Bytes<2> user_data;
    Le16 version;
    AreaOffset module_name;
    AreaOffset entry_name;
    Reserved<4> reserved;
    Le16 index;
    Le16 state;
    Le16 group_capacity;
    Le16 highest_group;
    Le16 group_count;
    AreaOffset previous;
    AreaOffset next;
    AreaOffset group_table;
    Reserved<6> reserved_2;
};
static_assert(sizeof(TRACE_COMPONENT) == 52);

struct TRACE_GROUP {
    Text<16> name;
    Le16 trace_point_count;
    Le16 dump_point_count;
    AreaOffset trace_points;
    AreaOffset dump_points;
    Le16 state;
    Le16 id;
};
static_assert(sizeof(TRACE_GROUP) == 32 && sizeof(TRACE_POINT) == 36);

// The requests as the service gets them.

struct PostedHead {
    Le16 code;
    Reserved<2> reserved;
    LeSigned32 secondary;
};

struct PostedControl {
    PostedHead head;
    uint8_t action;
    uint8_t all_points;
    Le16 item_count;
    AreaOffset items;
    Le16 data_limit;
    Le16 buffer_count;
    Reserved<18> reserved;
};
static_assert(sizeof(PostedControl) == 38);

struct PostedDump {
    PostedHead head;
    uint8_t file_mode;
    uint8_t format;
    Le16 item_count;
    AreaOffset items;
    AreaOffset file_name;
    Reserved<12> reserved;
};
static_assert(sizeof(PostedDump) == 32);

/// For a component, or with `group` for one of its groups.
struct PostedChange {
    PostedHead head;
    Le16 kind;
    Reserved<2> reserved;
    AreaOffset component;
    AreaOffset group;
};
static_assert(sizeof(PostedChange) == 20);

}  // namespace tellurin
