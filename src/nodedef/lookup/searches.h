// The lookups that take more than a name.
#pragma once

#include "formats/connection_records.h"
#include "nodedef/lookup/lookups.h"

namespace tellurin::nodedef {

/// The key of the name spaces of NAU addresses. It refers to its argument.
inline std::string_view address_key(const uint8_t& address) {
    return text_of(bytes_of(address));
}

/// The partner LU of a location, in the network of its owning CP unless it names another.
QualifiedName located_name(const PARTNER_LU_LOCATION_VERB& location);

/// A local LU, or else the node.
Found find_local_alias(Lookups& lookups, const SnaName& alias, const VERB_HEADER* stop_at = nullptr);

ADAPTER_RECORD* find_adapter(Lookups& lookups, const SnaName& dlc_name, uint16_t number,
                             const VERB_HEADER* stop_at = nullptr);

/// The first four characters tell the DLCs apart.
bool same_dlc(const SnaName& first, const SnaName& second);

/// The SDLC and IDLC adapters from a certain number on stand for several lines. Nothing for the other DLCs.
std::optional<uint8_t> first_multi_line_adapter(const SnaName& dlc_name);

/// An earlier link that reaches the same partner.
LOGICAL_LINK_VERB* find_same_destination(Lookups& lookups, const LOGICAL_LINK_VERB& link);

/// A link name that is not given stands for the link that activates the control point's own PU.
bool SAME_PU_NAME(Lookups& lookups, const SnaName& first_link, const SnaName& second_link);

/// A NAU address on the PU of a host link.
struct Nau {
    uint8_t address;
    SnaName link_name;
};

LOCAL_LU_VERB* local_lu_at(Lookups& lookups, const Nau& nau, const void* stop_at = nullptr);
LUA_VERB* lua_at(Lookups& lookups, const Nau& nau, const void* stop_at = nullptr);
const WORKSTATION_LU_ENTRY* workstation_lu_at(Lookups& lookups, const Nau& nau, const void* stop_at = nullptr);
/// The entry is the LU's name in the record.
Found lu_3270_at(Lookups& lookups, const Nau& nau);
size_t lu_3270_index(const Found& lu);

/// These two look at the first gateway host of the link only.
const GATEWAY_POOL_ENTRY* pool_at(Lookups& lookups, const Nau& nau);
bool has_pool(Lookups& lookups, const SnaName& link_name, const SnaName& pool_name);

/// As its own link, or as the host link of one of its LUs.
bool is_used_by_workstation(const CONTROL_INFO& control, const SnaName& link_name);

/// What a session-limit verb applies to, with its defaults and aliases resolved.
struct SessionTriple {
    SnaName local_alias;
    QualifiedName partner;  ///< blank when its alias is not defined
    SnaName mode;

    /// Equal, byte for byte, for triples that mean the same.
    SessionTriple key() const;
};

SessionTriple resolve_cnos(Lookups& lookups, const CNOS_VERB& cnos);
CNOS_VERB* find_earlier_cnos(Lookups& lookups, const CNOS_VERB& cnos);

/// Asks the connection directory that the caller of the verification has lent; true when it has lent none.
bool has_outgoing_entry(const CONTROL_INFO& control, std::string_view name);

}  // namespace tellurin::nodedef
