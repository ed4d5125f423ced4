#include "trace/service_link.h"

#include "host/queue.h"
#include "messages/ovkbind.h"

namespace tellurin::trace {
namespace {

using namespace std::chrono_literals;

constexpr host::Duration start_wait = 25s;
/// How often someone who waits for the service looks whether it still lives.
constexpr host::Duration watch_interval = 100ms;

bool is_ready(const Area& area) {
    return area.globals().state == TraceServiceState::Ready;
}

/// A copy that ends with 0 has found that another runs, and that one will be ready.
bool has_failed(host::Process& service) {
    const auto status = service.wait(0ms);
    return status && !status->succeeded();
}

/// Lets the next request start a service in place of one that was killed.
Failure service_has_ended(const Area& area) {
    const auto lock = hold_registry();
    if (lock && !host::Queue::open(service_queue)) area.globals().state = TraceServiceState::NotStarted;
    return {TRACE_SERVICE_ENDED};
}

Failure queue_failure(const Area& area, host::Error error) {
    if (error == host::Error::QueueNotFound) return service_has_ended(area);
    probe::trace_failure("post to the trace service", error, service_queue);
    return system_failure(error);
}

}  // namespace

Result<> start_service(const Area& area) {
    // A service that is starting holds the semaphore until it is ready, or dead.
    TRY(hold_registry(start_wait));
    const uint32_t starts = area.shared().starts.value;
    if (is_ready(area)) return {};

    auto service =
        TRY(checked(host::Process::start(service_program, {}, {.detached = true}), "start a program", service_program));
    const host::Duration limit = host::long_wait(start_wait);
    for (host::Duration waited{}; waited < limit && !has_failed(service); waited += watch_interval) {
        if (area.shared().starts.wait_for_change(starts, watch_interval) || is_ready(area)) return {};
    }
    const int32_t state = to_number(area.globals().state.get());
    probe::trace_failure(message_id(Ovk::TraceServiceFailed), "get ready", state, service_program);
    return Failure{TRACE_NOT_AVAILABLE, state};
}

Result<> POST_TO_TRACE_PROCESS(Area& area, const SharedBlock& request) {
    auto queue = host::Queue::open(service_queue);
    if (!queue) return queue_failure(area, queue.error());
    // A dump entry runs in the service, which would wait for itself.
    if (queue->owner() == host::process_id()) return Failure{TRACE_NOT_AVAILABLE};

    const auto block = TRY(area.SHARED_SUBALLOC(sizeof(RAS_QUEUE_ELEMENT)));
    auto& element = area.at<RAS_QUEUE_ELEMENT>(block.offset());
    element.request = request.offset();
    element.waited_for = 1;
    const auto& head = area.at<PostedHead>(request.offset());
    const auto sent = queue->send(head.code, bytes_of(AreaOffset(block.offset())));
    if (!sent) return queue_failure(area, sent.error());

    while (!element.answered.wait_for_change(0, watch_interval)) {
        if (!queue->owner_is_alive() && element.answered.value == 0) return service_has_ended(area);
    }
    if (element.result != TRACE_DONE) return Failure{element.result, head.secondary};
    return {};
}

}  // namespace tellurin::trace
