#pragma once

#include <cstdint>
#include <string_view>

#include "base/bytes.h"
#include "host/clock.h"
#include "host/process.h"
#include "host/shared_segment.h"

namespace tellurin::host {

/// Messages from any process to the one that created the queue, in the order they were sent. It ends with its owner.
/// One object serves one thread.
class Queue {
public:
    struct Message {
        ProcessId sender;
        uint16_t request;
        ByteBuffer data;
    };

    /// AlreadyExists while it has an owner.
    static Result<Queue> create(std::string_view name);
    /// QueueNotFound when it has none.
    static Result<Queue> open(std::string_view name);

    bool owner_is_alive() const;
    ProcessId owner() const { return owner_; }

    /// QueueNotFound when the owner has gone; QueueFull when a megabyte is waiting.
    Result<> send(uint16_t request, ByteView data = {});
    /// For the owner. Timeout when nothing came.
    Result<Message> receive(Duration timeout = forever);

private:
    Queue(SharedSegment segment, bool owned);

    SharedSegment segment_;
    bool owned_;
    ProcessId owner_;
};

}  // namespace tellurin::host
