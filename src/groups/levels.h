#pragma once

#include <optional>

#include "formats/workstation_items.h"
#include "groups/keyword_id.h"
#include "messages/wib.h"

namespace tellurin {

/// Why a workstation of this level cannot have the group; nothing when it can. Such a group is not recorded either.
constexpr std::optional<Msg> level_refusal(KeywordId group, WorkstationLevel level) {
    using enum KeywordId;
    const bool needs_own_node = is_between(group, SdlcDlc, X25Route) || is_node_group(group);
    const bool joins_client_and_server = group == ClientServerConnection || is_between(group, LuaPool, AppcAttachRoute);
    if (level == WorkstationLevel::Client && needs_own_node) return Msg::NotForClient;
    if (level == WorkstationLevel::Standalone && joins_client_and_server) return Msg::NotForStandalone;
    return std::nullopt;
}

}  // namespace tellurin
