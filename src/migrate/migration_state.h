#pragma once

#include <map>

#include "migrate/definitions.h"
#include "migrate/findings.h"
#include "migrate/mig_writer.h"
#include "migrate/old_records.h"
#include "migrate/prescan.h"

namespace tellurin {
struct RunContext;
}

namespace tellurin::migration {

/// One migration: what the rewriting collects, and the finishing steps use.
struct MIGRATION_STATE {
    MIGRATION_STATE(RunContext& context, Prescan prescan) : run(context), scan(std::move(prescan)) {
        known.at_keyboards = scan.at_keyboards;
        known.enhanced_keyboards = scan.enhanced_keyboards;
    }
    MIGRATION_STATE(const MIGRATION_STATE&) = delete;

    RunContext& run;
    const Prescan scan;
    Findings findings;
    MigWriter out{findings};

    Definitions known;
    bool sessions_loaded = false;

    /// Values of WKST that are installation keywords now.
    std::map<KeywordId, std::string> workstation_settings;
    std::optional<StartValues> starts;
    std::optional<SnaConnect> sna_connect;
    std::vector<OLD_SESSION_RECORD> sna_sessions;
    /// By a group that was refused, too: the sessions' link is settled all the same.
    bool sna_session_values_given = false;
    OldGateway gateway;

    bool old_local_cp_seen = false;
    bool current_gateway_seen = false;
    bool node_groups_seen = false;  ///< other than the attach manager
    bool dropped_start_reported = false;

    /// The link that all SNA sessions share, and the one that the gateway and all its LUs share.
    std::string session_link;
    std::string gateway_host_link;
    /// For the names of new links.
    unsigned next_host_link = 1;
    unsigned next_workstation_link = 1;
};

}  // namespace tellurin::migration
