#include <algorithm>

#include "trace/registry.h"
#include "trace/requests.h"

namespace tellurin::trace {
namespace {

constexpr uint32_t largest_buffer = 0x10000;

struct ListKind {
    TraceListTag tag;
    bool of_dump_points;
    bool brief;
};

/// By TRACE_LIST.
constexpr ListKind list_kinds[TRACE_LIST_COUNT] = {
    {TraceListTag::TracePoints, false, false},
    {TraceListTag::BriefTracePoints, false, true},
    {TraceListTag::DumpPoints, true, false},
    {TraceListTag::BriefDumpPoints, true, true},
};

std::vector<TRACE_POINT> points_of_chain(const Registry& registry, TRACE_COMPONENT& head, const ListKind& kind) {
    std::vector<TRACE_POINT> listed;
    for (const TRACE_COMPONENT* component : registry.chain_from(head)) {
        for (const TRACE_GROUP* group : registry.groups(*component)) {
            if (kind.of_dump_points && (component->state != TRACE_KIND_ON || group->state != TRACE_KIND_ON)) continue;
            const auto points = kind.of_dump_points ? registry.dump_points(*group) : registry.trace_points(*group);
            listed.insert(listed.end(), points.begin(), points.end());
        }
    }
    return listed;
}

/// Every record starts with its length.
template <class Entry>
void add(ByteBuffer& list, Entry entry) {
    entry.length = sizeof entry;
    append(list, bytes_of(entry));
}

void add_brief_chain(ByteBuffer& list, const ComponentTexts& texts, const std::vector<TRACE_POINT>& points) {
    add(list, BriefComponent{.name = texts.name, .point_count = static_cast<uint16_t>(points.size())});
    for (const TRACE_POINT& point : points) {
        add(list, BriefPoint{.index = point.index, .group_id = point.group_id, .active = point.active});
    }
}

void add_chain(ByteBuffer& list, const ComponentTexts& texts, const std::vector<TRACE_POINT>& points) {
    add(list,
        ListedComponent{
            .description = texts.description, .name = texts.name, .point_count = static_cast<uint16_t>(points.size())});
    for (const TRACE_POINT& point : points) {
        ListedPoint entry{
            .value = point.value, .index = point.index, .group_id = point.group_id, .active = point.active};
        entry.text.assign({point.text, sizeof point.text});
        add(list, entry);
    }
}

TraceListStatus status_of(const RAS_GLOBALS& globals) {
    const RingPlace end = globals.cursor.wraps == 0 ? globals.cursor.place : RingPlace{0, globals.reported_size};
    return {globals.reported_size, globals.data_limit, globals.cursor.wraps, end.offset, end.buffer};
}

ByteBuffer make_list(const Registry& registry, const RAS_GLOBALS& globals, const ListKind& kind) {
    ByteBuffer list(sizeof(TraceListHead));
    if (!kind.of_dump_points) {
        append(list, bytes_of(status_of(globals)));
    } else if (!kind.brief) {
        append(list, Reserved<4>{});
    }
    append(list, bytes_of(globals.chain_count));

    for (TRACE_COMPONENT* component : registry.components()) {
        if (component->previous != 0) continue;
        const auto add_records = kind.brief ? add_brief_chain : add_chain;
        add_records(list, registry.texts(*component), points_of_chain(registry, *component, kind));
    }
    store(list, 0, TraceListHead{kind.tag, static_cast<uint16_t>(list.size())});
    return list;
}

}  // namespace

Result<> QUERY_TRACE_REGISTRY(Area& area, TRACE_QUERY_REQUEST& request) {
    if (request.buffer_length > largest_buffer) return bad_field(TRACE_TOO_MUCH_STORAGE);
    if (is_missing(request.buffer)) return bad_field(TRACE_BAD_AREA);

    const auto registry = TRY(Registry::open(area));
    ByteBuffer answer;
    size_t starts[TRACE_LIST_COUNT];
    for (size_t list = 0; list < TRACE_LIST_COUNT; ++list) {
        starts[list] = answer.size();
        if (request.wanted[list]) append(answer, make_list(registry, area.globals(), list_kinds[list]));
    }
    if (answer.empty()) return {};

    answer.push_back(0);
    request.bytes_needed = static_cast<uint32_t>(answer.size());
    request.bytes_used = 0;
    const uint32_t room = request.buffer_length == 0 ? largest_buffer : request.buffer_length;
    if (answer.size() > room) return wrong_state(TRACE_BUFFER_TOO_SMALL);

    auto* buffer = static_cast<uint8_t*>(request.buffer);
    std::copy(answer.begin(), answer.end(), buffer);
    request.bytes_used = request.bytes_needed;
    for (size_t list = 0; list < TRACE_LIST_COUNT; ++list) {
        if (request.wanted[list]) request.lists[list] = buffer + starts[list];
    }
    return {};
}

}  // namespace tellurin::trace
