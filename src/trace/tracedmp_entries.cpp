#include <tellurin/tracedmp.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "base/entry.h"
#include "trace/requests.h"
#include "trace/service_link.h"

namespace tellurin::trace {
namespace {

enum class Caller { Anyone, Product };
enum class WithoutService { Refuse, Start };

struct REQUEST_CODE_ENTRY {
    uint16_t code;
    Result<> (*handle)(Area&, TRACE_REQUEST&);
    Caller allowed;
    WithoutService without_service;
};

template <class Request>
Result<> handle_whole(Result<> (*handler)(Area&, Request&), Area& area, TRACE_REQUEST& head) {
    return handler(area, reinterpret_cast<Request&>(head));
}

/// Calls a handler with the request whose head it is given.
template <auto handler>
Result<> by(Area& area, TRACE_REQUEST& head) {
    return handle_whole(handler, area, head);
}

using enum Caller;
using enum WithoutService;

constexpr REQUEST_CODE_ENTRY request_codes[] = {
    {TRACE_WRITE_RECORD, by<WRITE_TRACE_RECORD>, Product, Refuse},
    {TRACE_SET_TRACING, by<TRACE_CONTROL>, Anyone, Start},
    {TRACE_DUMP, by<DUMP_REQUEST>, Anyone, Start},
    {TRACE_QUERY, by<QUERY_TRACE_REGISTRY>, Anyone, Start},
    {TRACE_WRITE_OUT, by<WRITE_BUFFERS_TO_FILE>, Anyone, Refuse},
    {TRACE_REGISTER_GROUP, by<REGISTER_TRACE_GROUP>, Product, Start},
    {TRACE_REGISTER_COMPONENT, by<REGISTER_TRACE_COMPONENT>, Product, Start},
    {TRACE_REGISTER_WINDOW, by<SET_NOTIFY_WINDOW>, Product, Refuse},
    {TRACE_END_SERVICE, by<END_TRACE_SERVICE>, Anyone, Refuse},
};

/// The process's hold on the mapping. It is never given up: other threads may trace while this one exits, and callers
/// keep pointers into it.
Result<Area*> attached_area() {
    static std::atomic<Area*> area;
    static std::mutex attaching;
    if (!area) {
        const std::lock_guard lock(attaching);
        if (!area) area = new Area(TRY(Area::attach()));
    }
    return area.load();
}

Result<> serve(const REQUEST_CODE_ENTRY& row, TRACE_REQUEST& request) {
    Area& area = *TRY(attached_area());
    if (area.globals().state != TraceServiceState::Ready) {
        if (row.without_service == Refuse) return Failure{TRACE_NOT_AVAILABLE};
        TRY(start_service(area));
    }
    return row.handle(area, request);
}

uint16_t DISPATCH_TRACE_REQUEST(TRACE_REQUEST* request, Caller caller) {
    if (!request) return TRACE_BAD_BLOCK;
    const auto* row = std::find_if(std::begin(request_codes), std::end(request_codes),
                                   [request](const auto& entry) { return entry.code == request->code; });
    if (row == std::end(request_codes) || (row->allowed == Product && caller != Product)) return TRACE_UNKNOWN_CODE;

    const auto result =
        guarded_entry(Result<>(system_failure(host::Error::NotEnoughMemory)), [&] { return serve(*row, *request); });
    const Failure outcome = result ? Failure{TRACE_DONE} : result.error();
    request->secondary = outcome.secondary;
    return outcome.primary;
}

}  // namespace
}  // namespace tellurin::trace

using namespace tellurin;

uint16_t OVKRASTI(TRACE_REQUEST* request) {
    return trace::DISPATCH_TRACE_REQUEST(request, trace::Caller::Product);
}

uint16_t TRACEDMP(TRACE_REQUEST* request) {
    return trace::DISPATCH_TRACE_REQUEST(request, trace::Caller::Anyone);
}

void GET_GLOBALS(void** slot) {
    if (!slot) return;
    *slot = guarded_entry<void*>(nullptr, [] {
        const auto area = trace::attached_area();
        return area ? &(*area)->globals() : nullptr;
    });
}
