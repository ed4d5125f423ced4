#include "envmgr/requests.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "envmgr/kernel_link.h"

namespace tellurin::envmgr {
namespace {

using namespace std::chrono_literals;

/// Without a priority the operation is not one of that type's.
struct Priorities {
    SERVICE_TYPE type;
    std::optional<uint8_t> activate;
    std::optional<uint8_t> deactivate;
};

constexpr Priorities priorities[] = {
    {TLK_ALL_SERVICES, 14, 0}, {TLK_APPC, 9, 9},    {TLK_SRPI, 3, 3},          {TLK_ACDI, 7, 12},
    {TLK_ALL_SESSIONS, {}, 6}, {TLK_KERNEL, {}, 0}, {TLK_EMULATOR_3270, 6, 6}, {TLK_EMULATOR_5250, 6, 6},
};

bool activates(const ServiceRequest& request) {
    return request.operation == KernelOperation::Activate;
}

std::optional<uint8_t> priority_of(const ServiceRequest& request) {
    for (const Priorities& row : priorities) {
        if (row.type == request.type) return activates(request) ? row.activate : row.deactivate;
    }
    return std::nullopt;
}

Answer<host::Queue> pass_gate(const ServiceRequest& request, KERNEL_STATUS status) {
    auto queue = open_kernel_queue();
    if (!queue && activates(request)) return TLK_NOT_RUNNING;
    if (queue.failed_with(TLK_NOT_RUNNING) && is_stopping(status)) return TLK_STOPPING;
    const bool hastens_stop = request.operation == KernelOperation::DeactivateNow && status == TLK_KERNEL_STOPPING;
    if (queue && is_stopping(status) && !hastens_stop) return TLK_STOPPING;
    return queue;
}

/// A dead client's block is the last resort: the kernel may not have got to its request yet.
host::Result<uint8_t> claim_block(KERNEL_REQUEST_SEGMENT& segment) {
    for (const bool from_the_dead : {false, true}) {
        for (size_t block = 0; block < segment.block_count; ++block) {
            std::atomic_ref owner(segment.owners[block]);
            uint16_t old_owner = owner;
            const bool available = old_owner == 0 || (from_the_dead && !host::is_alive(old_owner));
            if (available && owner.compare_exchange_strong(old_owner, host::process_id())) return block;
        }
    }
    return host::Error::NotEnoughMemory;
}

/// The status changes first: afterwards it could overwrite the "stopped" of a quick kernel.
Answer<> send(host::Queue& queue, const ServiceRequest& request, KernelQueueElement element, ENVMGR_SHARED_DATA& data) {
    const bool stops_kernel = request.type == TLK_KERNEL;
    uint16_t stopping =
        request.operation == KernelOperation::Deactivate ? TLK_KERNEL_STOPPING : TLK_KERNEL_STOPPING_NOW;
    const uint16_t before = stops_kernel ? data.kernel_status.exchange(stopping) : 0;

    const auto sent = queue.send(kernel_request_word(request.operation, request.type), bytes_of(element));
    if (!sent && stops_kernel) data.kernel_status.compare_exchange_strong(stopping, before);
    return traced(sent, "write to", kernel_queue_name);
}

host::Result<> await_answer(const host::Queue& queue, const host::SharedWord& completion) {
    while (!completion.wait_for_change(KERNEL_REQUEST::Pending, 100ms)) {
        // Its last act may have been to answer.
        if (!queue.owner_is_alive() && completion.value == KERNEL_REQUEST::Pending) return host::Error::QueueNotFound;
    }
    return {};
}

}  // namespace

Answer<> ask_kernel(const ServiceRequest& request) {
    auto& data = *TRY(attach_shared_data());
    auto queue = TRY(pass_gate(request, kernel_status(data)));
    const auto segments = TRY(ATTACH_KERNEL_SEGMENTS());

    const auto priority = priority_of(request);
    const size_t stride = entry_size(request.operation, request.type);
    const size_t length = stride * request.count;
    if (request.reserved != 0 || !priority) return TLK_BAD_PARAMETER;
    if (length > sizeof KERNEL_REQUEST::entries || (length != 0 && !request.entries)) return TLK_BAD_PARAMETER;

    const auto claimed = claim_block(segments.requests());
    if (!probe::succeeded(claimed, "allocate in", KERNEL_REQUEST_SEGMENT::segment_name)) return TLK_SYSTEM_FAILURE;
    const uint8_t index = *claimed;
    const ScopeExit free_block([&] { std::atomic_ref(segments.requests().owners[index]) = 0; });
    KERNEL_REQUEST& block = segments.requests().blocks[index];
    auto* entries = static_cast<uint8_t*>(request.entries);
    block.result = TLK_OK;
    block.count = request.count;
    std::copy_n(entries, length, block.entries.begin());
    completion_of(block).value = KERNEL_REQUEST::Pending;

    TRY(send(queue, request, {index, *priority}, data));
    TRY(traced(await_answer(queue, completion_of(block)), "wait for an answer from", kernel_queue_name));
    for (size_t offset = 0; offset < length; offset += stride) {
        std::copy_n(&block.entries[offset], sizeof SERVICE_ENTRY::result, entries + offset);
    }
    return block.result == TLK_OK ? Answer<>() : static_cast<Code>(block.result.get());
}

}  // namespace tellurin::envmgr
