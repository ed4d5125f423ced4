// Turns the DLC values of a GWH or GWW group into the name of a link. There is none after a message.
#pragma once

#include <optional>
#include <string>

#include "migrate/migration_state.h"

namespace tellurin::migration {

/// What one old group says about its link.
struct GatewayConnection {
    explicit GatewayConnection(const GWH_RECORD& host)
        : given(host.link), to_host(true), permanent(host.permanent_connection) {}
    explicit GatewayConnection(const GWW_RECORD& lu) : given(lu.link), lu_name(lu.name) {}

    LinkAddress given;  ///< with the DLC_TYPE digit as its DLC
    bool to_host = false;
    bool permanent = false;
    std::string lu_name;
};

/// For a definition that has a link: that one when the values fit it, or else one that is like it but for those values.
std::optional<std::string> GATEWAY_LINK_REQUEST(MIGRATION_STATE& state, const GatewayConnection& connection,
                                                const LINK_NODE& link);

/// For a new definition, which must give all that its DLC needs.
std::optional<std::string> NEW_GATEWAY_LINK(MIGRATION_STATE& state, const GatewayConnection& connection);

/// The link that `owner`, a definition of `keyword`, names. When there is none the migration stops.
const LINK_NODE* require_link(MIGRATION_STATE& state, std::string_view link, KeywordId keyword, std::string_view owner);

}  // namespace tellurin::migration
