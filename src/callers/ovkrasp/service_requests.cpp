#include "callers/ovkrasp/service_requests.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include "base/scope_exit.h"
#include "host/module.h"
#include "trace/registry.h"

namespace tellurin::trace {
namespace {

Result<> switch_points(Area& area, const PostedControl& request) {
    const auto sorted_items = area.array_at<uint32_t>(request.items, request.item_count);
    const auto registry = TRY(Registry::open(area));
    for (const TRACE_COMPONENT* component : registry.components()) {
        for (const TRACE_GROUP* group : registry.groups(*component)) {
            for (TRACE_POINT& point : registry.trace_points(*group)) {
                if (request.all_points ||
                    std::binary_search(sorted_items.begin(), sorted_items.end(), item_of(point))) {
                    point.active = request.action == TRACE_ON;
                }
            }
        }
    }
    return {};
}

void start_tracing(const Area& area, const PostedControl& request) {
    RAS_GLOBALS& globals = area.globals();
    if (request.data_limit != 0) globals.data_limit = request.data_limit;
    const uint16_t count = request.buffer_count != 0 ? request.buffer_count : globals.buffer_count;
    if (count == 0 || count != globals.buffer_count) area.set_buffer_count(std::max<uint16_t>(count, 1));
    globals.tracing = 1;
}

/// Copied out of the registry, which is free again while dump entries run.
struct DumpCall {
    ComponentTexts texts;
    std::vector<uint32_t> items;
};

Result<std::vector<DumpCall>> begin_dump(Area& area, const PostedDump& request, host::ProcessId requester) {
    const auto registry = TRY(Registry::open(area));
    if (area.globals().dump_busy == 0 || area.shared().activity_owner != requester) {
        return wrong_state(TRACE_NO_DUMP_RUNNING);
    }
    area.shared().dump_worker = host::process_id();

    const auto items = area.array_at<uint32_t>(request.items, request.item_count);
    std::vector<DumpCall> calls;
    for (const TRACE_COMPONENT* component : registry.components()) {
        DumpCall call{registry.texts(*component)};
        std::copy_if(items.begin(), items.end(), std::back_inserter(call.items),
                     [component](uint32_t item) { return component_of(item) == component->index; });
        const bool chosen = items.empty() || !call.items.empty();
        if (chosen && !call.texts.module_name.trimmed().empty()) calls.push_back(std::move(call));
    }
    return calls;
}

Result<> call_dump_entry(const DumpCall& call) {
    const std::string_view module_name = call.texts.module_name.trimmed();
    const std::string_view entry_name = call.texts.entry_name.trimmed();
    const auto module = TRY(checked(host::Module::load(module_name), "load a component's module", module_name));
    const auto entry = TRY(checked(module.entry<TRACE_DUMP_ENTRY>(entry_name), "find a dump entry", entry_name));

    const std::string name(call.texts.name.until_nul());
    const uint16_t result = entry(name.c_str(), call.items.data(), static_cast<uint16_t>(call.items.size()));
    if (result != TRACE_DONE) return Failure{result};
    return {};
}

/// The entry that a request names may have been removed while the request waited.
template <class Entry>
Entry* still_among(const std::vector<Entry*>& entries, const Area& area, uint32_t offset) {
    const auto found = std::find(entries.begin(), entries.end(), &area.at<Entry>(offset));
    return found == entries.end() ? nullptr : *found;
}

void change_group(Registry& registry, TRACE_COMPONENT& component, TRACE_GROUP& group, uint16_t kind) {
    if (kind == TRACE_KIND_REMOVE) {
        registry.remove_group(component, group);
    } else if (kind == TRACE_KIND_CLEAR_POINTS) {
        for (TRACE_POINT& point : registry.trace_points(group)) point.active = 0;
    } else {
        group.state = kind;
    }
}

}  // namespace

Result<> set_tracing(Area& area, const PostedControl& request) {
    if (request.action != TRACE_RESET) TRY(switch_points(area, request));
    const std::lock_guard lock(area.shared().buffer_mutex);
    if (request.action == TRACE_RESET) RESET_TRACE_BUFFERS(area.ring());
    if (request.action == TRACE_ON) start_tracing(area, request);
    if (request.action == TRACE_OFF && request.item_count == 0) area.globals().tracing = 0;
    return {};
}

Result<> dump_components(Area& area, const PostedDump& request, host::ProcessId requester) {
    const ScopeExit done([&area] { area.shared().dump_worker = 0; });
    const auto calls = TRY(begin_dump(area, request, requester));
    Result<> answer;
    for (const DumpCall& call : calls) {
        const auto dumped = call_dump_entry(call);
        if (answer) answer = dumped;
    }
    return answer;
}

Result<> change_registry(Area& area, const PostedChange& request) {
    auto registry = TRY(Registry::open(area));
    TRACE_COMPONENT* component = still_among(registry.components(), area, request.component);
    if (!component) return wrong_state(TRACE_NO_SUCH_COMPONENT);

    if (request.group != 0) {
        TRACE_GROUP* group = still_among(registry.groups(*component), area, request.group);
        if (!group) return wrong_state(TRACE_NO_SUCH_GROUP);
        change_group(registry, *component, *group, request.kind);
    } else if (request.kind == TRACE_KIND_REMOVE) {
        registry.remove_component(*component);
    } else {
        component->state = request.kind;
    }
    return {};
}

}  // namespace tellurin::trace
