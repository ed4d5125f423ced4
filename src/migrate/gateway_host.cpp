/*
 * Works out what becomes of the gateway host and on which link it ends up, then writes the
 * deletion, renaming or definition. The link goes through a reference into the migration state,
 * where FINISH_GATEWAY_WORKSTATIONS reads it, so this step has to run first. A link to the focal
 * point takes precedence over what the GWH group asks for. A deletion comes before everything
 * else, which lets the same run define a new host. A step that returns false ends the migration.
 */
#include <set>

#include "base/text.h"
#include "groups/keywords.h"
#include "migrate/gateway.h"
#include "migrate/gateway_links.h"

namespace tellurin::migration {
namespace {

constexpr std::string_view keyword = "GWH";

/// Each step is false when the migration must stop.
class GatewayHostStep {
public:
    explicit GatewayHostStep(MIGRATION_STATE& state)
        : state_(state),
          findings_(state.findings),
          record_(state.gateway.host),
          installed_(state.known.gateway_hosts),
          link_(state.gateway_host_link) {}

    bool run();

private:
    void delete_host();
    bool change_host(const std::string& installed);
    bool define_host();
    std::optional<std::string> CHOOSE_GATEWAY_HOST_LINK();
    std::optional<std::string> logoff_timer();
    bool add_pools(GroupLines& lines, const std::string& timer);
    bool add_ranges(GroupLines& lines, int pool, int pool_class);

    bool refuse(Msg message, std::string_view subkeyword, std::string_view takes = {}) {
        return findings_.stop(message, keyword_inserts(keyword, "", subkeyword, takes));
    }
    void write_deletion(const std::string& name) {
        state_.out.group(KeywordId::GatewayHost, {{"NAME", padded_name(name)}}, Deletion::Yes);
    }

    MIGRATION_STATE& state_;
    Findings& findings_;
    const std::optional<GWH_RECORD>& record_;
    // Refers to the list of known hosts itself: clearing it in delete_host is also seen by the
    // workstation step when that looks for an installed host link.
    std::vector<std::string>& installed_;
    std::string& link_;
};

bool GatewayHostStep::run() {
    if (state_.current_gateway_seen && state_.gateway.is_given()) return findings_.stop(Msg::GatewayLevelsMixed);
    if (installed_.size() > 1) return findings_.stop(Msg::SeveralHostLinks);
    if (state_.gateway.host_deleted) delete_host();

    link_ = state_.known.focal_point_link();
    if (!link_.empty() && !state_.known.gateway_workstations.empty()) {
        REPORT_MESSAGE(Msg::FocalPointLinkTaken, {link_, "GWW"});
    }
    // From here on there is a record or a focal point link, or both. The steps below rely on this
    // when they use the record without a test while the link is empty.
    if (!record_ && link_.empty()) return true;
    if (!installed_.empty()) return change_host(installed_.front());
    // Without given values nothing is defined, but a focal point link stays set, and the installed
    // LUs will follow it.
    return !state_.gateway.host_given || define_host();
}

void GatewayHostStep::delete_host() {
    if (installed_.empty()) return REPORT_MESSAGE(Msg::NothingToDelete, keyword_inserts(keyword, ""));
    REPORT_MESSAGE(Msg::GatewayHostDeleted, {keyword});
    write_deletion(installed_.front());
    installed_.clear();
}

bool GatewayHostStep::change_host(const std::string& installed) {
    // Pools can be given for a new host only; an installed one takes over its pools through the
    // COPY below.
    if (record_ && record_->pool_entries() > 0) return findings_.stop(Msg::PoolsOfInstalledGateway);
    if (!link_.empty()) {
        REPORT_MESSAGE(Msg::FocalPointLinkTaken, {link_, keyword});
        // The focal point link stays in force whatever is chosen here. The call makes sure that
        // the group's own link values can be used.
        if (record_ && !CHOOSE_GATEWAY_HOST_LINK()) return false;
    } else {
        const LINK_NODE* current = require_link(state_, installed, KeywordId::GatewayHost, installed);
        const auto link = current ? GATEWAY_LINK_REQUEST(state_, GatewayConnection(*record_), *current) : std::nullopt;
        if (!link) return false;
        // The link is left empty on purpose: the host stays where it is, and the workstation step
        // then takes the installed host link instead of moving LUs.
        if (names_match(*link, installed)) return true;
        link_ = *link;
    }
    if (names_match(link_, installed)) return true;
    // A host is named after its link, so a new link means a new name. The copy is written before
    // the deletion, while its source still exists.
    state_.out.group(KeywordId::GatewayHost, {{"COPY", padded_name(installed)}, {"NAME", padded_name(link_)}});
    write_deletion(installed);
    return true;
}

bool GatewayHostStep::define_host() {
    const auto chosen = record_ ? CHOOSE_GATEWAY_HOST_LINK() : link_;
    if (!chosen) return false;
    if (link_.empty()) {
        link_ = *chosen;
    } else {
        REPORT_MESSAGE(Msg::FocalPointLinkTaken, {link_, keyword});
    }
    // Without pools no group is written for the host; settling the link is all there is to do.
    if (!record_ || record_->pool_entries() == 0) return true;
    // The pools are built by walking the classes, so an entry without a class would otherwise drop
    // out unnoticed.
    if (record_->pool_classes.nodes.size() < record_->pool_entries()) return refuse(Msg::ValueMissing, "POOL_CLASS");

    const auto timer = logoff_timer();
    if (!timer) return refuse(Msg::InvalidValue, "AUTO_LOGOFF", takes_yes_or_no);
    // The lines are gathered first and written when every pool is complete, so a refusal leaves no
    // partial group behind.
    GroupLines lines = {{"NAME", padded_name(link_)}};
    if (!add_pools(lines, *timer)) return false;
    state_.out.group(KeywordId::GatewayHost, lines);
    return true;
}

/// Starts from the host link of the installed LUs, where there are any.
std::optional<std::string> GatewayHostStep::CHOOSE_GATEWAY_HOST_LINK() {
    // Needs a record, which both callers check. An installed LU's link can fill in what the group
    // omits; without one the group must be complete.
    const GatewayConnection connection(*record_);
    const auto& workstations = state_.known.gateway_workstations;
    if (workstations.empty() || workstations.front().lus.empty()) return NEW_GATEWAY_LINK(state_, connection);
    const GATEWAY_WORKSTATION_NODE& first = workstations.front();
    const LINK_NODE* link = require_link(state_, first.lus.front().host_link, KeywordId::GatewayHost, first.link);
    return link ? GATEWAY_LINK_REQUEST(state_, connection, *link) : std::nullopt;
}

/// The first pool's switch holds for all. Empty for no timer; nothing for a value that is neither yes nor no.
std::optional<std::string> GatewayHostStep::logoff_timer() {
    constexpr int longest_timer = 999;
    const auto& switches = record_->pool_auto_logoff.nodes;
    const auto logs_off = switches.empty() ? false : yes_or_no(switches.front().value);
    if (!logs_off) return std::nullopt;
    // With a first switch of Y, an AUTO_LOGOFF of 30 gives "30" and a missing one "999". N, or no
    // switch at all, gives the empty text.
    return *logs_off ? concat(record_->auto_logoff.value_or(longest_timer)) : "";
}

/// The entries of one class become one pool with several ranges.
bool GatewayHostStep::add_pools(GroupLines& lines, const std::string& timer) {
    std::set<int> classes;
    for (const auto& entry : record_->pool_classes.nodes) {
        // Classes 5, 7, 5 give pool 1 for class 5, with the ranges of the first and third entries,
        // and pool 2 for class 7. The size of the set after the insertion is the pool's number.
        if (!classes.insert(entry.value).second) continue;
        const int pool = static_cast<int>(classes.size());
        // The class number serves as the pool's name, the same text that take_values in the
        // workstation step gives an LU as its pool.
        lines.push_back({MAKE_INDEXED_KEYWORD_NAME("LU_POOL.*.NAME", pool), concat(entry.value)});
        lines.push_back({MAKE_INDEXED_KEYWORD_NAME("LU_POOL.*.AUTO_LOGOFF_TIMER", pool), timer});
        if (!add_ranges(lines, pool, entry.value)) return false;
    }
    return true;
}

bool GatewayHostStep::add_ranges(GroupLines& lines, int pool, int pool_class) {
    // This call fills in the pool's number; the number of the range follows for each entry below.
    const std::string name = MAKE_INDEXED_KEYWORD_NAME("LU_POOL.*.NAU_RANGE.*", pool);
    int ranges = 0;
    for (const auto& entry : record_->pool_classes.nodes) {
        if (entry.value != pool_class) continue;
        // Addresses belong to a class by their index, not by their position in the list. A start
        // of 5 without an end gives the range "5,5".
        const auto start = record_->lu_starts.find(entry.index);
        if (!start) return refuse(Msg::ValueMissing, concat("LU_START_ADDR.", entry.index));
        const int end = record_->lu_ends.find(entry.index).value_or(*start);
        lines.push_back({MAKE_INDEXED_KEYWORD_NAME(name, ++ranges), concat(*start, ',', end)});
    }
    return true;
}

}  // namespace

void FINISH_GATEWAY_HOST(MIGRATION_STATE& state) {
    // Some refusals on the way, such as those of the link values, count as mere errors; for the
    // host each of them stops the migration.
    if (!GatewayHostStep(state).run()) state.findings.raise(StepResult::Stop);
}

}  // namespace tellurin::migration
