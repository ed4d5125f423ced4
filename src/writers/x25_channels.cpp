/*
 * Derives and checks the channel ranges of an X.25 link, each taken as a lowest channel and a
 * count. One helper compares the first range it is given with those after it; the public functions
 * call it once for the permanent circuits, or from each range in turn, which covers each pair
 * once.
 */
#include "writers/x25_channels.h"

#include <algorithm>
#include <array>
#include <utility>

#include "groups/x25_values.h"

namespace tellurin {
namespace {

struct ChannelRange {
    int low;
    int count;
};

// The overlap test relies on this order: a range has to end before any later one that is not empty
// begins.
std::array<ChannelRange, 4> ranges_of(const X25_LINK_RECORD& link) {
    return {{{link.low_pvc_number, link.number_pvc},
             {link.low_inonly_svc_number, link.number_inonly_svc},
             {link.low_2way_svc_number, link.number_2way_svc},
             {link.low_outonly_svc_number, link.number_outonly_svc}}};
}

/// An empty range takes no part, wherever it starts.
std::optional<Msg> fault_of_first(std::span<const ChannelRange> ranges) {
    if (ranges.front().count == 0) return std::nullopt;
    // Channels 1 to 16 are low 1 and count 16, so a later range may start at 17 but not at 16.
    const int high = ranges.front().low + ranges.front().count - 1;
    if (high > x25::highest_channel) return Msg::ChannelRangeTooHigh;
    for (const ChannelRange& later : ranges.subspan(1)) {
        if (later.count != 0 && high >= later.low) return Msg::ChannelRangesOverlap;
    }
    return std::nullopt;
}

}  // namespace

void set_pvc_range(X25_LINK_RECORD& link, std::span<const X25_PVC_RECORD> circuits) {
    const auto lowest = std::min_element(circuits.begin(), circuits.end(), [](const auto& a, const auto& b) {
        return a.logical_channel_number < b.logical_channel_number;
    });
    // With no circuits, `lowest` is the end of the span and must not be read. Circuits on channels
    // 3, 4 and 5 give low 3 and count 3.
    link.low_pvc_number = circuits.empty() ? Le16(0) : lowest->logical_channel_number;
    link.number_pvc = static_cast<uint16_t>(circuits.size());
}

std::optional<Msg> pvc_range_fault(const X25_LINK_RECORD& link) {
    return fault_of_first(ranges_of(link));
}

std::vector<Msg> channel_range_faults(const X25_LINK_RECORD& link) {
    const auto ranges = ranges_of(link);
    std::vector<Msg> faults;
    bool overlap_named = false;
    for (size_t first = 0; first < ranges.size(); ++first) {
        const auto fault = fault_of_first(std::span(ranges).subspan(first));
        // The flag is set only by an overlap, because the test stops before `exchange` for other
        // faults. The first overlap is kept and later ones are skipped, while a range that runs
        // too high is named each time.
        if (!fault || (fault == Msg::ChannelRangesOverlap && std::exchange(overlap_named, true))) continue;
        faults.push_back(*fault);
    }
    return faults;
}

}  // namespace tellurin
