// What all users of the environment manager share. It starts as zeros, and again whenever no user is left.
#pragma once

#include <tellurin/envmgr.h>

#include <atomic>
#include <cstdint>
#include <string_view>

#include "base/fields.h"
#include "host/error.h"

namespace tellurin::envmgr {

/// What the active configuration has, from its header.
struct CONFIG_FEATURE_FLAGS {
    uint8_t network;
    uint8_t application;
    uint8_t workstation;
};

struct ENVMGR_SHARED_DATA {
    static constexpr std::string_view segment_name = R"(\SHAREMEM\OVK\ENVMGR)";

    std::atomic<uint16_t> kernel_status;   ///< a KERNEL_STATUS; read it with `kernel_status()`
    std::atomic<uint16_t> kernel_process;  ///< whose death ends that status: the starter's, then the kernel's
    std::atomic<uint16_t> error_code;  ///< why the kernel did not start, or the settings or the profile were of no use
    std::atomic<bool> features_known;
    CONFIG_FEATURE_FLAGS features;
    Le16 insert_count;
    Text<128> inserts[5];  ///< for the message of the last failure; each ends with a NUL
};

/// The first success makes this process a user for the rest of its life.
host::Result<ENVMGR_SHARED_DATA*> shared_data();

/// A kernel that was killed counts as stopped.
KERNEL_STATUS kernel_status(ENVMGR_SHARED_DATA& data);

constexpr bool is_stopping(KERNEL_STATUS status) {
    return status == TLK_KERNEL_STOPPING || status == TLK_KERNEL_STOPPING_NOW;
}

}  // namespace tellurin::envmgr
