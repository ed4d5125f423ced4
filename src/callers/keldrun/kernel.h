// The product's kernel, as far as configuring needs one: it says which configuration is active and keeps the statuses
// of that configuration's services and sessions. It moves no network traffic.
#pragma once

#include <optional>
#include <string_view>

#include "envmgr/active_config.h"

namespace tellurin::envmgr {

class Kernel {
public:
    explicit Kernel(ENVMGR_SHARED_DATA& data) : data_(data) {}

    /// An empty name means the default configuration. Clients can reach the kernel only when this has succeeded.
    Answer<> start(std::string_view config_name);

    /// Answers requests until one asks the kernel to end.
    void serve();

private:
    struct Waiting {
        KernelOperation operation;
        SERVICE_TYPE type;
        KernelQueueElement element;
    };

    KERNEL_STATUS_SEGMENT& status() const { return status_segment_->as<KERNEL_STATUS_SEGMENT>(); }
    SessionTable& sessions() const { return session_segment_->as<SessionTable>(); }

    void collect(std::vector<Waiting>& waiting);
    Code carry_out(const Waiting& request, KERNEL_REQUEST& block);
    Code change_services(SERVICE_TYPE type, uint8_t new_status);
    void change_sessions(SERVICE_TYPE emulator, int8_t new_status);
    void change_named_sessions(const Waiting& request, KERNEL_REQUEST& block, int8_t new_status);
    void update_emulator_statuses();

    ENVMGR_SHARED_DATA& data_;
    std::optional<host::SharedSegment> status_segment_;
    std::optional<host::SharedSegment> session_segment_;
    std::optional<host::SharedSegment> request_segment_;
    std::optional<host::Queue> queue_;  ///< last, so that it goes first
};

}  // namespace tellurin::envmgr
