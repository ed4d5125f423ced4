#include <tellurin/linkbook.h>

#include "base/bytes.h"
#include "base/entry.h"
#include "netini/connection_profile.h"
#include "netini/network_ini.h"

using namespace tellurin;
using namespace tellurin::netini;

namespace {

/// The host's code for a missing argument, which no code of ours is mistaken for.
constexpr uint16_t bad_argument = to_number(host::Error::InvalidParameter);

template <class Body>
uint16_t with_block(NETWORK_CONFIG_BLOCK* block, Body body) {
    return block ? guarded_entry<uint16_t>(PROT_NO_STORAGE, [&] { return body(*block); }) : bad_argument;
}

template <class Body>
uint16_t with_profile(NETWORK_CONFIG_BLOCK* block, bool arguments_given, Body body) {
    if (!arguments_given) return bad_argument;
    return with_block(block, [&](NETWORK_CONFIG_BLOCK& paths) -> uint16_t {
        if (!paths.connection_profile_path) {
            if (const uint16_t result = find_connection_profile(paths); result != LINKBOOK_OK) return result;
        }
        auto file = host::IniFile::open(paths.connection_profile_path);
        if (!file) return LINKBOOK_OPEN_FAILED;
        return body(ConnectionProfile(*std::move(file)));
    });
}

}  // namespace

uint16_t GETNETINIPATH(NETWORK_CONFIG_BLOCK* block) {
    return with_block(block, [](NETWORK_CONFIG_BLOCK& paths) {
        find_network_ini(paths);
        return LINKBOOK_OK;
    });
}

PROT_HANDLE OPENNETWORKINI(const char* path) {
    return guarded_entry<PROT_HANDLE>(PROT_NO_STORAGE, [&] { return open_network_ini(path); });
}

uint16_t GETNETWORKTYPE(NETWORK_CONFIG_BLOCK* block) {
    return with_block(block, read_network_type);
}

uint16_t SETNETWORKTYPE(NETWORK_CONFIG_BLOCK* block) {
    return with_block(block, write_network_type);
}

uint16_t GETCXMINIPATH(NETWORK_CONFIG_BLOCK* block) {
    return with_block(block, find_connection_profile);
}

uint16_t GET(NETWORK_CONFIG_BLOCK* block, uint16_t kind, const CONNECTION_DIRECTORY_RECORD* record, void* buffer,
             uint32_t* size) {
    return with_profile(block, record && size, [&](const ConnectionProfile& profile) {
        return profile.read_part(kind, name_of(*record), buffer, *size);
    });
}

uint16_t PUT(NETWORK_CONFIG_BLOCK* block, uint16_t kind, const CONNECTION_DIRECTORY_RECORD* record, const void* data,
             uint32_t size) {
    return with_profile(block, record, [&](ConnectionProfile profile) {
        return profile.write_part(kind, name_of(*record), data, size);
    });
}

uint16_t TLXDIRI(NETWORK_CONFIG_BLOCK* block, CONNECTION_DIRECTORY_RECORD* record) {
    return with_profile(block, record,
                        [&](const ConnectionProfile& profile) { return profile.read_incoming(*record); });
}

uint16_t TLXDIRO(NETWORK_CONFIG_BLOCK* block, CONNECTION_DIRECTORY_RECORD* record) {
    return with_profile(block, record,
                        [&](const ConnectionProfile& profile) { return profile.read_outgoing(*record); });
}

uint16_t TLXPUTI(NETWORK_CONFIG_BLOCK* block, const CONNECTION_DIRECTORY_RECORD* record) {
    return with_profile(block, record, [&](ConnectionProfile profile) { return profile.write_incoming(*record); });
}

uint16_t TLXPUTO(NETWORK_CONFIG_BLOCK* block, const CONNECTION_DIRECTORY_RECORD* record) {
    return record ? PUT(block, LINKBOOK_OUTGOING, record, record->outgoing.buffer, record->outgoing.size)
                  : bad_argument;
}

uint16_t TLXLIST(NETWORK_CONFIG_BLOCK* block, uint16_t kind, char* buffer, uint32_t* size) {
    return with_profile(block, size,
                        [&](const ConnectionProfile& profile) { return profile.list(kind, buffer, *size); });
}

uint16_t TLXDEL(NETWORK_CONFIG_BLOCK* block, uint16_t kind, const char* name) {
    return with_profile(block, name, [&](ConnectionProfile profile) { return profile.erase(kind, name); });
}
