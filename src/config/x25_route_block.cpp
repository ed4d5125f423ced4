/*
 * Reads and writes one block of fixed size straight in the profile's file, at the offset that the
 * profile header gives. Both directions first check that place against the other areas named in
 * the header, so a header that points elsewhere ends in an error before the block is touched.
 */
#include "config/x25_route_block.h"

#include "host/file.h"

namespace tellurin {
namespace {

constexpr uint64_t block_size = sizeof(X25_ROUTE_BLOCK);
constexpr CfgError damaged{Msg::RouteOrderDamaged};

// Keeps the host's error number as the system code, so that TRY can pass it on from functions that
// fail with a CfgError.
template <class T>
CfgResult<T> mapped(host::Result<T> result) {
    if (!result) return CfgError{Msg::SystemError, to_number(result.error())};
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        return std::move(result).value();
    }
}

/// Where the header says that the block is, provided that writing there can spoil nothing else.
CfgResult<uint64_t> locate_block(const CfgFile& config) {
    const PROFILE_HEADER header = TRY(config.read_header());
    const uint64_t offset = header.x25_routes.offset;
    // Ranges that merely touch do not overlap: beside an area at 100 of length 20, a block at 120
    // passes and one at 119 does not.
    const auto overlaps = [offset](uint64_t start, uint64_t length) {
        return length != 0 && offset < start + length && start < offset + block_size;
    };
    if (header.x25_routes.short_length() < block_size || overlaps(0, sizeof header) ||
        overlaps(header.twinax.offset, header.twinax.short_length())) {
        return damaged;
    }
    for (const ProfileArea& area : {header.directory, header.link_lines, header.verbs}) {
        if (overlaps(area.offset, area.length)) return damaged;
    }
    return offset;
}

}  // namespace

CfgResult<X25_ROUTE_BLOCK> READ_X25_ROUTE_BLOCK(const CfgFile& config) {
    const uint64_t offset = TRY(locate_block(config));
    const host::File file = TRY(mapped(host::File::open(config.path())));
    X25_ROUTE_BLOCK block{};
    const size_t length = TRY(mapped(file.read_at(offset, writable_bytes_of(block))));
    // A file that ends inside the block gives a short read, which would leave zeros in the rest.
    if (length != block_size || block.entry_count > X25_ROUTE_BLOCK::capacity) return damaged;
    return block;
}

CfgResult<> write_x25_route_block(CfgFile& config, const X25_ROUTE_BLOCK& block) {
    const uint64_t offset = TRY(locate_block(config));
    host::File file = TRY(mapped(host::File::open(config.path(), {host::Access::ReadWrite})));
    TRY(mapped(file.write_at(offset, bytes_of(block))));
    return mapped(file.close());
}

}  // namespace tellurin
