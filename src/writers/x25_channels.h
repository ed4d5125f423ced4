// The logical channels of an X.25 link lie in four ranges, in this order: its permanent circuits, and then its
// incoming, two-way and outgoing switched circuits.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "formats/x25_records.h"
#include "messages/wib.h"

namespace tellurin {

/// Makes the link's first range that of these circuits: as many channels as they are, from the lowest of theirs up.
void set_pvc_range(X25_LINK_RECORD& link, std::span<const X25_PVC_RECORD> circuits);

/// What is wrong with the first range, if anything: it runs past the last channel, or into a later range.
std::optional<Msg> pvc_range_fault(const X25_LINK_RECORD& link);

/// The same for all four. An overlap is named only once.
std::vector<Msg> channel_range_faults(const X25_LINK_RECORD& link);

}  // namespace tellurin
