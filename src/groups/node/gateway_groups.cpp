// The groups of the LUs that the node serves to LUA applications and to downstream workstations.
#include "base/text.h"
#include "formats/verbs/gateway_verbs.h"
#include "groups/node/table.h"

namespace tellurin::node {
namespace {

namespace application_lu {

using V = LUA_VERB;

// clang-format off
constexpr Field<V> fields[] = {
    {"NAME",           at<&V::lu_name>,        name()},
    {"HOST_LINK_NAME", at<&V::host_link_name>, name()},
    {"NAU_ADDRESS",    at<&V::nau_address>,    number(0, 255)},
};
// clang-format on

constexpr Table<V> table{fields};

}  // namespace application_lu

namespace host_pools {

using V = GatewayHost;
using P = GATEWAY_POOL_ENTRY;

// The group's NAME is stored as the host link name; the verb has no separate name for the
// definition.
constexpr Field<V> fields[] = {{"NAME", in_head<&V::Head::host_link_name>, name()}};

constexpr Field<GatewayPool> pool_fields[] = {
    {"LU_POOL.*.NAME", at<&GatewayPool::head, &P::pool_name>, name()},
    {"LU_POOL.*.AUTO_LOGOFF_TIMER", at<&GatewayPool::head, &P::auto_logoff_timer>, number(0, 999)},
};

// Shared by parsing, formatting and the rules text of NAU_RANGE, so the three cannot drift apart.
constexpr Codec nau_range = number_range(1, 254);

// Serves both levels of the nesting: without an outer index it counts the pools, with one it
// counts the ranges of that pool.
size_t count_ranges(const V& host, Indexes outer) {
    return outer.empty() ? host.pools.size() : entry_at(host.pools, outer[0]).nau_ranges.size();
}

// `indexes` holds the pool first and the range second: {2, 3} for range 3 of pool 2.
ValueResult<> parse_range(std::string_view, std::string_view text, V& host, Indexes indexes) {
    GatewayPool& pool = entry_at(host.pools, indexes[0]);
    ByteRange range{};
    // Parsed into a local first, so a refused text leaves the range in the pool as it was. The
    // codec writes raw bytes, so its output has to agree with the layout of ByteRange.
    TRY(nau_range.parse(text, writable_bytes_of(range)));
    entry_at(pool.nau_ranges, indexes[1]) = range;
    return {};
}

RecordedValue format_range(std::string_view, const V& host, Indexes indexes) {
    const ByteRange& range = entry_at(entry_at(host.pools, indexes[0]).nau_ranges, indexes[1]);
    return {RecordedValue::Kind::Value, nau_range.format(bytes_of(range))};
}

// The ranges are a list inside each pool, so they come with their own count, parse and format
// functions, while the plain pool fields use the generic entries<>.
constexpr Entries<V> pools[] = {
    {"LU_POOL.*.NAU_RANGE", count_ranges, parse_range, format_range,
     [](std::string_view) { return std::optional(nau_range.rules()); }},
    entries<&V::pools, pool_fields>("LU_POOL"),
};

// Gives a new host one pool with one range. emplace_back appends, so a second call would add
// another pool and not reset the first.
void start(V& host) {
    host.pools.emplace_back().nau_ranges.resize(1);
}

constexpr Table<V> table{.fields = fields, .entries = pools, .start = start};

}  // namespace host_pools

namespace workstation {

using V = GatewayWorkstation;
using E = WORKSTATION_LU_ENTRY;

/// A part of the name that begins with this word is not given.
constexpr std::string_view null_word = "NULL";

/// "LINK,DLC".
ValueResult<> parse_name(std::string_view text, V& verb) {
    // The parts are views into `text`, so emptying one below changes neither the text nor the
    // verb.
    Names parts = TRY(split_name(text, {SnaName::size(), SnaName::size()}));
    for (std::string_view& part : parts) {
        // Only the beginning is compared, so "null" and "NULLX" both count as not given:
        // "LINKA,NULL" becomes "LINKA" and an empty part.
        if (starts_with_ignoring_case(part, null_word)) part = {};
    }
    // Checked after the NULL parts are emptied and before anything is stored, so a refusal leaves
    // both names of the head unchanged.
    TRY(fit_as_names(parts));
    store_part(verb.head.workstation_name, parts[0]);
    store_part(verb.head.dlc_name, parts[1]);
    return {};
}

// Both parts are always written, with NULL for a missing one, so parse_name can read the result
// back: a link LINKA without a DLC gives "LINKA,NULL".
ValueText format_name(const V& verb) {
    const auto part = [](const SnaName& field) { return is_given(field) ? field.trimmed() : null_word; };
    return concat(part(verb.head.workstation_name), ',', part(verb.head.dlc_name));
}

// Built from the stored names and not from the text, so different spellings of a missing part do
// not make different keys.
std::string key(const V& verb) {
    return key_of({verb.head.workstation_name.view(), verb.head.dlc_name.view()});
}

constexpr Field<V> fields[] = {
    {"NAME", parse_name, format_name,
     names_in_words("a link and a DLC of up to 8 characters each, with a comma between them and NULL for the one "
                    "that is not given")}};

// `dedicated` and `pooled` are exact opposites: with a host address of 5 NAU_ADDRESS_AT_HOST
// applies and POOL_NAME does not, and with 0 it is the other way round. Change the two conditions
// together, or an LU could have both or neither.
constexpr Field<E>::Options dedicated = {.applies_if = [](const E& lu) { return lu.nau_address_at_host != 0; }};
constexpr Field<E>::Options pooled = {.applies_if = [](const E& lu) { return lu.nau_address_at_host == 0; }};

// clang-format off
constexpr Field<E> lu_fields[] = {
    {"WORKSTATION_LU.*.NAME",                       at<&E::lu_name>,                    name()},
    {"WORKSTATION_LU.*.HOST_LINK_NAME",             at<&E::host_link_name>,             name()},
    {"WORKSTATION_LU.*.NAU_ADDRESS_AT_WORKSTATION", at<&E::nau_address_at_workstation>, number(0, 254)},
    {"WORKSTATION_LU.*.NAU_ADDRESS_AT_HOST",        at<&E::nau_address_at_host>,        number(0, 254), dedicated},
    {"WORKSTATION_LU.*.POOL_NAME",                  at<&E::pool_name>,                  name(),         pooled},
};
// clang-format on

constexpr Entries<V> lus[] = {entries<&V::lus, lu_fields>("WORKSTATION_LU")};

// The table needs its own key function because the name is spread over two fields of the head. A
// new definition starts with one LU entry.
constexpr Table<V> table{.fields = fields, .entries = lus, .start = [](V& verb) { verb.lus.resize(1); }, .key = key};

}  // namespace workstation

}  // namespace

// handler_of takes its table as a template argument, so the tables must remain constexpr objects
// with static storage.
constexpr NODE_SECTION_HANDLER lua = handler_of<application_lu::table>();
constexpr NODE_SECTION_HANDLER gateway_host = handler_of<host_pools::table>();
constexpr NODE_SECTION_HANDLER gateway_workstation = handler_of<workstation::table>();

}  // namespace tellurin::node
