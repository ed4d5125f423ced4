// OVKRASP: the trace service. TRACEDMP starts it; it answers requests one at a time until one tells it to end.
#include <cstdlib>
#include <mutex>

#include "base/entry.h"
#include "callers/ovkrasp/service_requests.h"
#include "host/console.h"
#include "host/country.h"
#include "host/queue.h"
#include "trace/activity.h"
#include "trace/registry.h"

namespace tellurin::trace {
namespace {

constexpr host::Duration tidying_interval{1000};

class Service {
public:
    explicit Service(Area& area) : area_(area) {}

    /// False when another service runs. What a killed one has left, the registry and the buffers, is taken over.
    Result<bool> start() {
        const auto lock = TRY(hold_registry());
        auto queue = host::Queue::create(service_queue);
        if (queue.failed_with(host::Error::AlreadyExists)) return false;
        queue_.emplace(TRY(checked(std::move(queue), "create the queue", service_queue)));

        RAS_GLOBALS& globals = area_.globals();
        globals.state = TraceServiceState::Starting;
        globals.time_separator = host::country().time_separator;
        globals.decimal_separator = host::number_format().decimal_separator;
        area_.shared().dump_worker = 0;
        globals.state = TraceServiceState::Ready;
        area_.shared().starts.publish(area_.shared().starts.value + 1);
        return true;
    }

    Result<> serve() {
        while (queue_) {
            auto message = queue_->receive(tidying_interval);
            tidy();
            if (message.failed_with(host::Error::Timeout)) continue;
            TRY(handle(TRY(checked(std::move(message), "read the queue", service_queue))));
        }
        return {};
    }

private:
    /// Takes back what dead clients have left. Only here, between requests, is none of it in our own use.
    void tidy() {
        area_.shared().heap.release_blocks_of_the_dead();
        const bool marked = area_.globals().dump_busy != 0 || area_.globals().write_out_busy != 0;
        if (!marked || !require_idle(area_)) return;
        if (const auto lock = hold_registry()) forget_abandoned_activity(area_);
    }

    Result<> handle(const host::Queue::Message& message) {
        const auto offset = load<AreaOffset>(message.data);
        if (!offset || !host::is_alive(message.sender)) return {};
        auto& element = area_.at<RAS_QUEUE_ELEMENT>(*offset);
        if (message.request == TRACE_END_SERVICE) return end(element);

        const auto result = carry_out(message, element.request);
        if (!result) {
            area_.at<PostedHead>(element.request).secondary = result.error().secondary;
            element.result = result.error().primary;
        }
        element.answered.publish(1);
        return {};
    }

    Result<> carry_out(const host::Queue::Message& message, uint32_t request) {
        switch (message.request) {
        case TRACE_SET_TRACING: return set_tracing(area_, area_.at<PostedControl>(request));
        case TRACE_DUMP: return dump_components(area_, area_.at<PostedDump>(request), message.sender);
        case TRACE_REGISTER_COMPONENT:
        case TRACE_REGISTER_GROUP: return change_registry(area_, area_.at<PostedChange>(request));
        default: return Failure{TRACE_UNKNOWN_CODE};
        }
    }

    /// All under the registry's semaphore, so that a successor finds the queue free.
    Result<> end(RAS_QUEUE_ELEMENT& element) {
        auto registry = TRY(Registry::open(area_));
        for (TRACE_COMPONENT* component : registry.components()) registry.remove_component(*component);

        const std::lock_guard lock(area_.shared().buffer_mutex);
        RAS_GLOBALS& globals = area_.globals();
        globals.tracing = 0;
        globals.data_limit = TRACE_MAX_DATA_LIMIT;
        area_.set_buffer_count(0);
        globals.state = TraceServiceState::NotStarted;
        element.answered.publish(1);
        queue_.reset();
        return {};
    }

    Area& area_;
    std::optional<host::Queue> queue_;
};

Result<> run() {
    auto area = TRY(Area::attach());
    Service service(area);
    if (TRY(service.start())) return service.serve();
    ignore_failure(host::write_error("The trace service is running already.\n"));
    return {};
}

}  // namespace
}  // namespace tellurin::trace

int main() {
    using namespace tellurin;
    DBCS_INIT();
    return guarded_entry(EXIT_FAILURE, [] { return trace::run() ? EXIT_SUCCESS : EXIT_FAILURE; });
}
