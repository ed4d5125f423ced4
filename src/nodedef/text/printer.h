// From verbs to the text of a node-definitions file.
#pragma once

#include "base/result.h"
#include "cfgutil/verb_lists.h"
#include "nodedef/text/keyword_file.h"

namespace tellurin::ndf {

/// A value that the file cannot hold: it would be read back as something else, or has no word.
struct Unwritable {
    Token statement;
    Token parameter;
};

enum class Supplied { LeftOut, Included };

/// The statements of all verbs but those that carry passwords. `supplied` is about the library's own default verbs.
Result<std::string, Unwritable> print_verbs(const VerbLists& lists, const Vocabulary& vocabulary, Supplied supplied);

}  // namespace tellurin::ndf
