// The data records that say which client may use which LU. A name in one of their lists may be a pattern.
#pragma once

#include "formats/verbs/codec.h"

namespace tellurin {

using MachineName = Text<15>;
using UserOrGroupId = Text<20>;

/// A configuration has at most one.
struct VERB_110_DATA {
    static constexpr Opcode opcode = Opcode::Verb110;
    static constexpr VerbList list = VerbList::Verbs110;

    VerbControl control;
    SnaName name;
};
static_assert(sizeof(VERB_110_DATA) == 26);

struct LUA_POOL_DATA {
    static constexpr Opcode opcode = Opcode::LuaPool;
    static constexpr VerbList list = VerbList::LuaPools;

    VerbControl control;
    SnaName name;
    uint8_t lu_name_count;
};
static_assert(sizeof(LUA_POOL_DATA) == 27);

struct LuaPool : VariableVerb<LUA_POOL_DATA> {
    std::vector<SnaName> lu_names;

    void parts(auto& visitor) { visitor.repeated(head.lu_name_count, lu_names); }
};

struct CLIENT_LUA_ACCESS_DATA {
    static constexpr Opcode opcode = Opcode::ClientLuaAccess;
    static constexpr VerbList list = VerbList::ClientLuaAccess;

    VerbControl control;
    SnaName name;
    uint8_t machine_name_count;
    uint8_t user_or_group_id_count;
    uint8_t lu_name_count;
    uint8_t pool_name_count;
};
static_assert(sizeof(CLIENT_LUA_ACCESS_DATA) == 30);

struct ClientLuaAccess : VariableVerb<CLIENT_LUA_ACCESS_DATA> {
    std::vector<MachineName> machine_names;
    std::vector<UserOrGroupId> user_or_group_ids;
    std::vector<SnaName> lu_names;
    std::vector<SnaName> pool_names;

    void parts(auto& visitor) {
        visitor.repeated(head.machine_name_count, machine_names);
        visitor.repeated(head.user_or_group_id_count, user_or_group_ids);
        visitor.repeated(head.lu_name_count, lu_names);
        visitor.repeated(head.pool_name_count, pool_names);
    }
};

struct CLIENT_DEP_APPC_ACCESS_DATA {
    static constexpr Opcode opcode = Opcode::ClientDepAppcAccess;
    static constexpr VerbList list = VerbList::ClientDepAppcAccess;

    VerbControl control;
    SnaName name;
    uint8_t machine_name_count;
    uint8_t user_or_group_id_count;
    uint8_t lu_alias_count;
};
static_assert(sizeof(CLIENT_DEP_APPC_ACCESS_DATA) == 29);

struct ClientDepAppcAccess : VariableVerb<CLIENT_DEP_APPC_ACCESS_DATA> {
    std::vector<MachineName> machine_names;
    std::vector<UserOrGroupId> user_or_group_ids;
    std::vector<SnaName> lu_aliases;

    void parts(auto& visitor) {
        visitor.repeated(head.machine_name_count, machine_names);
        visitor.repeated(head.user_or_group_id_count, user_or_group_ids);
        visitor.repeated(head.lu_alias_count, lu_aliases);
    }
};

struct CLIENT_INDEP_APPC_ACCESS_DATA {
    static constexpr Opcode opcode = Opcode::ClientIndepAppcAccess;
    static constexpr VerbList list = VerbList::ClientIndepAppcAccess;

    VerbControl control;
    SnaName name;
    SnaName lu_name;
    uint8_t is_default;
    uint8_t preferred;
    MachineName machine_name;
    uint8_t user_or_group_id_count;
    uint8_t lu_alias_count;
    Reserved<1> reserved;
};
static_assert(sizeof(CLIENT_INDEP_APPC_ACCESS_DATA) == 54);

struct ClientIndepAppcAccess : VariableVerb<CLIENT_INDEP_APPC_ACCESS_DATA> {
    std::vector<UserOrGroupId> user_or_group_ids;
    std::vector<SnaName> lu_aliases;

    void parts(auto& visitor) {
        visitor.repeated(head.user_or_group_id_count, user_or_group_ids);
        visitor.repeated(head.lu_alias_count, lu_aliases);
    }
};

struct APPC_ATTACH_ROUTE_DATA {
    static constexpr Opcode opcode = Opcode::AppcAttachRoute;
    static constexpr VerbList list = VerbList::AppcAttachRoutes;

    VerbControl control;
    MachineName name;
    uint8_t lu_alias_count;
};
static_assert(sizeof(APPC_ATTACH_ROUTE_DATA) == 34);

struct AppcAttachRoute : VariableVerb<APPC_ATTACH_ROUTE_DATA> {
    std::vector<SnaName> lu_aliases;

    void parts(auto& visitor) { visitor.repeated(head.lu_alias_count, lu_aliases); }
};

}  // namespace tellurin
