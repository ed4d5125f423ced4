// The verbs of a node configuration: one fixed-layout body for each thing that is defined. A body is the same in
// memory, in the .CF2 file and in the .SEC file, except that the files convert names and mask passwords.
//
// A name is padded with blanks; one whose first byte is 0 is not given. A plain `uint8_t` that says yes or no holds 1
// or 0. Each struct knows its `opcode` and its `list`.
#pragma once

#include "formats/verbs/client_verbs.h"
#include "formats/verbs/codec.h"
#include "formats/verbs/gateway_verbs.h"
#include "formats/verbs/link_verbs.h"
#include "formats/verbs/lu_verbs.h"
#include "formats/verbs/node_verbs.h"
#include "formats/verbs/opcodes.h"
#include "formats/verbs/program_verbs.h"
#include "formats/verbs/session_verbs.h"
