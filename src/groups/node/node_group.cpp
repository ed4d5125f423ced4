#include "groups/node/node_group.h"

#include "cfgutil/conversions.h"
#include "formats/verbs/session_verbs.h"
#include "groups/node/handlers.h"

namespace tellurin {
namespace {

/// In the order of the groups' ids.
constexpr std::array NODE_SECTION_TABLE = {
    &node::local_cp,
    &node::connection_network,
    &node::logical_link,
    &node::local_lu,
    &node::partner_lu,
    &node::partner_lu_location,
    &node::class_of_service,
    &node::mode,
    &node::sna_defaults,
    &node::tp,
    &node::cpic_side_info,
    &node::cnos_fq_plu_name,
    &node::cnos_plu_alias,
    &node::lu_lu_password,
    &node::user_id_password,
    &node::attach_manager,
    &node::activate_logical_links,
    &node::lua_pool,
    &node::client_lua_access,
    &node::client_dep_appc_access,
    &node::client_indep_appc_access,
    &node::appc_attach_route,
    &node::lua,
    &node::gateway_host,
    &node::gateway_workstation,
};

constexpr size_t row_of(KeywordId group) {
    return size_t{to_number(group)} - to_number(KeywordId::LocalCp);
}
static_assert(NODE_SECTION_TABLE.size() == row_of(KeywordId::GatewayWorkstation) + 1);

}  // namespace

const NODE_SECTION_HANDLER& node_section_handler(KeywordId group) {
    return *NODE_SECTION_TABLE.at(row_of(group));
}

bool is_cp_service_mode(const VERB_HEADER& verb) {
    return opcode_of(verb) == Opcode::Mode &&
           same_name(body_of<MODE_VERB>(verb).mode_name.trimmed(), cp_service_mode_name);
}

}  // namespace tellurin
