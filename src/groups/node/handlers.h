// The rows of NODE_SECTION_TABLE, by the file that has their tables.
#pragma once

#include "groups/node/node_group.h"

namespace tellurin::node {

// client_groups.cpp
extern const NODE_SECTION_HANDLER lua_pool, client_lua_access, client_dep_appc_access, client_indep_appc_access,
    appc_attach_route;
// gateway_groups.cpp
extern const NODE_SECTION_HANDLER lua, gateway_host, gateway_workstation;
// link_groups.cpp
extern const NODE_SECTION_HANDLER connection_network, logical_link, activate_logical_links;
// lu_groups.cpp
extern const NODE_SECTION_HANDLER local_cp, local_lu, partner_lu, partner_lu_location, lu_lu_password, user_id_password;
// program_groups.cpp
extern const NODE_SECTION_HANDLER sna_defaults, tp, cpic_side_info, attach_manager;
// session_groups.cpp
extern const NODE_SECTION_HANDLER class_of_service, mode, cnos_fq_plu_name, cnos_plu_alias;

}  // namespace tellurin::node
