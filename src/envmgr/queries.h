// Questions about the kernel. They are answered from what it shares; none goes through its queue.
#pragma once

#include "envmgr/errors.h"

namespace tellurin::envmgr {

/// See TLKQUERYSTATUS and TLKQUERYSERVICES.
Answer<> query_status(uint16_t reserved, uint16_t type, uint16_t& status, char* name);
Answer<> query_services(uint16_t type, uint16_t status_filter, void* records, uint16_t& count);

}  // namespace tellurin::envmgr
