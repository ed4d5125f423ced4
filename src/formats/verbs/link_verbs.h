// The verbs that connect the node to others.
#pragma once

#include "formats/verbs/codec.h"

namespace tellurin {

/// The data link controls, by the names that verbs and adapter records carry.
namespace dlc {
constexpr SnaName token_ring = SnaName::padded("QOXTRNET");
constexpr SnaName pc_network = SnaName::padded("QOXPCNET");
constexpr SnaName kolvanet = SnaName::padded("KOLVANET");
constexpr SnaName sdlc = SnaName::padded("SDLC");
constexpr SnaName x25 = SnaName::padded("X25DLC");
constexpr SnaName twinax = SnaName::padded("TWINAX");
constexpr SnaName idlc = SnaName::padded("QOXIDLC");
}  // namespace dlc

struct ADAPTER_ENTRY {
    SnaName dlc_name;
    uint8_t adapter_number;
    Reserved<1> reserved;
};

constexpr size_t max_connection_network_adapters = 5;

struct CONNECTION_NETWORK_VERB {
    static constexpr Opcode opcode = Opcode::ConnectionNetwork;
    static constexpr VerbList list = VerbList::ConnectionNetworks;

    VerbControl control;
    QualifiedName name;
    Reserved<38> reserved_35;
    uint8_t adapter_count;
    Reserved<1> reserved_74;
};
static_assert(sizeof(CONNECTION_NETWORK_VERB) == 75 && sizeof(ADAPTER_ENTRY) == 10);

struct ConnectionNetwork : VariableVerb<CONNECTION_NETWORK_VERB> {
    std::vector<ADAPTER_ENTRY> adapters;

    void parts(auto& visitor) { visitor.repeated(head.adapter_count, adapters); }
};

/// Coded values without a name of their own are named by their number in a response file.
enum class AdjacentNodeType : uint8_t { Type0 = 0, Type1 = 1, NetworkNode = 2 };
enum class LimitedResource : uint8_t { No = 0, Yes = 1, NotSet = 255 };
enum class LinkStationRole : uint8_t { Role0 = 0, Role1 = 1, Role3 = 3, NotSet = 255 };

/// The stored codes of the security levels 0 to 6 and of the propagation delays 0 to 5 of a transmission group.
inline constexpr std::array<uint8_t, 7> tg_security_codes = {0x01, 0x20, 0x40, 0x60, 0x80, 0xA0, 0xC0};
inline constexpr std::array<uint8_t, 6> tg_delay_codes = {0, 76, 113, 145, 153, 255};

/// A transmission-group characteristic of a link that is left to the adapter.
constexpr uint16_t characteristic_not_set = 0xFFFF;
constexpr int32_t capacity_not_set = -1;

struct LOGICAL_LINK_VERB {
    static constexpr Opcode opcode = Opcode::LogicalLink;
    static constexpr VerbList list = VerbList::LogicalLinks;

    VerbControl control;
    SnaName link_name;
    QualifiedName fq_adjacent_cp_name;
    AdjacentNodeType adjacent_node_type;
    SnaName dlc_name;
    Reserved<4> reserved_52;
    NodeId node_id;  ///< zeros: none
    uint8_t adapter_number;
    uint8_t destination_address_length;
    Bytes<16> destination_address;
    Text<16> outgoing_dir_entry_name;  ///< ends at a NUL
    SnaName x25_dir_entry_name;
    uint8_t preferred_nn_server;
    uint8_t cp_cp_session_support;
    uint8_t activate_at_startup;
    LimitedResource limited_resource;
    LinkStationRole link_station_role;
    Reserved<1> reserved_107;
    LeSigned32 effective_capacity;
    Le16 cost_per_connect_time;
    Le16 cost_per_byte;
    Le16 security;           ///< one of tg_security_codes
    Le16 propagation_delay;  ///< one of tg_delay_codes
    Le16 user_defined_1;
    Le16 user_defined_2;
    Le16 user_defined_3;
    SnaName pu_name;
    NodeId adjacent_node_id;       ///< zeros: none
    uint8_t link_byte;             ///< for the running node; always 255
    uint8_t solicit_sscp_session;  ///< the link activates a PU
    uint8_t gateway_link;          ///< set by the verification when a gateway workstation uses the link
    Reserved<1> reserved_141;
    Le16 extension_length;  ///< not 0: a LINK_IDLC_EXTENSION follows
};
static_assert(sizeof(LOGICAL_LINK_VERB) == 144 && offsetof(LOGICAL_LINK_VERB, node_id) == 56);
static_assert(offsetof(LOGICAL_LINK_VERB, effective_capacity) == 108 &&
              offsetof(LOGICAL_LINK_VERB, adjacent_node_id) == 134);

/// The protocol values of a link over the IDLC; 0 is "not set".
struct LINK_IDLC_EXTENSION {
    Le16 t200;
    Le16 t203;
    Le16 n201;
    uint8_t n200;
    uint8_t k;
    uint8_t nw;
    Reserved<7> reserved;
};
static_assert(sizeof(LINK_IDLC_EXTENSION) == 16);

struct LogicalLink : VariableVerb<LOGICAL_LINK_VERB> {
    std::optional<LINK_IDLC_EXTENSION> idlc;

    void parts(auto& visitor) { visitor.extension(head.extension_length, idlc); }
};

enum class LinkActivation : uint8_t {
    Named = 1,
    Generated = 255,  ///< no name: added by the verification for the links that activate at startup
};

struct LINK_ACTIVATION_VERB {
    static constexpr Opcode opcode = Opcode::LinkActivation;
    static constexpr VerbList list = VerbList::LinkActivations;

    VerbControl control;
    SnaName link_name;
    LinkActivation activation;
};
static_assert(sizeof(LINK_ACTIVATION_VERB) == 27);

}  // namespace tellurin
