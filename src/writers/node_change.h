#pragma once

#include "driver/keyword_errors.h"
#include "groups/response_records.h"

struct CONTROL_INFO;

namespace tellurin {

/// What the writers of the node groups work on. It lives as long as the verb lists do.
struct NodeChange {
    CONTROL_INFO& control;
    KeywordErrors& errors;
};

/// Applies one node group and reports whatever is wrong with it. False only when the verb storage has run out.
using NodeWriter = bool(NodeChange& change, const RESPONSE_SECTION& section);

}  // namespace tellurin
