// The statements of what the node serves to others: LUA applications, gateway workstations and clients.
#include "formats/verbs.h"
#include "nodedef/text/schema_rows.h"

namespace tellurin::ndf::rows {
namespace {

using enum Token;

Form nau_address() {
    return number(1, 254);
}
Form machine_name() {
    return name(tellurin::MachineName::size(), NameMode::Sna).with(Form::Trimmed);
}

Row machine_names(Field count) {
    return list(Token::MachineName, count, name(tellurin::MachineName::size(), NameMode::Pattern));
}
Row user_ids(Field count) {
    return list(Token::UserOrGroupId, count, name(tellurin::UserOrGroupId::size(), NameMode::Pattern));
}
Row lu_names(Field count) {
    return list(LuName, count, upper_name(8, NameMode::Pattern));
}
Row lu_aliases(Field count) {
    return list(LuAlias, count, alias());
}

Schema lua() {
    using V = LUA_VERB;
    const std::vector<Row> rows = {
        {LuName, &V::lu_name, sna_name()},
        description(),
        {HostLinkName, &V::host_link_name, sna_name()},
        {NauAddress, &V::nau_address, nau_address()},
    };
    return statement<V>(Lua, rows);
}

Schema gateway_host() {
    using V = GATEWAY_HOST_VERB;
    using P = GATEWAY_POOL_ENTRY;
    const std::vector<Row> members = {
        {PoolName, &P::pool_name, alias()},
        {AutoLogoffTimer, &P::auto_logoff_timer, number(0, 999)},
        {NauRange, {0, sizeof(ByteRange)}, nau_address(), Shape::Pair, &P::range_count, sizeof(ByteRange)},
    };
    const Row pools = group<P>(LuPool, &V::pool_count, members);
    return statement<V>(Token::GatewayHost, {{HostLinkName, &V::host_link_name, sna_name()}, description(), pools});
}

Schema gateway_workstation() {
    using V = GATEWAY_WORKSTATION_VERB;
    using E = WORKSTATION_LU_ENTRY;
    const std::vector<Row> members = {
        {WksLuName, &E::lu_name, sna_name()},
        {HostLinkName, &E::host_link_name, sna_name()},
        {NauAddressAtWorkstation, &E::nau_address_at_workstation, nau_address()},
        Row{NauAddressAtHost, &E::nau_address_at_host, nau_address()}.unless(0),
        Row{PoolName, &E::pool_name, alias()}.otherwise(),
    };
    const Row lus = group<E>(WorkstationLu, &V::lu_count, members);
    const std::vector<Row> rows = {
        {WorkstationName, &V::workstation_name, sna_name()},
        {DlcName, &V::dlc_name, dlc_name()},
        description(),
        lus,
    };
    return statement<V>(Token::GatewayWorkstation, rows);
}

Schema verb_110() {
    using V = VERB_110_DATA;
    return statement<V>(Verb110, {{DataName, &V::name, alias().with(Form::Trimmed)}, description()});
}

Schema lua_pool() {
    using V = LUA_POOL_DATA;
    const std::vector<Row> rows = {
        {PoolName, &V::name, alias().with(Form::Trimmed)},
        description(),
        lu_names(&V::lu_name_count),
    };
    return statement<V>(Token::LuaPool, rows);
}

Schema client_lua_access() {
    using V = CLIENT_LUA_ACCESS_DATA;
    const std::vector<Row> rows = {
        {LuaAccessName, &V::name, alias()},    description(),
        machine_names(&V::machine_name_count), user_ids(&V::user_or_group_id_count),
        lu_names(&V::lu_name_count),           list(PoolName, &V::pool_name_count, alias()),
    };
    return statement<V>(Token::ClientLuaAccess, rows);
}

Schema client_dependent_access() {
    using V = CLIENT_DEP_APPC_ACCESS_DATA;
    const std::vector<Row> rows = {
        {DepAccessName, &V::name, alias()},    description(),
        machine_names(&V::machine_name_count), user_ids(&V::user_or_group_id_count),
        lu_aliases(&V::lu_alias_count),
    };
    return statement<V>(Token::ClientDepAppcAccess, rows);
}

Schema client_independent_access() {
    using V = CLIENT_INDEP_APPC_ACCESS_DATA;
    const std::vector<Row> rows = {
        {IndepAccessName, &V::name, alias()}, description(),
        {Default, &V::is_default, yes_no()},  {LuName, &V::lu_name, sna_name().with(Form::Trimmed)},
        {Preferred, &V::preferred, yes_no()}, {Token::MachineName, &V::machine_name, machine_name()},
        user_ids(&V::user_or_group_id_count), lu_aliases(&V::lu_alias_count),
    };
    return statement<V>(Token::ClientIndepAppcAccess, rows);
}

Schema attach_route() {
    using V = APPC_ATTACH_ROUTE_DATA;
    const std::vector<Row> rows = {
        {Token::MachineName, &V::name, machine_name()},
        description(),
        lu_aliases(&V::lu_alias_count),
    };
    return statement<V>(Token::AppcAttachRoute, rows);
}

}  // namespace

std::vector<Schema> server_statements() {
    return {lua(),         gateway_host(),      gateway_workstation(),     verb_110(),
            lua_pool(),    client_lua_access(), client_dependent_access(), client_independent_access(),
            attach_route()};
}

}  // namespace tellurin::ndf::rows
