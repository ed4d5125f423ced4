// The checks and conversions of a verify, in the order in which they run. Each reports through the context's log and
// keeps its part of the profile header up to date.
#pragma once

#include "verify/context.h"

namespace tellurin::verify {

/// Each session against what it names. One without findings is marked verified.
void VERIFY_EMULATOR_PROFILES(Context& context);

/// Ties each SRPI server to its session.
void verify_srpi_servers(Context& context);
void note_asynchronous_ports(Context& context);

/// The adapters that accept ISDN calls against the incoming directory.
void VERIFY_DATA_LINKS(Context& context);

/// The X.25 definitions against each other. Leaves them in the context.
void VERIFY_X25(Context& context);

/// Sums up the links and adapters in use, and checks the adapters' memory.
void VERIFY_GLOBAL(Context& context);

void write_twinax_area(Context& context);

/// Writes LUPROF.DAT, filled in for this configuration, into the configuration file behind the profile's blocks.
void write_luprof_copy(Context& context);

}  // namespace tellurin::verify
