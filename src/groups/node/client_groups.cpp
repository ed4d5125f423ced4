// The groups that say which client may use which LU. A new definition has one empty name in each list that it needs.
#include "formats/verbs/client_verbs.h"
#include "groups/node/table.h"

namespace tellurin::node {
namespace {

// Resizes each list named in the template arguments to one entry. The verb type is deduced, so one
// template serves all the tables here. It is meant for a new verb only: resize(1) would cut a
// longer list down to its first name.
template <auto... Lists>
constexpr auto one_name_in = [](auto& verb) { ((verb.*Lists).resize(1), ...); };

namespace pool {

using V = LuaPool;

constexpr Field<V> fields[] = {{"NAME", in_head<&V::Head::name>, name().trimmed()}};
// The list that start fills with one empty name is this same member; a list added here has to be
// added to start as well if a new definition needs an entry in it.
constexpr NameList<V> lists[] = {name_list<&V::lu_names>("LU_NAME")};

constexpr Table<V> table{.fields = fields, .lists = lists, .start = one_name_in<&V::lu_names>};

}  // namespace pool

namespace lua_access {

using V = ClientLuaAccess;

constexpr Field<V> fields[] = {{"NAME", in_head<&V::Head::name>, name()}};
// Four independent lists: machines and users or groups on one side, LUs and pools on the other.
// Each grows on its own, so their lengths need not agree.
constexpr NameList<V> lists[] = {
    name_list<&V::machine_names>("MACHINE_NAME"),
    name_list<&V::user_or_group_ids>("USER_OR_GROUP_ID"),
    name_list<&V::lu_names>("LU_NAME"),
    name_list<&V::pool_names>("POOL_NAME"),
};

// start leaves lu_names and pool_names out, so in a new definition they keep the length that the
// verb itself gives them.
constexpr Table<V> table{
    .fields = fields, .lists = lists, .start = one_name_in<&V::machine_names, &V::user_or_group_ids>};

}  // namespace lua_access

namespace dependent_access {

using V = ClientDepAppcAccess;

constexpr Field<V> fields[] = {{"NAME", in_head<&V::Head::name>, name()}};
constexpr NameList<V> lists[] = {
    name_list<&V::machine_names>("MACHINE_NAME"),
    name_list<&V::user_or_group_ids>("USER_OR_GROUP_ID"),
    name_list<&V::lu_aliases>("LU_ALIAS"),
};

// Here the list of LU aliases gets its empty name too, unlike the LU and pool lists of
// ClientLuaAccess.
constexpr Table<V> table{
    .fields = fields, .lists = lists, .start = one_name_in<&V::machine_names, &V::user_or_group_ids, &V::lu_aliases>};

}  // namespace dependent_access

namespace independent_access {

using V = ClientIndepAppcAccess;
using H = V::Head;

// clang-format off
constexpr Field<V> fields[] = {
    {"NAME",         in_head<&H::name>,         name()},
    {"MACHINE_NAME", in_head<&H::machine_name>, name(MachineName::size())},
    {"LU_NAME",      in_head<&H::lu_name>,      name()},
    {"DEFAULT",      in_head<&H::is_default>,   flag()},
    {"PREFERRED",    in_head<&H::preferred>,    flag()},
};
// clang-format on
constexpr NameList<V> lists[] = {
    name_list<&V::user_or_group_ids>("USER_OR_GROUP_ID"),
    name_list<&V::lu_aliases>("LU_ALIAS"),
};

// The machine name is a single field of the head in this group, not a list, so only the two real
// lists need a first entry.
constexpr Table<V> table{.fields = fields, .lists = lists, .start = one_name_in<&V::user_or_group_ids, &V::lu_aliases>};

}  // namespace independent_access

namespace route {

using V = AppcAttachRoute;

// The length comes from MachineName and not from the default of name(), so it follows that type if
// its width changes.
constexpr Field<V> fields[] = {{"NAME", in_head<&V::Head::name>, name(MachineName::size())}};
constexpr NameList<V> lists[] = {name_list<&V::lu_aliases>("LU_ALIAS")};

constexpr Table<V> table{.fields = fields, .lists = lists, .start = one_name_in<&V::lu_aliases>};

}  // namespace route

}  // namespace

// Other files reach these handlers through the extern declarations in handlers.h. A new handler
// needs one there as well: a constexpr object at namespace scope has internal linkage unless an
// extern declaration comes before it.
constexpr NODE_SECTION_HANDLER lua_pool = handler_of<pool::table>();
constexpr NODE_SECTION_HANDLER client_lua_access = handler_of<lua_access::table>();
constexpr NODE_SECTION_HANDLER client_dep_appc_access = handler_of<dependent_access::table>();
constexpr NODE_SECTION_HANDLER client_indep_appc_access = handler_of<independent_access::table>();
constexpr NODE_SECTION_HANDLER appc_attach_route = handler_of<route::table>();

}  // namespace tellurin::node
