// The older levels kept the destination with each dependent LU. Now the LUs name links.
#include <tellurin/nodedef3.h>

#include "upgrade/node/converter.h"

namespace tellurin::migration {
namespace {

constexpr uint16_t longest_logoff_time = 999;

// Works for each older record that has these five fields under the same names, so all of them
// reach link_to in one form.
template <class Record>
Destination destination_in(const Record& record) {
    return {record.dlc_name, record.adapter_number, record.address_length, record.address, record.x25_entry_name};
}

// Null means that the destination leads to no link. Otherwise the link is found or made, and
// serve_host marks it before dependent LUs are hung on it.
const LOGICAL_LINK_VERB* host_link_to(Converter& converter, const Destination& destination) {
    LOGICAL_LINK_VERB* link = converter.link_to(destination, "HOST");
    if (link) converter.serve_host(*link);
    return link;
}

/// The old identifier itself where it reads as a name, else its hexadecimal digits.
SnaName name_of_pool(const Bytes<4>& identifier) {
    const std::string_view text = unpadded(text_of(identifier));
    const auto is_plain = [](char c) { return is_upper(c) || is_digit(c); };
    // The test for empty text is needed because all_of is true of an empty range, which would give
    // a blank pool name. Four bytes that do not read as a name become eight digits.
    return SnaName::padded(!text.empty() && std::all_of(text.begin(), text.end(), is_plain) ? std::string(text)
                                                                                            : hex_bytes(identifier));
}

GatewayPool* find_pool(GatewayHost& host, const SnaName& name) {
    for (GatewayPool& pool : host.pools) {
        if (pool.head.pool_name == name) return &pool;
    }
    return nullptr;
}

// Converts the pools and workstation LUs behind one host link. The pools are gathered in host_
// first, since that is also where convert_lu looks up the pool of each LU.
class Gateway {
public:
    Gateway(Converter& converter, const SnaName& host_link) : converter_(converter), control_(converter.control) {
        host_.head.host_link_name = host_link;
    }

    void convert() {
        for (const auto& pools : control_.verbs<OLDER_GATEWAY_POOLS>()) {
            for (size_t i = 0; i < pools.count; ++i) add_range(pools, i);
        }
        // A gateway already defined for this link is kept and the gathered pools are not added.
        // They still serve the lookups for the LUs below.
        const bool is_defined = CHECK_FOR_GATEWAY_ASSOCIATION(host_.head.host_link_name.chars, &control_,
                                                              to_number(VerbList::GatewayHosts));
        if (!host_.pools.empty() && !is_defined) converter_.add_value(host_);
        for (const auto& lu : control_.verbs<OLDER_GATEWAY_LU>()) convert_lu(lu);
    }

private:
    void add_range(const OLDER_GATEWAY_POOLS& pools, size_t index) {
        const SnaName name = name_of_pool(pools.pools[index]);
        const uint8_t first = pools.first_addresses[index];
        // A last address of zero stands for a range of one: 5 and 0 give 5 to 5. A first address
        // of zero, or a pair such as 9 and 4, is skipped with a warning.
        const uint8_t last = pools.last_addresses[index] == 0 ? first : pools.last_addresses[index];
        if (first == 0 || last < first) return control_.warning(Apn::PoolRangeNotMigrated, {name.trimmed()});

        GatewayPool* pool = find_pool(host_, name);
        if (!pool) {
            pool = &host_.pools.emplace_back();
            pool->head.pool_name = name;
            // Only the first range of a pool sets the timer, cut to 999 at most; later ranges of
            // the same name just add addresses. Thus 2 to 5 and 9 to 9 under one name become one
            // pool with two ranges.
            pool->head.auto_logoff_timer = std::min(pools.settings[index].get(), longest_logoff_time);
        }
        pool->nau_ranges.push_back({first, last});
    }

    // Leaves the LU out with a warning if its name is taken, its pool is unknown or its
    // workstation cannot be reached. The name and the pool are tested before the link, so that an
    // LU refused for either does not cause a link to be made.
    void convert_lu(const OLDER_GATEWAY_LU& old) {
        const std::string_view name = old.lu_name.trimmed();
        WORKSTATION_LU_ENTRY lu{.lu_name = old.lu_name,
                                .host_link_name = host_.head.host_link_name,
                                .nau_address_at_workstation = old.nau_address_at_workstation,
                                .nau_address_at_host = old.nau_address_at_host};
        if (converter_.NAME_IN_USE(converter_.qualified(name)))
            return control_.warning(Apn::WorkstationLuNameTaken, {name});
        // A dedicated LU keeps an empty pool name and uses its own address at the host.
        if (!old.is_dedicated) {
            lu.pool_name = name_of_pool(old.pool);
            if (!find_pool(host_, lu.pool_name)) return control_.warning(Apn::WorkstationLuWithoutPool, {name});
        }
        const LOGICAL_LINK_VERB* link = CONVERT_WKST_LINK(old);
        if (!link) return control_.warning(Apn::WorkstationNotReachable, {name, old.workstation_name.trimmed()});
        add_to_workstation(link->link_name, lu);
    }

    // Finds or makes the link to the workstation, and names the node at its other end when that
    // can be done without a clash.
    const LOGICAL_LINK_VERB* CONVERT_WKST_LINK(const OLDER_GATEWAY_LU& old) {
        LOGICAL_LINK_VERB* link = converter_.link_to(destination_in(old), "WKST");
        // A link that solicits an SSCP session leads to a host, so it cannot serve as the link of
        // a workstation.
        if (!link || link->solicit_sscp_session) return nullptr;
        const QualifiedName node = converter_.qualified(old.workstation_name.trimmed());
        // The workstation's name is used for the adjacent node only if no older record, converted
        // LU or other adjacent node has it. The link is returned even when the name is not free,
        // and a name it already has is left alone.
        const bool is_free = !old.workstation_name.trimmed().empty() &&
                             !converter_.NAME_IS_LOCAL(old.workstation_name) && !converter_.NAME_IN_USE(node) &&
                             !FIND_ADJACENT_CP_NAME(node.chars, nullptr, &control_);
        if (is_free && !is_given(link->fq_adjacent_cp_name)) link->fq_adjacent_cp_name = node;
        return link;
    }

    // A workstation is known by the name of its link, so LUs that share a link are gathered under
    // one verb. An existing verb is decoded, given one more LU and stored again; otherwise a new
    // one is added.
    void add_to_workstation(const SnaName& link_name, const WORKSTATION_LU_ENTRY& lu) {
        auto* verb = control_.verbs<GATEWAY_WORKSTATION_VERB>().find(
            [&](const auto& station) { return same_name(station.workstation_name, link_name); });
        GatewayWorkstation station = verb ? value_of<GatewayWorkstation>(*verb).value() : GatewayWorkstation{};
        station.head.workstation_name = link_name;
        station.lus.push_back(lu);
        if (!verb) {
            converter_.add_value(station);
        } else if (!control_.store_value(*verb, station)) {
            // The longer verb did not fit, so the migration ends here without this LU.
            throw NotConverted{NODEDEF_NO_VERB_STORAGE};
        }
    }

    Converter& converter_;
    CONTROL_INFO& control_;
    GatewayHost host_;
};

void convert_gateway(Converter& converter) {
    CONTROL_INFO& control = converter.control;
    const auto* connection = control.verbs<OLDER_HOST_CONNECTION>().first();
    // Only the first host connection counts. Without one, or when its destination leads nowhere,
    // control goes on to the check for gateway LUs.
    if (const LOGICAL_LINK_VERB* link = connection ? host_link_to(converter, destination_in(*connection)) : nullptr) {
        return Gateway(converter, link->link_name).convert();
    }
    // Without gateway LUs there is nothing that needs the host, so the missing link is no error.
    // With them the whole migration ends, as they would have no host to belong to.
    if (control.verbs<OLDER_GATEWAY_LU>().empty()) return;
    control.error(Apn::GatewayWithoutHost);
    throw NotConverted{MIGRATE_NOT_CONVERTED};
}

void convert_3270_links(Converter& converter, LU_3270_ENTRIES& entries) {
    // The destination arrays hold only destination_capacity entries, so a count of 5 with a
    // capacity of 3 converts three sessions.
    for (size_t i = 0; i < std::min<size_t>(entries.count, entries.destination_capacity); ++i) {
        const std::string_view session = entries.lu_names[i].trimmed();
        const LOGICAL_LINK_VERB* link =
            host_link_to(converter, {entries.dlc_names[i], entries.adapter_numbers[i], entries.address_lengths[i],
                                     entries.addresses[i], entries.x25_entry_names[i]});
        if (!link) {
            converter.control.warning(Apn::SessionHostNotReachable, {session});
            continue;
        }
        entries.link_names[i] = link->link_name;
        // A taken address brings a warning only: the session keeps the link name just stored.
        if (FIND_LLU_NAU(entries.nau_addresses[i], link->link_name.chars, nullptr, &converter.control)) {
            converter.control.warning(Apn::SessionAddressTaken, {session});
        }
    }
}

// The name is tested before the link is asked for, so an LU with a taken name makes no link and
// changes none.
void convert_lua_lu(Converter& converter, const OLDER_LUA_LU& old) {
    const Inserts inserts{old.lu_name.trimmed(), old.nau_address};
    if (converter.NAME_IN_USE(converter.qualified(old.lu_name.view())))
        return converter.control.warning(Apn::LuaNameTaken, inserts);
    const LOGICAL_LINK_VERB* link = host_link_to(converter, destination_in(old));
    if (!link) return converter.control.warning(Apn::LuaHostNotReachable, inserts);

    auto lu = Converter::default_verb<LUA_VERB>();
    lu.lu_name = old.lu_name;
    lu.nau_address = old.nau_address;
    lu.host_link_name = link->link_name;
    converter.add(lu);
}

void COUNT_DEFAULT_LINKS(const CONTROL_INFO& control) {
    const auto links = control.verbs<LOGICAL_LINK_VERB>();
    // Counts the links that serve a host, whether they were there before or have just been made.
    // One is the plain case; two or more are reported for information.
    if (std::count_if(links.begin(), links.end(), [](const auto& link) { return link.solicit_sscp_session; }) > 1) {
        control.information(Apn::SeveralHostLinks);
    }
}

}  // namespace

void CONVERT_CONNECTION_VERBS(Converter& converter) {
    CONTROL_INFO& control = converter.control;
    // The gateway comes first, so that its host link is the first of these to reach serve_host and
    // can have the node's own PU if no link has it yet. The count comes last because each step
    // before it can add a host link.
    convert_gateway(converter);
    for (auto& entries : control.verbs<LU_3270_ENTRIES>()) convert_3270_links(converter, entries);
    for (const auto& lu : control.verbs<OLDER_LUA_LU>()) convert_lua_lu(converter, lu);
    COUNT_DEFAULT_LINKS(control);
}

}  // namespace tellurin::migration
