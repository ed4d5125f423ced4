// The rules of the statements that have more than a few. Users rely on the order of their messages.
#pragma once

#include "nodedef/text/builder.h"

namespace tellurin::ndf {

void logical_link_rules(Draft& draft);
void class_of_service_rules(Draft& draft);
void mode_rules(Draft& draft);
void cnos_rules(Draft& draft);

/// A mode that the node keeps to itself cannot be named by that parameter.
void refuse_reserved_mode(Draft& draft, Token parameter);

/// The partner is named either in full or by its alias.
void require_one_partner(Draft& draft);

}  // namespace tellurin::ndf
