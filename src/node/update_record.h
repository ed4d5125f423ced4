#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/verbs.h"
#include "host/error.h"

namespace tellurin::node {

/// The name of the configuration that the node runs with; nothing when it does not run.
std::optional<std::string> active_configuration();

host::Result<> record(std::string_view line);

enum class Interface { Appc, Cpic };

/// Records a verb and answers it.
void take_verb(Interface interface, void* verb) noexcept;

}  // namespace tellurin::node
