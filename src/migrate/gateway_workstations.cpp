/*
 * Brings the installed workstations in line with the gateway's host link and the GWW records, then
 * writes those that changed. All changes are made in memory first, so a workstation that several
 * records touch is written once, in its final state. The host link comes from FINISH_GATEWAY_HOST
 * or, failing that, from the installed definitions, and is settled before any record is applied
 * because new and moved LUs take it over. When a record fails, nothing is written.
 */
#include "base/text.h"
#include "groups/keywords.h"
#include "migrate/gateway.h"
#include "migrate/gateway_links.h"

namespace tellurin::migration {
namespace {

using Workstation = GATEWAY_WORKSTATION_NODE;

bool host_links_differ(const std::vector<Workstation>& workstations) {
    std::string_view first;
    for (const Workstation& workstation : workstations) {
        for (const WorkstationLu& lu : workstation.lus) {
            // The first link that is not empty is the measure for the rest; LUs without one are
            // passed over. Links "", A, "", B differ at B.
            if (first.empty()) first = lu.host_link;
            if (!lu.host_link.empty() && !names_match(first, lu.host_link)) return true;
        }
    }
    return false;
}

void follow_host_link(std::vector<Workstation>& workstations, const std::string& link) {
    for (Workstation& workstation : workstations) {
        for (WorkstationLu& lu : workstation.lus) {
            if (names_match(lu.host_link, link)) continue;
            lu.host_link = link;
            // Marks just the workstations with an LU that really moves, so the others are not
            // rewritten on this account.
            workstation.changed = true;
        }
    }
}

std::string installed_host_link(const Definitions& known) {
    // A gateway host is named after its link, so its name serves as the link while there are no
    // workstations.
    if (known.gateway_workstations.empty()) return known.gateway_hosts.empty() ? "" : known.gateway_hosts.front();
    const auto& lus = known.gateway_workstations.front().lus;
    return lus.empty() ? "" : lus.front().host_link;
}

bool settle_host_link(MIGRATION_STATE& state) {
    if (state.gateway_host_link.empty()) {
        state.gateway_host_link = installed_host_link(state.known);
    } else {
        follow_host_link(state.known.gateway_workstations, state.gateway_host_link);
    }
    return !state.gateway_host_link.empty() || state.findings.stop(Msg::GatewayHostLinkUnknown);
}

void take_values(WorkstationLu& lu, const GWW_RECORD& record) {
    // What the group omits stays as it was, so a moved or changed LU keeps its other values. A new
    // LU starts out empty.
    if (record.pool_class) lu.pool = concat(*record.pool_class);
    if (record.host_address) lu.nau_at_host = concat(*record.host_address);
    if (record.workstation_address) lu.nau_at_workstation = concat(*record.workstation_address);
}

/// Adds the LU to the workstation at the other end of `link`. A new workstation takes the comment of its first LU.
void add_lu(MIGRATION_STATE& state, const std::string& link, const GWW_RECORD& record, WorkstationLu lu) {
    lu.name = record.name;
    lu.host_link = state.gateway_host_link;
    take_values(lu, record);

    auto& workstations = state.known.gateway_workstations;
    auto target = std::find_if(workstations.begin(), workstations.end(), [&link](const Workstation& workstation) {
        // A workstation known by its DLC alone is passed over.
        return names_match(workstation.link, link) && workstation.dlc.empty();
    });
    // The insertion may move all workstations in memory, so references and iterators to them are
    // void after this call. A new workstation is not marked as installed, and therefore no
    // deletion is written for it.
    if (target == workstations.end()) target = workstations.insert(target, {.link = link, .comment = record.comment});
    target->lus.push_back(std::move(lu));
    target->changed = true;
}

bool change_lu(MIGRATION_STATE& state, Workstation& workstation, std::vector<WorkstationLu>::iterator lu,
               const GWW_RECORD& record) {
    workstation.changed = true;
    if (record.deleting) {
        // Removing the last LU leaves an empty workstation, for which write_workstation writes no
        // more than the deletion.
        workstation.lus.erase(lu);
        return true;
    }
    const LINK_NODE* current = require_link(state, workstation.link, KeywordId::GatewayWorkstation, workstation.link);
    const auto link = current ? GATEWAY_LINK_REQUEST(state, GatewayConnection(record), *current) : std::nullopt;
    if (!link) return false;
    if (names_match(*link, workstation.link)) {
        take_values(*lu, record);
    } else {
        // The LU is taken out before add_lu runs, because that may add a workstation and make both
        // `workstation` and `lu` invalid.
        WorkstationLu moved = std::move(*lu);
        workstation.lus.erase(lu);
        add_lu(state, *link, record, std::move(moved));
    }
    return true;
}

bool apply_record(MIGRATION_STATE& state, const GWW_RECORD& record) {
    for (Workstation& workstation : state.known.gateway_workstations) {
        const auto lu =
            std::find_if(workstation.lus.begin(), workstation.lus.end(),
                         [&record](const WorkstationLu& one) { return names_match(one.name, record.name); });
        // The search must end here, as change_lu may have altered the list that the loop walks. An
        // LU is looked for in all workstations, since the group's link values may point to a new
        // place.
        if (lu != workstation.lus.end()) return change_lu(state, workstation, lu, record);
    }
    if (record.deleting) {
        // Deleting an unknown LU is reported but does not hold up the remaining records.
        REPORT_MESSAGE(Msg::NothingToDelete, keyword_inserts("GWW", record.name));
        return true;
    }
    const auto link = NEW_GATEWAY_LINK(state, GatewayConnection(record));
    if (link) add_lu(state, *link, record, {});
    return link.has_value();
}

/// A group changes the LUs by their numbers and removes none, so an installed workstation is deleted first.
void write_workstation(MigWriter& out, const Workstation& workstation) {
    const auto or_null = [](const std::string& name) { return name.empty() ? "NULL" : padded_name(name); };
    // The name has two parts, link and DLC, with NULL for an absent one: link LINKA without a DLC
    // gives "LINKA   ,NULL".
    GroupLines lines = {{"NAME", concat(or_null(workstation.link), ',', or_null(workstation.dlc))}};
    if (workstation.installed) out.group(KeywordId::GatewayWorkstation, lines, Deletion::Yes);
    if (workstation.lus.empty()) return;

    lines.push_back({"COMMENT", workstation.comment});
    int number = 0;
    for (const WorkstationLu& lu : workstation.lus) {
        // Numbers run from 1 without gaps, whatever LUs were removed or added before.
        const std::string row = MAKE_INDEXED_KEYWORD_NAME("WORKSTATION_LU.*.", ++number);
        lines.push_back({row + "NAME", padded_name(lu.name)});
        lines.push_back({row + "HOST_LINK_NAME", padded_name(lu.host_link)});
        lines.push_back({row + "NAU_ADDRESS_AT_WORKSTATION", lu.nau_at_workstation});
        lines.push_back({row + "NAU_ADDRESS_AT_HOST", lu.nau_at_host});
        lines.push_back({row + "POOL_NAME", lu.pool});
    }
    out.group(KeywordId::GatewayWorkstation, lines);
}

}  // namespace

void FINISH_GATEWAY_WORKSTATIONS(MIGRATION_STATE& state) {
    const auto& workstations = state.known.gateway_workstations;
    // Has to be tested before settle_host_link, which may put all LUs on one link and so hide the
    // difference.
    if (host_links_differ(workstations)) {
        state.findings.stop(Msg::SeveralHostLinks);
        return;
    }
    // Installed workstations go through this even without a GWW group, because the host may have
    // moved to another link.
    if ((state.gateway.lus.empty() && workstations.empty()) || !settle_host_link(state)) return;
    for (const GWW_RECORD& record : state.gateway.lus) {
        if (!apply_record(state, record)) return;
    }
    for (const Workstation& workstation : workstations) {
        if (workstation.changed) write_workstation(state.out, workstation);
    }
}

}  // namespace tellurin::migration
