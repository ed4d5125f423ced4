// One statement of a node-definitions file, as the parser hands it to the builder.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "nodedef/text/schema.h"

namespace tellurin::ndf {

struct Value {
    uint32_t number = 0;  ///< a number, or the code of a word
    std::string text;     ///< a name as it is to be stored, or the bytes of a hexadecimal string
};

struct PARAMETER_NODE {
    const Row* row = nullptr;
    std::vector<Value> values = {};
    std::vector<PARAMETER_NODE> members = {};  ///< of a group
};

/// In the order of the file.
using Parameters = std::vector<PARAMETER_NODE>;

struct VERB_NODE {
    const Schema& schema;
    Parameters parameters = {};
};

/// The first with that keyword, or null.
inline const PARAMETER_NODE* FIND_PARAM(const Parameters& parameters, Token token) {
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [token](const PARAMETER_NODE& parameter) { return parameter.row->token == token; });
    return found == parameters.end() ? nullptr : &*found;
}

/// All with that keyword.
inline std::vector<const PARAMETER_NODE*> occurrences(const Parameters& parameters, Token token) {
    std::vector<const PARAMETER_NODE*> found;
    for (const PARAMETER_NODE& parameter : parameters) {
        if (parameter.row->token == token) found.push_back(&parameter);
    }
    return found;
}

}  // namespace tellurin::ndf
