// Network-qualified names: a network id, a period and a name.
#pragma once

#include <string_view>

#include "formats/verbs/opcodes.h"

namespace tellurin::nodedef {

/// `name` in the network of `source`. A name that has a network id already, or whose source has none, stays as it is.
QualifiedName qualified_name(std::string_view name, const QualifiedName& source);

/// With its period; empty when there is none.
std::string_view network_id(const QualifiedName& name);

/// What follows the network id.
SnaName unqualified_name(const QualifiedName& name);

}  // namespace tellurin::nodedef
