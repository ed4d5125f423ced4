// The components and their groups of points. Clients add to the registry; only the service changes states and removes.
#pragma once

#include <vector>

#include "trace/area.h"

namespace tellurin::trace {

/// A group's id holds its component's index in the high byte and its own index in the low byte.
constexpr uint16_t group_id_of(uint16_t component_index, uint16_t group_index) {
    return static_cast<uint16_t>(component_index << 8 | group_index);
}
constexpr uint16_t group_index_of(uint16_t group_id) {
    return group_id & 0xFF;
}

/// A point's name in an item list, and the index of the component that such an item belongs to.
constexpr uint32_t item_of(const TRACE_POINT& point) {
    return uint32_t{point.group_id} << 16 | point.index;
}
constexpr uint32_t component_of(uint32_t item) {
    return item >> 24;
}

/// Holds the registry's semaphore while it lives. What it hands out is not to be touched afterwards.
class Registry {
public:
    static Result<Registry> open(Area& area);

    /// In the order of their indexes.
    std::vector<TRACE_COMPONENT*> components() const;
    std::vector<TRACE_GROUP*> groups(const TRACE_COMPONENT& component) const;
    /// From this component to the end of its chain.
    std::vector<TRACE_COMPONENT*> chain_from(TRACE_COMPONENT& first) const;

    const ComponentTexts& texts(const TRACE_COMPONENT& component) const;
    std::span<TRACE_POINT> trace_points(const TRACE_GROUP& group) const;
    std::span<TRACE_POINT> dump_points(const TRACE_GROUP& group) const;

    /// Null when there is none.
    TRACE_COMPONENT* find_component(std::string_view name) const;
    TRACE_GROUP* find_group(const TRACE_COMPONENT& component, const TRACE_GROUP_DESCRIPTOR& descriptor) const;

    /// These change nothing in the registry when they fail. A group's points are numbered in the caller's arrays too.
    Result<TRACE_COMPONENT*> add_component(const TRACE_COMPONENT_DESCRIPTOR& descriptor);
    Result<TRACE_GROUP*> add_group(TRACE_COMPONENT& component, const TRACE_GROUP_DESCRIPTOR& descriptor);
    /// Trace points that were active stay so.
    Result<> replace_points(TRACE_GROUP& group, const TRACE_GROUP_DESCRIPTOR& descriptor);

    void remove_component(TRACE_COMPONENT& component);
    void remove_group(TRACE_COMPONENT& component, TRACE_GROUP& group);

private:
    Registry(Area& area, host::NamedLock lock) : area_(area), lock_(std::move(lock)) {}

    std::span<AreaOffset> group_table(const TRACE_COMPONENT& component) const;
    void join_chain(TRACE_COMPONENT& component);
    void leave_chain(TRACE_COMPONENT& component);
    void recount_components();
    void recount_groups(TRACE_COMPONENT& component);

    Area& area_;
    host::NamedLock lock_;
};

/// Writes the index and the group id into each of the caller's points.
void number_points(const TRACE_GROUP_DESCRIPTOR& descriptor, uint16_t group_id);

}  // namespace tellurin::trace
