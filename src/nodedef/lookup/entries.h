// The repeated entries of verbs, where they lie. None reaches beyond its verb, whatever the counts say.
#pragma once

#include <algorithm>
#include <span>

#include "cfgutil/verb_lists.h"
#include "formats/connection_records.h"
#include "formats/verbs.h"

namespace tellurin::nodedef {

/// The entries that start `offset` bytes into a verb in a list: `count` of them, or as many as it has room for.
template <Layout Entry, Layout Verb>
std::span<const Entry> entries_of(const Verb& verb, size_t offset, size_t count) {
    const ByteView bytes = fixed_bytes(verb);
    if (offset > bytes.size()) return {};
    return {reinterpret_cast<const Entry*>(bytes.data() + offset),
            std::min(count, (bytes.size() - offset) / sizeof(Entry))};
}

inline std::span<const SnaName> additional_aliases_of(const PARTNER_LU_VERB& partner) {
    return entries_of<SnaName>(partner, sizeof partner, partner.additional_alias_count);
}

inline std::span<const WORKSTATION_LU_ENTRY> lus_of(const GATEWAY_WORKSTATION_VERB& station) {
    return entries_of<WORKSTATION_LU_ENTRY>(station, sizeof station, station.lu_count);
}

/// The first pool for which `matches(pool, ranges)` holds.
template <class Predicate>
const GATEWAY_POOL_ENTRY* find_pool(const GATEWAY_HOST_VERB& host, Predicate matches) {
    size_t offset = sizeof host;
    for (size_t i = 0; i < host.pool_count; ++i) {
        const auto pool = entries_of<GATEWAY_POOL_ENTRY>(host, offset, 1);
        if (pool.empty()) break;
        const auto ranges = entries_of<ByteRange>(host, offset + pool.size_bytes(), pool[0].range_count);
        if (matches(pool[0], ranges)) return pool.data();
        offset += pool.size_bytes() + ranges.size_bytes();
    }
    return nullptr;
}

inline size_t lu_count(const LU_3270_ENTRIES& record) {
    return std::min<size_t>(record.count, LU_3270_ENTRIES::capacity);
}

/// Sessions that go through LUA have neither names nor addresses of their own on a link.
inline size_t linked_lu_count(const LU_3270_ENTRIES& record) {
    return record.names_lua_lus != 0 ? 0 : lu_count(record);
}

}  // namespace tellurin::nodedef
