/*
 * Exposes the searches over a configuration's verbs as plain functions with untyped pointers. Most
 * of them read the key as a fixed-size name and go through find_name, which picks a name space, or
 * directly through look_up, which creates a Lookups for that one call and turns the result into a
 * pointer. A null result means that nothing was found or that the key or the control info was
 * missing. The pointers returned lead into the caller's configuration and are not copies.
 */
#include <tellurin/nodedef2.h>

#include <cstring>

#include "base/entry.h"
#include "base/text.h"
#include "nodedef/lookup/searches.h"
#include "nodedef/qualified_names.h"

using namespace tellurin;
using namespace tellurin::nodedef;

namespace {

// Views the caller's buffer in place, so it must hold a complete Field, with its padding; a
// shorter C string would be read past its end.
template <class Field>
const Field& field(const char* key) {
    return *reinterpret_cast<const Field*>(key);
}

// The overloads let look_up take searches that return a plain pointer as well as those that return
// a Found. Constness is dropped because the interface hands out writable pointers.
void* answer(const void* place) {
    return const_cast<void*>(place);
}
void* answer(const Found& found) {
    return found.as<uint8_t>();
}

/// Without a key or a control info nothing is found.
template <class Search>
void* look_up(const void* key, CONTROL_INFO* info, Search search) {
    if (!key || !info) return nullptr;
    return guarded_entry<void*>(nullptr, [&] {
        // Lives for this call only, so changes that the caller makes to the verbs between two
        // calls are seen.
        Lookups lookups(*info);
        return answer(search(lookups));
    });
}

template <class Field>
void* find_name(const NameSpace& space, const char* key, const void* stop_at, CONTROL_INFO* info,
                uint16_t pattern = 0) {
    // Only the value 1 turns wildcards on; any other value, not just 0, looks for the name itself.
    return look_up(key, info, [&](Lookups& lookups) {
        const std::string_view name = field<Field>(key).view();
        return pattern == 1 ? lookups.find_matching(space, name, stop_at) : lookups.find(space, name, stop_at);
    });
}

}  // namespace

// In these functions `stop_at` ends the search before the given verb, which is itself not
// examined. A caller can pass a verb to learn whether an earlier one already has its name, or null
// to search the whole list.
void* FIND_CN_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<QualifiedName>(names::connection_network, key, stop_at, info);
}

void* FIND_LINK_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<SnaName>(names::link, key, stop_at, info);
}

void* FIND_ADJACENT_CP_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<QualifiedName>(names::adjacent_cp, key, stop_at, info);
}

// The key is a QualifiedName here, while the next two functions read the shorter SnaName, so their
// buffers are not interchangeable.
void* FIND_PLU_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<QualifiedName>(names::partner_lu, key, stop_at, info);
}

void* FIND_PLU_UNINT_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<SnaName>(names::uninterpreted_name, key, stop_at, info);
}

void* FIND_PLU_ALIAS(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<SnaName>(names::partner_alias, key, stop_at, info);
}

// This and the next two take the same kind of key and differ only in the name space, so a mix-up
// would compile and simply search the wrong names.
void* FIND_PLOC_PLU_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<QualifiedName>(names::located_lu, key, stop_at, info);
}

void* FIND_PLOC_CP_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<QualifiedName>(names::owning_cp, key, stop_at, info);
}

void* FIND_PLOC_NN_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<QualifiedName>(names::serving_node, key, stop_at, info);
}

void* FIND_COS_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<SnaName>(names::cos, key, stop_at, info);
}

void* FIND_MODE_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<SnaName>(names::mode, key, stop_at, info);
}

void* FIND_TP_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<TpName>(names::tp, key, stop_at, info);
}

void* FIND_SYM_DEST_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return find_name<SnaName>(names::destination, key, stop_at, info);
}

// Does not use find_name because the key must first go through pu_or_default, which needs the
// Lookups.
void* FIND_PU_NAME(const char* key, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return look_up(key, info, [&](Lookups& lookups) {
        return lookups.find(names::pu, lookups.pu_or_default(field<SnaName>(key)), stop_at);
    });
}

// Takes no stop, so the whole list is searched.
void* FIND_X25_DIRECTORY(const char* key, CONTROL_INFO* info) {
    return find_name<SnaName>(names::x25_entry, key, nullptr, info);
}

void* FIND_ADAPTER(const char* dlc_name, uint8_t adapter_number, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return look_up(dlc_name, info, [&](Lookups& lookups) {
        return find_adapter(lookups, field<SnaName>(dlc_name), adapter_number, stop_at);
    });
}

void* FIND_LUA_NAME(const char* key, const VERB_HEADER* stop_at, uint16_t pattern, CONTROL_INFO* info) {
    return find_name<QualifiedName>(names::lua, key, stop_at, info, pattern);
}

// The node's own alias is tried only when no local LU matches and `include_node` is not zero. That
// second search ignores `pattern`, so wildcards apply to the local LUs alone.
void* FIND_LLU_ALIAS(const char* key, uint16_t include_node, const VERB_HEADER* stop_at, uint16_t pattern,
                     CONTROL_INFO* info) {
    void* lu = find_name<SnaName>(names::local_alias, key, stop_at, info, pattern);
    return lu || !include_node ? lu : find_name<SnaName>(names::cp_alias, key, stop_at, info);
}

// Each flag switches on one search, and local LUs come first. `stop_at` limits only those; the
// 3270 entries are searched in full. With both flags zero the result is null.
void* FIND_LLU_NAME(const char* key, uint16_t local_lus, uint16_t entries_3270, const VERB_HEADER* stop_at,
                    CONTROL_INFO* info) {
    void* lu = local_lus ? find_name<QualifiedName>(names::local_lu, key, stop_at, info) : nullptr;
    return lu || !entries_3270 ? lu : find_name<QualifiedName>(names::lu_3270, key, nullptr, info);
}

// The stop is an entry inside a verb here, not a verb, so earlier entries of the same verb are
// still searched.
void* FIND_GW_WORKSTATION_NAME(const char* key, const void* stop_at_entry, CONTROL_INFO* info) {
    return find_name<QualifiedName>(names::workstation_lu, key, stop_at_entry, info);
}

// An address is looked up together with its link, so both parts have to be given; a null link name
// finds nothing.
void* FIND_LLU_NAU(uint8_t nau, const char* link_name, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return look_up(link_name, info, [&](Lookups& lookups) {
        return local_lu_at(lookups, {nau, field<SnaName>(link_name)}, stop_at);
    });
}

void* FIND_LUA_NAU(uint8_t nau, const char* link_name, const VERB_HEADER* stop_at, CONTROL_INFO* info) {
    return look_up(link_name, info, [&](Lookups& lookups) {
        return lua_at(lookups, {nau, field<SnaName>(link_name)}, stop_at);
    });
}

void* FIND_3270_NAU(uint8_t nau, const char* link_name, uint16_t* entry_index, CONTROL_INFO* info) {
    // Cleared before look_up can return early, so the caller has a defined value even without a
    // key. Whether an LU was found must be judged by the returned pointer.
    if (entry_index) *entry_index = 0;
    return look_up(link_name, info, [&](Lookups& lookups) {
        const Found lu = lu_3270_at(lookups, {nau, field<SnaName>(link_name)});
        if (lu && entry_index) *entry_index = static_cast<uint16_t>(lu_3270_index(lu));
        return lu;
    });
}

void* FIND_GW_WORKSTATION_NAU(uint8_t nau, const char* link_name, const void* stop_at_entry, CONTROL_INFO* info) {
    return look_up(link_name, info, [&](Lookups& lookups) {
        return workstation_lu_at(lookups, {nau, field<SnaName>(link_name)}, stop_at_entry);
    });
}

void* FIND_GW_HOST_POOL_NAU(uint8_t nau, const char* link_name, CONTROL_INFO* info) {
    return look_up(link_name, info, [&](Lookups& lookups) {
        return pool_at(lookups, {nau, field<SnaName>(link_name)});
    });
}

// `link` is cast without a check and must point to a LOGICAL_LINK_VERB itself.
void* FIND_REMOTE_LS(const void* link, CONTROL_INFO* info) {
    return look_up(link, info, [&](Lookups& lookups) {
        return find_same_destination(lookups, *static_cast<const LOGICAL_LINK_VERB*>(link));
    });
}

// Gives two answers: the resolved names go into the buffers, and the return value is the result of
// find_earlier_cnos. The names are written even if that finds nothing, but not when `cnos` or
// `info` is null. Each buffer is optional and must otherwise hold the full padded field, as no
// terminator is added.
void* FIND_CNOS(const void* cnos, char* local_lu_alias, char* partner_lu_name, char* mode_name, CONTROL_INFO* info) {
    return look_up(cnos, info, [&](Lookups& lookups) {
        const auto& verb = *static_cast<const CNOS_VERB*>(cnos);
        const SessionTriple triple = resolve_cnos(lookups, verb);
        if (local_lu_alias) std::memcpy(local_lu_alias, &triple.local_alias, sizeof triple.local_alias);
        if (partner_lu_name) std::memcpy(partner_lu_name, &triple.partner, sizeof triple.partner);
        if (mode_name) std::memcpy(mode_name, &triple.mode, sizeof triple.mode);
        return find_earlier_cnos(lookups, verb);
    });
}

uint16_t FIND_OCDT_ENTRY_NAME(const char* name, CONTROL_INFO* info) {
    return guarded_entry<uint16_t>(0, [&] { return info && has_outgoing_entry(*info, c_text(name)); });
}

// The number of the gateway host list asks whether a host verb uses the link; every other number
// asks about workstations.
uint16_t CHECK_FOR_GATEWAY_ASSOCIATION(const char* link_name, CONTROL_INFO* info, uint16_t list) {
    if (list == to_number(VerbList::GatewayHosts))
        return find_name<SnaName>(names::gateway_host, link_name, nullptr, info) != nullptr;
    return link_name && info && is_used_by_workstation(*info, field<SnaName>(link_name));
}

// A node takes precedence over `network_source`, and with neither the source is an empty name.
// `qualified` receives a whole QualifiedName without a terminator, and stays untouched if it or
// `name` is null.
void MAKE_FQ_NAME(const VERB_HEADER* node, const char* network_source, const char* name, uint16_t name_length,
                  char* qualified) {
    if (!name || !qualified) return;
    QualifiedName source{};
    if (node) {
        source = body_of<LOCAL_CP_VERB>(*node).fq_cp_name;
    } else if (network_source) {
        source = field<QualifiedName>(network_source);
    }
    const QualifiedName result = qualified_name({name, name_length}, source);
    std::memcpy(qualified, &result, sizeof result);
}
