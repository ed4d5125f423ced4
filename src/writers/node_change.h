#pragma once

#include "groups/node/verb_index.h"
#include "groups/response_records.h"
#include "response/keyword_errors.h"

namespace tellurin {

/// What the writers of the node groups work on. It lives as long as the verb lists do.
struct NodeChange {
    CONTROL_INFO& control;
    KeywordErrors& errors;
    VerbIndex index{control};
};

/// Applies one node group and reports whatever is wrong with it. False only when the verb storage has run out.
bool APPLY_NODE_SECTION(NodeChange& change, const RESPONSE_SECTION& section);

}  // namespace tellurin
