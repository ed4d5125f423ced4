#include "trace/registry.h"

#include <algorithm>

#include "base/text.h"
#include "messages/ovkbind.h"

namespace tellurin::trace {
namespace {

// Both kinds of table are counted from 1.

template <class T>
std::vector<T*> entries_of(const Area& area, std::span<const AreaOffset> table) {
    std::vector<T*> entries;
    for (const uint32_t offset : table.subspan(1)) {
        if (offset != 0) entries.push_back(&area.at<T>(offset));
    }
    return entries;
}

Result<uint16_t> first_free_index(std::span<const AreaOffset> table) {
    const auto free = std::find(table.begin() + 1, table.end(), 0u);
    if (free != table.end()) return static_cast<uint16_t>(free - table.begin());
    probe::trace_failure(message_id(Ovk::TraceServiceFailed), "add to a full table of its registry", TRACE_TABLE_FULL);
    return wrong_state(TRACE_TABLE_FULL);
}

std::span<TRACE_POINT> given_trace_points(const TRACE_GROUP_DESCRIPTOR& descriptor) {
    return {descriptor.trace_points, descriptor.trace_point_count};
}

std::span<TRACE_POINT> given_dump_points(const TRACE_GROUP_DESCRIPTOR& descriptor) {
    return {descriptor.dump_points, descriptor.dump_point_count};
}

std::string_view name_of(const TRACE_GROUP_DESCRIPTOR& descriptor) {
    return {descriptor.name, sizeof descriptor.name};
}

}  // namespace

void number_points(const TRACE_GROUP_DESCRIPTOR& descriptor, uint16_t group_id) {
    for (const auto points : {given_trace_points(descriptor), given_dump_points(descriptor)}) {
        uint16_t index = 0;
        for (TRACE_POINT& point : points) {
            point.index = index++;
            point.group_id = group_id;
        }
    }
}

Result<Registry> Registry::open(Area& area) {
    return Registry(area, TRY(hold_registry()));
}

std::vector<TRACE_COMPONENT*> Registry::components() const {
    return entries_of<TRACE_COMPONENT>(area_, area_.shared().components);
}

std::vector<TRACE_GROUP*> Registry::groups(const TRACE_COMPONENT& component) const {
    return entries_of<TRACE_GROUP>(area_, group_table(component));
}

std::vector<TRACE_COMPONENT*> Registry::chain_from(TRACE_COMPONENT& first) const {
    std::vector<TRACE_COMPONENT*> chain{&first};
    while (chain.back()->next != 0 && chain.size() < component_capacity) {
        chain.push_back(&area_.at<TRACE_COMPONENT>(chain.back()->next));
    }
    return chain;
}

const ComponentTexts& Registry::texts(const TRACE_COMPONENT& component) const {
    return area_.at<ComponentTexts>(component.texts);
}

std::span<TRACE_POINT> Registry::trace_points(const TRACE_GROUP& group) const {
    return area_.array_at<TRACE_POINT>(group.trace_points, group.trace_point_count);
}

std::span<TRACE_POINT> Registry::dump_points(const TRACE_GROUP& group) const {
    return area_.array_at<TRACE_POINT>(group.dump_points, group.dump_point_count);
}

TRACE_COMPONENT* Registry::find_component(std::string_view name) const {
    for (TRACE_COMPONENT* component : components()) {
        const auto& stored = texts(*component).name;
        if (equals_ignoring_case(stored.until_nul(), name.substr(0, stored.size()))) return component;
    }
    return nullptr;
}

TRACE_GROUP* Registry::find_group(const TRACE_COMPONENT& component, const TRACE_GROUP_DESCRIPTOR& descriptor) const {
    for (TRACE_GROUP* group : groups(component)) {
        if (group->name.view() == name_of(descriptor)) return group;
    }
    return nullptr;
}

Result<TRACE_COMPONENT*> Registry::add_component(const TRACE_COMPONENT_DESCRIPTOR& descriptor) {
    const uint16_t index = TRY(first_free_index(area_.shared().components));
    auto entry = TRY(area_.SHARED_SUBALLOC(sizeof(TRACE_COMPONENT)));
    auto table = TRY(area_.SHARED_SUBALLOC((group_capacity + 1) * sizeof(AreaOffset)));
    auto text_block = TRY(area_.SHARED_SUBALLOC(sizeof(ComponentTexts)));

    auto& texts = area_.at<ComponentTexts>(text_block.offset());
    texts.name.assign_nul_padded(c_text(descriptor.name));
    texts.description.assign_nul_padded(c_text(descriptor.description));
    texts.module_name.assign_nul_padded(c_text(descriptor.module_name));
    texts.entry_name.assign_nul_padded(c_text(descriptor.entry_name));

    auto& component = area_.at<TRACE_COMPONENT>(entry.offset());
    component = {
        .texts = text_block.keep(),
        .description = area_.offset_of(&texts.description),
        .user_data = {descriptor.user_data[0], descriptor.user_data[1]},
        .version = descriptor.version,
        .module_name = area_.offset_of(&texts.module_name),
        .entry_name = area_.offset_of(&texts.entry_name),
        .index = index,
        .group_capacity = group_capacity,
        .group_table = table.keep(),
    };
    area_.shared().components[index] = entry.keep();
    join_chain(component);
    recount_components();
    return &component;
}

Result<TRACE_GROUP*> Registry::add_group(TRACE_COMPONENT& component, const TRACE_GROUP_DESCRIPTOR& descriptor) {
    const uint16_t index = TRY(first_free_index(group_table(component)));
    auto entry = TRY(area_.SHARED_SUBALLOC(sizeof(TRACE_GROUP)));
    auto& group = area_.at<TRACE_GROUP>(entry.offset());
    group.name.assign(name_of(descriptor));
    group.id = group_id_of(component.index, index);
    TRY(replace_points(group, descriptor));
    group_table(component)[index] = entry.keep();
    recount_groups(component);
    return &group;
}

Result<> Registry::replace_points(TRACE_GROUP& group, const TRACE_GROUP_DESCRIPTOR& descriptor) {
    number_points(descriptor, group.id);
    const auto given = given_trace_points(descriptor);
    for (const TRACE_POINT& stored : trace_points(group)) {
        if (stored.active == 1 && stored.index < given.size()) given[stored.index].active = 1;
    }
    auto new_trace_points = TRY(area_.copy_of(given));
    auto new_dump_points = TRY(area_.copy_of(given_dump_points(descriptor)));

    const TRACE_GROUP old = group;
    // Should we be killed in between, no count is left with another array than its own.
    group.trace_point_count = group.dump_point_count = 0;
    group.trace_points = new_trace_points.keep();
    group.dump_points = new_dump_points.keep();
    group.trace_point_count = descriptor.trace_point_count;
    group.dump_point_count = descriptor.dump_point_count;
    area_.SHARED_SUBFREE(old.trace_points);
    area_.SHARED_SUBFREE(old.dump_points);
    return {};
}

void Registry::remove_component(TRACE_COMPONENT& component) {
    for (TRACE_GROUP* group : groups(component)) remove_group(component, *group);
    leave_chain(component);
    area_.shared().components[component.index % (component_capacity + 1)] = 0;
    recount_components();
    area_.SHARED_SUBFREE(component.group_table);
    area_.SHARED_SUBFREE(component.texts);
    area_.SHARED_SUBFREE(area_.offset_of(&component));
}

void Registry::remove_group(TRACE_COMPONENT& component, TRACE_GROUP& group) {
    group_table(component)[group_index_of(group.id)] = 0;
    recount_groups(component);
    area_.SHARED_SUBFREE(group.trace_points);
    area_.SHARED_SUBFREE(group.dump_points);
    area_.SHARED_SUBFREE(area_.offset_of(&group));
}

std::span<AreaOffset> Registry::group_table(const TRACE_COMPONENT& component) const {
    return area_.array_at<AreaOffset>(component.group_table, group_capacity + 1);
}

/// All components form one chain, in the order in which they came.
void Registry::join_chain(TRACE_COMPONENT& component) {
    for (TRACE_COMPONENT* other : components()) {
        if (other == &component) continue;
        TRACE_COMPONENT& last = *chain_from(*other).back();
        last.next = area_.offset_of(&component);
        component.previous = area_.offset_of(&last);
        return;
    }
}

void Registry::leave_chain(TRACE_COMPONENT& component) {
    if (component.previous != 0) area_.at<TRACE_COMPONENT>(component.previous).next = component.next;
    if (component.next != 0) area_.at<TRACE_COMPONENT>(component.next).previous = component.previous;
}

void Registry::recount_components() {
    const auto all = components();
    const auto heads_chain = [](const TRACE_COMPONENT* component) { return component->previous == 0; };
    RAS_GLOBALS& globals = area_.globals();
    globals.component_count = static_cast<uint16_t>(all.size());
    globals.highest_component = all.empty() ? Le16(0) : all.back()->index;
    globals.chain_count = static_cast<uint16_t>(std::count_if(all.begin(), all.end(), heads_chain));
}

void Registry::recount_groups(TRACE_COMPONENT& component) {
    const auto all = groups(component);
    component.group_count = static_cast<uint16_t>(all.size());
    component.highest_group = all.empty() ? uint16_t{0} : group_index_of(all.back()->id);
}

}  // namespace tellurin::trace
