// The characters that the names of a node-definitions file may hold.
#pragma once

#include <optional>
#include <string_view>

#include "messages/apn.h"
#include "nodedef/text/lexer.h"

namespace tellurin::ndf {

/// An SNA name has letters, digits, '#', '$' and '@'; a portable one lacks the last two. Neither begins with a digit,
/// unless it is the tail of a service name. A qualified name is a network name, a period and a name.
enum class NameMode {
    Unchecked,
    FreeText,
    Sna,
    SnaTail,
    SnaOrQualified,
    Qualified,
    SnaProgram,
    Portable,
    PortableTail,
    PortableOrQualified,
    PortableProgram,
    Pattern,  ///< an SNA name with the wildcards '*' and '?'
};

Scan scan_for(NameMode mode);

/// The message for the first thing that is wrong with the name, apart from its length.
std::optional<Apn> name_fault(std::string_view name, NameMode mode);

}  // namespace tellurin::ndf
