/*
 * Collects the values of the GWH and GWW groups in the migration state and writes no output; the
 * two FINISH steps work from what is kept here. Both converters walk one group line by line and
 * share the reading of the link values. The host has one record, filled through a HostReader,
 * while a GWW group is added to the record of the LU it names. Groups therefore add up, and a
 * later value replaces an earlier one. Link values are stored unjudged, because what is allowed
 * depends on the DLC.
 */
#include "base/dbcs.h"
#include "base/text.h"
#include "migrate/gateway.h"
#include "migrate/links.h"

namespace tellurin::migration {
namespace {

constexpr int highest_index = 254;
constexpr NumberRule pool_class_rule{254};
constexpr NumberRule lu_address_rule{254, /*hexadecimal=*/true};
constexpr NumberRule auto_logoff_rule{999};

/// A GWW group of this name is a mere model.
constexpr std::string_view model_lu_name = "M6";

// True means that the name belongs to a link, not that the value is good. The DLC stays the
// DLC_TYPE digit until address_of turns it into a name, and a negative adapter is refused only
// once the DLC is known, since an X.25 link does not use it.
bool read_link_value(const SourceLine& line, LinkAddress& link) {
    if (line.name == "DLC_TYPE") {
        link.dlc = line.value;
    } else if (line.name == "ADAPTER") {
        link.adapter = adapter_number(line.value);
    } else if (line.name == "DEST_ADDR") {
        link.destination = line.value;
    } else if (line.name == "X25_DIR") {
        link.x25_entry = line.value;
    } else {
        return false;
    }
    return true;
}

/// Each of the functions says whether it stored a value.
class HostReader {
public:
    HostReader(Findings& findings, const SectionWalk& walk, GWH_RECORD& record)
        : findings_(findings), walk_(walk), record_(record) {}

    bool read(const SourceLine& line) {
        if (read_link_value(line, record_.link)) return true;
        if (line.name == "AUTO_LOGOFF") return read_auto_logoff(line);
        if (line.name == "PERM_CONN") return read_permanent_connection(line);
        if (line.name.starts_with("POOL_CLASS")) return read_entry(line, pool_class_rule, record_.pool_classes);
        if (line.name.starts_with("LU_START_ADDR")) return read_entry(line, lu_address_rule, record_.lu_starts);
        if (line.name.starts_with("LU_END_ADDR")) return read_entry(line, lu_address_rule, record_.lu_ends);
        if (line.name.starts_with("POOL_CLA_AUTOLOGO")) {
            const auto index = index_of(line);
            // The switch is kept as text. Whether it is yes or no is tested in
            // GatewayHostStep::logoff_timer, and there for the first switch alone.
            if (index) record_.pool_auto_logoff.set(*index, line.value);
            return index.has_value();
        }
        // NAME passes without a message but stores nothing, so a group with no more than a NAME
        // does not count as a given host.
        if (line.name != "NAME") walk_.report_unknown(line, StepResult::Warning);
        return false;
    }

private:
    bool read_auto_logoff(const SourceLine& line) {
        const auto minutes = walk_.number(line, auto_logoff_rule);
        if (minutes) record_.auto_logoff = minutes;
        return minutes.has_value();
    }

    bool read_permanent_connection(const SourceLine& line) {
        const auto answer = yes_or_no(line.value);
        if (!answer) {
            return findings_.fail(Msg::InvalidValue, keyword_inserts(walk_.keyword(), "", line.name, takes_yes_or_no));
        }
        record_.permanent_connection = *answer;
        return true;
    }

    bool read_entry(const SourceLine& line, const NumberRule& rule, IndexList<int>& list) {
        const auto index = index_of(line);
        // A bad index has been reported already, so the number is then left unread and the line
        // gets one message.
        const auto number = index ? walk_.number(line, rule) : std::nullopt;
        if (number) list.set(*index, *number);
        return number.has_value();
    }

    std::optional<int> index_of(const SourceLine& line) {
        const size_t period = line.name.find('.');
        // For "POOL_CLASS.12" the period is at 10 and the digits are "12". Without a period, npos
        // + 1 wraps to 0 and the whole name is taken, which does no harm because the first branch
        // below refuses the line.
        const std::string digits = line.name.substr(period + 1);
        const auto index = parse_decimal(digits);
        if (period == npos) {
            walk_.report_unknown(line, StepResult::Error);
        } else if (!std::all_of(digits.begin(), digits.end(), is_digit)) {
            findings_.fail(Msg::IndexMissing, keyword_inserts(walk_.keyword(), "", line.name));
        } else if (!index || *index < 1 || *index > highest_index) {
            findings_.fail(Msg::IndexOutOfRange, {digits, line.name, line.number, findings_.place.file});
        } else {
            return static_cast<int>(*index);
        }
        return std::nullopt;
    }

    Findings& findings_;
    const SectionWalk& walk_;
    GWH_RECORD& record_;
};

void read_lu_value(const SectionWalk& walk, const SourceLine& line, GWW_RECORD& record) {
    // The rule is taken by value, because the LU's name is written into it for the messages. A
    // number that is refused leaves the field as an earlier group set it.
    const auto read_number = [&](std::optional<int>& field, NumberRule rule) {
        rule.name_if_malformed = record.name;
        if (rule.hexadecimal) rule.name_if_out_of_range = record.name;
        if (const auto number = walk.number(line, rule)) field = number;
    };
    if (line.name == "NAME" || read_link_value(line, record.link)) return;
    if (line.name == "COMMENT") {
        record.comment = line.value;
    } else if (line.name == "LU_POOL_CLASS") {
        read_number(record.pool_class, pool_class_rule);
    } else if (line.name == "ADDR_HOST") {
        read_number(record.host_address, lu_address_rule);
    } else if (line.name == "ADDR_WS") {
        read_number(record.workstation_address, lu_address_rule);
    } else if (line.name == "DELETE") {
        // Nothing resets this, so one DELETE makes the LU's record a deletion whatever its other
        // groups say.
        record.deleting = true;
    } else if (line.name == "AUTOLOGOFF" || line.name == "LU_TYPE" || line.name == "CP_NAME") {
        walk.report_dropped(line);
    } else {
        walk.report_unknown(line, StepResult::Warning);
    }
}

/// The groups of one LU add up.
GWW_RECORD& record_of(std::vector<GWW_RECORD>& records, const std::string& name) {
    // Records stay in the order in which their LUs first appear, which is also the order in which
    // they are applied. The reference holds until the next new record is added.
    for (GWW_RECORD& record : records) {
        if (DBCS_STRICMP(record.name, name) == 0) return record;
    }
    return records.emplace_back(GWW_RECORD{name});
}

}  // namespace

void CONVERT_GWH(MIGRATION_STATE& state, SectionWalk walk) {
    OldGateway& gateway = state.gateway;
    bool deleting = false;
    while (const auto line = walk.next(BareDelete::Allowed)) {
        deleting |= line->name == "DELETE";
        // After a DELETE the remaining lines are still walked but not stored. An empty value
        // counts as not given.
        if (deleting || line->value.empty()) continue;
        if (!gateway.host) gateway.host.emplace();
        gateway.host_given |= HostReader(state.findings, walk, *gateway.host).read(*line);
    }
    if (deleting) {
        // A deletion drops the values of this group and of those before it, but a later GWH group
        // can fill a new record. The host is then deleted first and defined afresh. The deletion
        // itself counts as given.
        gateway.host_given = gateway.host_deleted = true;
        gateway.host.reset();
    }
}

void CONVERT_GWW(MIGRATION_STATE& state, SectionWalk walk) {
    if (walk.has_name(model_lu_name)) return;
    // NAME may follow the values it applies to, so the lines are held back until the LU is known.
    // Of several NAME lines the last one counts.
    std::vector<SourceLine> lines;
    std::optional<std::string> name;
    while (auto line = walk.next(BareDelete::Refused)) {
        if (line->name == "NAME") name = line->value;
        lines.push_back(std::move(*line));
    }
    if (!name) {
        state.findings.fail(Msg::OldSubkeywordMissing, {"NAME", walk.keyword(), state.findings.place.file});
        return;
    }
    state.node_groups_seen = true;
    GWW_RECORD& record = record_of(state.gateway.lus, *name);
    for (const SourceLine& line : lines) read_lu_value(walk, line, record);
}

}  // namespace tellurin::migration
