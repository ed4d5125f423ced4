#include "nodedef/lookup/searches.h"

#include <tellurin/nodedef2.h>

#include <algorithm>

#include "base/text.h"
#include "cfgutil/conversions.h"
#include "cfgutil/verb_services.h"
#include "nodedef/lookup/entries.h"
#include "nodedef/qualified_names.h"

namespace tellurin::nodedef {
namespace {

constexpr uint8_t default_sap = 4;

struct Address {
    Bytes<sizeof LOGICAL_LINK_VERB::destination_address> bytes{};
    size_t length = 0;

    bool operator==(const Address&) const = default;
};

/// On a LAN, an address without a SAP means the default one.
Address full_address(const LOGICAL_LINK_VERB& link, bool on_lan) {
    Address address;
    address.length = std::min<size_t>(link.destination_address_length, address.bytes.size());
    std::copy_n(link.destination_address.begin(), address.length, address.bytes.begin());
    if (on_lan && address.length == lan_address_length) address.bytes[address.length++] = default_sap;
    return address;
}

bool names_its_partner(const LOGICAL_LINK_VERB& link) {
    return is_given(link.fq_adjacent_cp_name) && link.fq_adjacent_cp_name.chars[0] != ' ';
}

/// Links without an address are told apart by who is expected to call in.
bool expect_different_callers(const LOGICAL_LINK_VERB& first, const LOGICAL_LINK_VERB& second) {
    return first.adjacent_node_id != second.adjacent_node_id ||
           (names_its_partner(first) && names_its_partner(second) &&
            first.fq_adjacent_cp_name != second.fq_adjacent_cp_name);
}

bool same_destination(const LOGICAL_LINK_VERB& first, const LOGICAL_LINK_VERB& second, bool on_lan) {
    if (first.dlc_name != second.dlc_name) return false;
    if (is_given(first.x25_dir_entry_name) && is_given(second.x25_dir_entry_name)) {
        return first.x25_dir_entry_name == second.x25_dir_entry_name;
    }
    return first.adapter_number == second.adapter_number &&
           first.outgoing_dir_entry_name == second.outgoing_dir_entry_name &&
           full_address(first, on_lan) == full_address(second, on_lan) &&
           (first.destination_address_length != 0 || !expect_different_callers(first, second));
}

/// The first holder of the address whose link, as `link_of` gives it, leads to the same PU.
template <class LinkOf>
Found holder_of(Lookups& lookups, const NameSpace& space, const Nau& nau, const void* stop_at, LinkOf link_of) {
    const auto on_same_pu = [&](const Found& found) { return SAME_PU_NAME(lookups, nau.link_name, link_of(found)); };
    return lookups.find(space, address_key(nau.address), stop_at, std::cref(on_same_pu));
}

SnaName local_alias_of(const Lookups& lookups, const CNOS_VERB& cnos) {
    if (is_given(cnos.local_lu_alias)) return cnos.local_lu_alias;
    const DEFAULTS_VERB* defaults = lookups.control().verbs<DEFAULTS_VERB>().first();
    if (defaults && is_given(defaults->default_local_lu_alias)) return defaults->default_local_lu_alias;
    return lookups.node().cp_alias;
}

QualifiedName partner_of(Lookups& lookups, const CNOS_VERB& cnos) {
    const SnaName& alias = cnos.partner_lu_alias;
    if (!is_given(alias)) return cnos.fq_partner_lu_name;
    if (const auto* lu = lookups.find(names::partner_alias, alias).as<PARTNER_LU_VERB>()) return lu->fq_partner_lu_name;
    if (const auto* lu = lookups.find(names::local_alias, alias).as<LOCAL_LU_VERB>()) {
        return lookups.qualified(lu->lu_name);
    }
    if (const auto* node = lookups.find(names::cp_alias, alias).as<LOCAL_CP_VERB>()) return node->fq_cp_name;
    return QualifiedName::blank();
}

}  // namespace

QualifiedName located_name(const PARTNER_LU_LOCATION_VERB& location) {
    return qualified_name(location.partner_lu_name.view(), location.fq_owning_cp_name);
}

Found find_local_alias(Lookups& lookups, const SnaName& alias, const VERB_HEADER* stop_at) {
    const Found lu = lookups.find(names::local_alias, alias, stop_at);
    return lu ? lu : lookups.find(names::cp_alias, alias, stop_at);
}

ADAPTER_RECORD* find_adapter(Lookups& lookups, const SnaName& dlc_name, uint16_t number, const VERB_HEADER* stop_at) {
    const auto has_number = [number](const Found& found) {
        return found.as<ADAPTER_RECORD>()->adapter_number == number;
    };
    return lookups.find(names::adapter_dlc, dlc_name, stop_at, has_number).as<ADAPTER_RECORD>();
}

bool same_dlc(const SnaName& first, const SnaName& second) {
    constexpr size_t telling_length = 4;
    return same_name(first.view().substr(0, telling_length), second.view().substr(0, telling_length));
}

std::optional<uint8_t> first_multi_line_adapter(const SnaName& dlc_name) {
    constexpr uint8_t first_multi_line_sdlc_adapter = 2;
    constexpr uint8_t first_multi_line_idlc_adapter = 16;
    if (same_dlc(dlc_name, dlc::sdlc)) return first_multi_line_sdlc_adapter;
    if (same_dlc(dlc_name, dlc::idlc)) return first_multi_line_idlc_adapter;
    return std::nullopt;
}

LOGICAL_LINK_VERB* find_same_destination(Lookups& lookups, const LOGICAL_LINK_VERB& link) {
    const std::optional<uint8_t> multi_line = first_multi_line_adapter(link.dlc_name);
    if (multi_line && link.adapter_number >= *multi_line) return nullptr;

    const bool on_lan = is_lan_adapter(link.dlc_name, lookups.control());
    for (LOGICAL_LINK_VERB& earlier : lookups.control().verbs<LOGICAL_LINK_VERB>()) {
        if (&earlier == &link) break;
        if (same_destination(link, earlier, on_lan)) return &earlier;
    }
    return nullptr;
}

bool SAME_PU_NAME(Lookups& lookups, const SnaName& first_link, const SnaName& second_link) {
    if (is_given(first_link) == is_given(second_link)) {
        return !is_given(first_link) || same_name(first_link, second_link);
    }
    const auto* link =
        lookups.find(names::link, is_given(first_link) ? first_link : second_link).as<LOGICAL_LINK_VERB>();
    if (!link) return false;
    return (link->solicit_sscp_session == 1 && !is_given(link->pu_name)) ||
           same_name(link->pu_name, lookups.default_pu_name());
}

LOCAL_LU_VERB* local_lu_at(Lookups& lookups, const Nau& nau, const void* stop_at) {
    const auto link_of = [](const Found& lu) { return lu.as<LOCAL_LU_VERB>()->host_link_name; };
    return holder_of(lookups, names::local_lu_address, nau, stop_at, link_of).as<LOCAL_LU_VERB>();
}

LUA_VERB* lua_at(Lookups& lookups, const Nau& nau, const void* stop_at) {
    const auto link_of = [](const Found& lu) { return lu.as<LUA_VERB>()->host_link_name; };
    return holder_of(lookups, names::lua_address, nau, stop_at, link_of).as<LUA_VERB>();
}

const WORKSTATION_LU_ENTRY* workstation_lu_at(Lookups& lookups, const Nau& nau, const void* stop_at) {
    const auto entry_of = [](const Found& lu) { return static_cast<const WORKSTATION_LU_ENTRY*>(lu.entry); };
    const auto link_of = [&](const Found& lu) { return entry_of(lu)->host_link_name; };
    return entry_of(holder_of(lookups, names::workstation_lu_address, nau, stop_at, link_of));
}

Found lu_3270_at(Lookups& lookups, const Nau& nau) {
    const auto link_of = [](const Found& lu) { return lu.as<LU_3270_ENTRIES>()->link_names[lu_3270_index(lu)]; };
    return holder_of(lookups, names::lu_3270_address, nau, nullptr, link_of);
}

size_t lu_3270_index(const Found& lu) {
    return static_cast<size_t>(static_cast<const SnaName*>(lu.entry) - &lu.as<LU_3270_ENTRIES>()->lu_names[0]);
}

const GATEWAY_POOL_ENTRY* pool_at(Lookups& lookups, const Nau& nau) {
    const GATEWAY_HOST_VERB* host = lookups.control().verbs<GATEWAY_HOST_VERB>().find(
        [&](const GATEWAY_HOST_VERB& each) { return SAME_PU_NAME(lookups, nau.link_name, each.host_link_name); });
    if (!host) return nullptr;
    return find_pool(*host, [&](const GATEWAY_POOL_ENTRY&, std::span<const ByteRange> ranges) {
        return std::any_of(ranges.begin(), ranges.end(), [&](ByteRange range) { return range.holds(nau.address); });
    });
}

bool has_pool(Lookups& lookups, const SnaName& link_name, const SnaName& pool_name) {
    const auto* host = lookups.find(names::gateway_host, link_name).as<GATEWAY_HOST_VERB>();
    return host && find_pool(*host, [&](const GATEWAY_POOL_ENTRY& pool, std::span<const ByteRange>) {
               return same_name(pool.pool_name, pool_name);
           });
}

bool is_used_by_workstation(const CONTROL_INFO& control, const SnaName& link_name) {
    for (const GATEWAY_WORKSTATION_VERB& station : control.verbs<GATEWAY_WORKSTATION_VERB>()) {
        if (same_name(station.workstation_name, link_name)) return true;
        for (const WORKSTATION_LU_ENTRY& lu : lus_of(station)) {
            if (same_name(lu.host_link_name, link_name)) return true;
        }
    }
    return false;
}

SessionTriple SessionTriple::key() const {
    SessionTriple folded = *this;
    upper_case(writable_bytes_of(folded.partner));
    upper_case(writable_bytes_of(folded.mode));
    return folded;
}

SessionTriple resolve_cnos(Lookups& lookups, const CNOS_VERB& cnos) {
    return {local_alias_of(lookups, cnos), partner_of(lookups, cnos), cnos.mode_name};
}

CNOS_VERB* find_earlier_cnos(Lookups& lookups, const CNOS_VERB& cnos) {
    const SessionTriple key = resolve_cnos(lookups, cnos).key();
    return lookups.find(names::session_limits, text_of(bytes_of(key)), &header_of(cnos)).as<CNOS_VERB>();
}

bool has_outgoing_entry(const CONTROL_INFO& control, std::string_view name) {
    const auto* directory = static_cast<const DIRECTORY_LOOKUP*>(control.directory_lookup);
    if (!directory || !directory->read_outgoing_entry) return true;

    OUTGOING_ENTRY_REQUEST request{};
    copy_c_text(request.name, name);
    directory->read_outgoing_entry(directory->context, &request);

    ByteBuffer entry(request.size_needed);
    request.size = request.size_needed;
    request.buffer = entry.data();
    return directory->read_outgoing_entry(directory->context, &request) == 0;
}

}  // namespace tellurin::nodedef
