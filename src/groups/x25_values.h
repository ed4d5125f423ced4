// The kinds of value that the X.25 groups have in common.
#pragma once

#include <bit>

#include "formats/x25_records.h"
#include "groups/record_group.h"

namespace tellurin::x25 {

constexpr int32_t highest_channel = 4095;
constexpr int32_t smallest_packet = 16;
constexpr int32_t largest_packet = 4096;
constexpr int32_t largest_window = 127;

// The narrower limits of a link that keeps to the earlier edition, or counts modulo 8.
constexpr int32_t largest_earlier_packet = 1024;
constexpr int32_t largest_modulo_8_window = 7;

/// 0, where the range lets it through, leaves the size to the link.
inline ValueResult<> is_packet_size(const ConvertedValue& size) {
    if (size.number == 0) return {};
    if (size.number < smallest_packet || !std::has_single_bit(static_cast<uint32_t>(size.number))) {
        return Msg::NotAPacketSize;
    }
    return {};
}

constexpr Codec packet_size(int32_t least) {
    return number(least, largest_packet).checked_by(is_packet_size);
}
constexpr Codec window(int32_t least) {
    return number(least, largest_window);
}

constexpr Codec name = text(upper(CharClass::Name), 1, 8);
constexpr Codec link_name = text(upper(CharClass::SnaName), 1, 8);
constexpr Codec channel = number(0, highest_channel);
constexpr Codec edition = choice(1, 2);
constexpr Codec address = text(CharClass::Decimal, 1, X25Address::size());
constexpr Codec address_extension = text(CharClass::Decimal, 1, X25AddressExtension::size()).trimmed();

}  // namespace tellurin::x25
