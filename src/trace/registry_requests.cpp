#include <algorithm>

#include "base/text.h"
#include "trace/registry.h"
#include "trace/requests.h"
#include "trace/service_link.h"

namespace tellurin::trace {
namespace {

/// A component that is turned on must be named alike this far, though only 10 characters are stored.
constexpr size_t compared_name_length = 30;

/// The subcodes, in the order of their handles in RAS_GLOBALS.
constexpr uint16_t window_subcodes[] = {1, 3, 4, 2, 5};

/// What the service is to do, if anything. It is posted once the registry has been let go.
using Change = std::optional<PostedChange>;

Result<Change> enter_component(Area& area, uint16_t kind, const TRACE_COMPONENT_DESCRIPTOR& descriptor) {
    auto registry = TRY(Registry::open(area));
    const std::string_view name = c_text(descriptor.name).substr(0, compared_name_length);
    TRACE_COMPONENT* component = registry.find_component(name);
    if (!component) {
        if (kind == TRACE_KIND_REMOVE) return wrong_state(TRACE_NO_SUCH_COMPONENT);
        component = TRY(registry.add_component(descriptor));
    } else if (kind == TRACE_KIND_ON && !equals_ignoring_case(name, registry.texts(*component).name.until_nul())) {
        return wrong_state(TRACE_NAME_DIFFERS);
    }
    if (kind == component->state) return Change();
    return PostedChange{.head = {TRACE_REGISTER_COMPONENT}, .kind = kind, .component = area.offset_of(component)};
}

Result<Change> enter_group(Area& area, const TRACE_GROUP_REQUEST& request) {
    auto registry = TRY(Registry::open(area));
    TRACE_COMPONENT* component = registry.find_component(request.component_name);
    if (!component) return wrong_state(TRACE_NO_SUCH_COMPONENT);

    const TRACE_GROUP_DESCRIPTOR& descriptor = *request.descriptor;
    TRACE_GROUP* group = registry.find_group(*component, descriptor);
    if (request.kind > TRACE_KIND_ON) {
        if (!group) return wrong_state(TRACE_NO_SUCH_GROUP);
        number_points(descriptor, group->id);
    } else if (group) {
        TRY(registry.replace_points(*group, descriptor));
    } else {
        group = TRY(registry.add_group(*component, descriptor));
    }
    if (request.kind == group->state) return Change();
    return PostedChange{.head = {TRACE_REGISTER_GROUP},
                        .kind = request.kind,
                        .component = area.offset_of(component),
                        .group = area.offset_of(group)};
}

Result<> pass_on(Area& area, const Change& change) {
    return change ? post(area, *change) : Result<>();
}

}  // namespace

Result<> REGISTER_TRACE_COMPONENT(Area& area, TRACE_COMPONENT_REQUEST& request) {
    if (request.kind > TRACE_KIND_CLEAR_POINTS) return bad_field(TRACE_BAD_KIND);
    if (is_missing(request.descriptor) || is_missing(request.descriptor->name)) return bad_field(TRACE_BAD_AREA);
    if (request.descriptor->version != TRACE_DESCRIPTOR_VERSION) return bad_field(TRACE_BAD_VERSION);
    if (request.kind == TRACE_KIND_CLEAR_POINTS) return bad_field(TRACE_BAD_KIND);
    return pass_on(area, TRY(enter_component(area, request.kind, *request.descriptor)));
}

Result<> REGISTER_TRACE_GROUP(Area& area, TRACE_GROUP_REQUEST& request) {
    if (request.kind > TRACE_KIND_CLEAR_POINTS) return bad_field(TRACE_BAD_KIND);
    const TRACE_GROUP_DESCRIPTOR* group = request.descriptor;
    if (is_missing(request.component_name) || is_missing(group) ||
        is_missing(group->trace_points, group->trace_point_count) ||
        is_missing(group->dump_points, group->dump_point_count)) {
        return bad_field(TRACE_BAD_AREA);
    }
    return pass_on(area, TRY(enter_group(area, request)));
}

Result<> SET_NOTIFY_WINDOW(Area& area, TRACE_WINDOW_REQUEST& request) {
    const auto* slot = std::find(std::begin(window_subcodes), std::end(window_subcodes), request.subcode);
    if (slot == std::end(window_subcodes)) return bad_field(TRACE_BAD_SUBCODE);
    const auto lock = TRY(hold_registry());
    area.globals().windows[slot - window_subcodes] = request.window;
    return {};
}

}  // namespace tellurin::trace
