// What all users of the environment manager share. It starts as zeros, and again whenever no user is left.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/fields.h"
#include "host/error.h"

namespace tellurin::envmgr {

struct ENVMGR_SHARED_DATA {
    static constexpr std::string_view segment_name = R"(\SHAREMEM\OVK\ENVMGR)";

    Le16 error_code;  ///< _ERRORDAT: why the kernel did not start, or why the settings or the profile were of no use
    Le16 insert_count;
    Text<128> inserts[5];  ///< for the message of the last failure; each ends with a NUL
};

/// The first success makes this process a user for the rest of its life.
host::Result<ENVMGR_SHARED_DATA*> shared_data();

}  // namespace tellurin::envmgr
