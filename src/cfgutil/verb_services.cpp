/*
 * Fills in logical links from an address or a link kind, by lookups in the verbs of one
 * configuration. An X.25 address is resolved to the name of a directory entry, directly by its
 * digits or through the permanent circuit that its channel number selects; other addresses are
 * copied as bytes. The searches pass over verbs marked deleted.
 */
#include "cfgutil/verb_services.h"

#include <algorithm>

#include "base/drive_path.h"
#include "cfgutil/conversions.h"
#include "formats/connection_records.h"
#include "formats/verbs/node_verbs.h"

namespace tellurin {
namespace {

/// An X.25 address that stands for a permanent circuit, as the directory lines of LUPROF.DAT have it.
struct ChannelAddress {
    // 0xFF is no digit character, so the first byte alone tells this form from a numeric address.
    static constexpr uint8_t mark = 0xFF;

    uint8_t first;
    uint8_t channel_high;
    uint8_t channel_low;
};

// Goes from channel number to circuit name to directory entry. The bytes FF 01 02 give channel
// 0x0102, or 258, and a circuit counts only when it carries SNA. Null when either search fails.
const X25_DIRECTORY_ENTRY* entry_of_channel(const ChannelAddress& address, const CONTROL_INFO& control) {
    const auto* circuit = control.verbs<X25_NAME_ENTRY>().find([&](const X25_NAME_ENTRY& name) {
        return name.carries_sna == 1 &&
               name.logical_channel_number == (address.channel_high << 8 | address.channel_low);
    });
    if (!circuit) return nullptr;
    return control.verbs<X25_DIRECTORY_ENTRY>().find([&](const X25_DIRECTORY_ENTRY& entry) {
        return entry.address_kind == X25AddressKind::ByName && same_name(entry.pvc_name, circuit->name);
    });
}

const X25_DIRECTORY_ENTRY* entry_of_address(ByteView address, const CONTROL_INFO& control) {
    const auto channel = load_padded<ChannelAddress>(address);
    if (channel.first == ChannelAddress::mark) return entry_of_channel(channel, control);
    return control.verbs<X25_DIRECTORY_ENTRY>().find([&](const X25_DIRECTORY_ENTRY& entry) {
        // The stored address is cut to its own length but the given one is compared whole, so a
        // five-digit entry does not match a six-digit address that begins with it.
        return entry.address_kind == X25AddressKind::Numeric &&
               entry.address.view().substr(0, entry.address_length) == text_of(address);
    });
}

struct LinkKind {
    uint16_t kind;
    AdjacentNodeType adjacent_node_type;
    bool has_cp_sessions;  ///< such a link is never a limited resource
    bool activates_at_startup;
};

constexpr LinkKind link_kinds[] = {
    {LINK_KIND_NETWORK_NODE, AdjacentNodeType::NetworkNode, true, true},
    {LINK_KIND_TYPE_0, AdjacentNodeType::Type0, false, false},
    {LINK_KIND_TYPE_1, AdjacentNodeType::Type1, false, false},
    {LINK_KIND_TYPE_1_AT_STARTUP, AdjacentNodeType::Type1, false, true},
    {LINK_KIND_TYPE_0_WITH_CP_SESSIONS, AdjacentNodeType::Type0, true, false},
};

}  // namespace

bool is_lan_adapter(const Text<8>& dlc_name, const CONTROL_INFO& control) {
    const auto* profile = control.verbs<DLC_PROFILE_RECORD>().find(
        [&](const DLC_PROFILE_RECORD& candidate) { return candidate.dlc_name == dlc_name; });
    return profile && profile->module_name == lan_module_name;
}

void set_link_destination(LOGICAL_LINK_VERB& link, const Text<8>& dlc_name, uint8_t adapter_number, ByteView address,
                          const CONTROL_INFO& control) {
    link.control.opcode = Opcode::LogicalLink;
    link.dlc_name = dlc_name;
    link.adapter_number = adapter_number;
    if (dlc_name == dlc::x25) {
        const X25_DIRECTORY_ENTRY* entry = entry_of_address(address, control);
        link.x25_dir_entry_name = entry ? entry->name : SnaName::blank();
    } else {
        // A longer address is cut to the field. The length is stored first because the copy is
        // bounded by it.
        link.destination_address_length =
            static_cast<uint8_t>(std::min(address.size(), link.destination_address.size()));
        std::copy_n(address.begin(), link.destination_address_length, link.destination_address.begin());
    }
}

void apply_link_kind(LOGICAL_LINK_VERB& link, uint16_t kind, const CONTROL_INFO& control) {
    for (const LinkKind& row : link_kinds) {
        if (row.kind != kind) continue;
        link.adjacent_node_type = row.adjacent_node_type;
        link.cp_cp_session_support = row.has_cp_sessions;
        link.activate_at_startup = row.activates_at_startup;
        // Without CP sessions the link keeps the setting it came with.
        if (row.has_cp_sessions) link.limited_resource = LimitedResource::No;
    }
    // The row's false is only provisional: this kind is activated at startup when the first local
    // CP is a network node, and not when there is none.
    if (kind == LINK_KIND_TYPE_0_WITH_CP_SESSIONS) {
        const auto* node = control.verbs<LOCAL_CP_VERB>().first();
        link.activate_at_startup = node && node->node_type == NodeType::NetworkNode;
    }
}

}  // namespace tellurin
