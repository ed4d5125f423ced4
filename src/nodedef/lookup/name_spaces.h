// The kinds of name that the verbs of a configuration hold, and by which they are looked up.
#pragma once

#include <string_view>

#include "cfgutil/control_info.h"

namespace tellurin::nodedef {

class Lookups;

/// Receives the keys of one verb.
class KeySink {
public:
    /// `entry` is the repeated entry that holds the key, where a search may end at one or answer with one.
    virtual void offer(std::string_view key, const void* entry = nullptr) = 0;

protected:
    ~KeySink() = default;
};

enum class Case { Ignored, Exact };

struct NameSpace {
    VerbList list;
    Case comparison;
    void (*keys_of)(const VERB_HEADER& verb, Lookups& lookups, KeySink& sink);
};

namespace names {

// Qualified names. Those that a verb holds without a network id have the node's, or (`located_lu`) the owning CP's.
extern const NameSpace connection_network, adjacent_cp, local_lu, lu_3270, lua, workstation_lu, partner_lu, located_lu,
    owning_cp, serving_node;

// Aliases and plain names. `pu` is that of each link which activates one; `workstation_dlc` is the DLC of each
// workstation that has no name.
extern const NameSpace cp_alias, local_alias, partner_alias, uninterpreted_name, plain_lua, link, pu, cos, mode, tp,
    destination, user, lu_password_alias, gateway_host, workstation, workstation_dlc, verb_100, verb_103, verb_105,
    lua_pool, lua_access, dependent_access, independent_access, attach_route, adapter_dlc, x25_entry;

// The key is the one byte of a NAU address, on whichever PU.
extern const NameSpace local_lu_address, lua_address, workstation_lu_address, lu_3270_address;

// The key is `SessionTriple::key`.
extern const NameSpace session_limits;

}  // namespace names

}  // namespace tellurin::nodedef
