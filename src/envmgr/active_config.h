// What the kernel's configuration offers: its services and its emulator sessions.
#pragma once

#include "envmgr/kernel_link.h"

namespace tellurin::envmgr {

/// Reads the configuration's features into the shared data, unless they are there. Failures are remembered.
Answer<> CHECK_ACTIVE_CONFIG(const KERNEL_STATUS_SEGMENT& status, ENVMGR_SHARED_DATA& data);

/// False for all while the features are unknown.
bool is_configured(const Service& service, const ENVMGR_SHARED_DATA& data);

/// The segment of the SessionTable, built from the configuration when nobody holds it.
Answer<host::SharedSegment> attach_session_table(const KERNEL_STATUS_SEGMENT& status, ENVMGR_SHARED_DATA& data);

bool belongs_to(const SESSION_TABLE_ENTRY& session, SERVICE_TYPE emulator);

/// A session of that emulator, by its letter or by the first four characters of its long name.
Answer<SESSION_TABLE_ENTRY*> find_session(SessionTable& table, SERVICE_TYPE emulator, std::string_view name);

}  // namespace tellurin::envmgr
