/*
 * Passes messages through a ring of bytes in a shared segment, from many senders to one owner. Two
 * byte locks on the segment's file keep order: the turn lets one sender or creator work at a time,
 * and the owner's lock, held as long as the queue is owned, shows that somebody still receives. A
 * sender copies head and data in and then publishes the new end, which is what `receive` waits
 * for.
 */
#include "host/queue.h"

#include "base/fields.h"
#include "base/scope_exit.h"
#include "host/native.h"
#include "host/semaphore.h"

namespace tellurin::host {
namespace {

/// A power of two, so that the positions may wrap around.
constexpr uint32_t capacity = 1024 * 1024;

/// A sender moves `written` only after its whole message is there, so a killed one leaves nothing behind.
struct Ring {
    // Both positions count on without end and are reduced only to index `bytes`. Their difference
    // is what waits, even across the wrap: 100 written and 4294967196 taken leave 200.
    SharedWord written;
    std::atomic<uint32_t> taken;
    std::atomic<ProcessId> owner;
    uint8_t bytes[capacity];

    uint32_t put(uint32_t position, ByteView data) {
        for (const uint8_t byte : data) bytes[position++ % capacity] = byte;
        return position;
    }

    uint32_t get(uint32_t position, ByteSpan data) const {
        for (uint8_t& byte : data) byte = bytes[position++ % capacity];
        return position;
    }
};

struct MessageHead {
    Le32 length;
    Le16 sender;
    Le16 request;
};

}  // namespace

Queue::Queue(SharedSegment segment, bool owned)
    : segment_(std::move(segment)), owned_(owned), owner_(segment_.as<Ring>().owner) {}

Result<Queue> Queue::create(std::string_view name) {
    const ProcessId owner = process_id();
    auto segment = TRY(SharedSegment::open_or_create(name, sizeof(Ring)));
    const int descriptor = segment.file_.number();
    TRY(native::lock_byte(descriptor, native::TurnByte, forever));
    if (native::is_locked_by_another(descriptor, native::OwnerByte)) return Error::AlreadyExists;

    // Senders may have kept the segment of an earlier owner alive, with messages that are not for us.
    auto& ring = segment.as<Ring>();
    ring.taken = ring.written.value.load();
    // Set before the owner's lock is taken: `open` looks without the turn, and when it sees the
    // lock it must find the new owner.
    ring.owner = owner;
    TRY(native::lock_byte(descriptor, native::OwnerByte, forever));
    native::unlock_byte(descriptor, native::TurnByte);
    return Queue(std::move(segment), true);
}

Result<Queue> Queue::open(std::string_view name) {
    auto segment = SharedSegment::open(name, sizeof(Ring));
    if (!segment) return segment.failed_with(Error::ObjectNotFound) ? Error::QueueNotFound : segment.error();
    Queue queue(std::move(*segment), false);
    if (!queue.owner_is_alive()) return Error::QueueNotFound;
    return queue;
}

bool Queue::owner_is_alive() const {
    // The lock alone could be that of a later owner under the same name, so the id must match too.
    // Our own lock does not count as another's, hence `owned_`.
    return owned_ || (native::is_locked_by_another(segment_.file_.number(), native::OwnerByte) &&
                      segment_.as<Ring>().owner == owner_);
}

Result<> Queue::send(uint16_t request, ByteView data) {
    const MessageHead head{static_cast<uint32_t>(data.size()), process_id(), request};
    const int descriptor = segment_.file_.number();
    // Besides other senders this keeps `create` out, so no new owner can step in between the check
    // and the publishing.
    TRY(native::lock_byte(descriptor, native::TurnByte, forever));
    const ScopeExit next_sender([descriptor] { native::unlock_byte(descriptor, native::TurnByte); });
    if (!owner_is_alive()) return Error::QueueNotFound;

    auto& ring = segment_.as<Ring>();
    const uint32_t end = ring.written.value;
    if (!fits(end - ring.taken, sizeof head + data.size(), capacity)) return Error::QueueFull;
    ring.written.publish(ring.put(ring.put(end, bytes_of(head)), data));
    return {};
}

Result<Queue::Message> Queue::receive(Duration timeout) {
    if (!owned_) return Error::AccessDenied;
    auto& ring = segment_.as<Ring>();
    TRY(ring.written.wait_for_change(ring.taken, timeout));

    MessageHead head{};
    const uint32_t position = ring.get(ring.taken, writable_bytes_of(head));
    // Checked before a buffer of that length is made; a message longer than the ring cannot have
    // been sent whole.
    if (head.length > capacity) return Error::DamagedFile;
    Message message{head.sender, head.request, ByteBuffer(head.length)};
    // Moved only after the copying, because it frees the space, and a sender may write there at
    // once.
    ring.taken = ring.get(position, message.data);
    return message;
}

}  // namespace tellurin::host
