// The verbs of the LUs that the node serves to LUA applications and to downstream workstations.
#pragma once

#include "formats/verbs/codec.h"
#include "formats/verbs/session_verbs.h"

namespace tellurin {

struct LUA_VERB {
    static constexpr Opcode opcode = Opcode::Lua;
    static constexpr VerbList list = VerbList::LuaLus;

    VerbStatus control;
    Le16 flags;
    Reserved<4> reserved_12;
    SnaName lu_name;
    VerbKey key;
    uint8_t nau_address;
    Reserved<1> reserved_33;
    SnaName host_link_name;
    Reserved<10> reserved_42;

    static constexpr uint16_t default_flags = 0xC001;
};
static_assert(sizeof(LUA_VERB) == 52 && offsetof(LUA_VERB, lu_name) == 16);

struct GATEWAY_POOL_ENTRY {
    SnaName pool_name;
    Le16 auto_logoff_timer;
    uint8_t range_count;
    Reserved<11> reserved;
};
static_assert(sizeof(GATEWAY_POOL_ENTRY) == 22);

struct GatewayPool {
    GATEWAY_POOL_ENTRY head{};
    std::vector<ByteRange> nau_ranges;

    void parts(auto& visitor) { visitor.repeated(head.range_count, nau_ranges); }
};

struct GATEWAY_HOST_VERB {
    static constexpr Opcode opcode = Opcode::GatewayHost;
    static constexpr VerbList list = VerbList::GatewayHosts;

    VerbControl control;
    SnaName host_link_name;
    uint8_t pool_count;
    Reserved<13> reserved;
};
static_assert(sizeof(GATEWAY_HOST_VERB) == 40);

struct GatewayHost : VariableVerb<GATEWAY_HOST_VERB> {
    std::vector<GatewayPool> pools;

    void parts(auto& visitor) { visitor.repeated(head.pool_count, pools); }
};

struct WORKSTATION_LU_ENTRY {
    SnaName lu_name;
    SnaName host_link_name;
    uint8_t nau_address_at_workstation;
    uint8_t nau_address_at_host;  ///< 0: taken from the pool
    SnaName pool_name;
    Reserved<8> reserved;
};
static_assert(sizeof(WORKSTATION_LU_ENTRY) == 34);

struct GATEWAY_WORKSTATION_VERB {
    static constexpr Opcode opcode = Opcode::GatewayWorkstation;
    static constexpr VerbList list = VerbList::GatewayWorkstations;

    VerbControl control;
    SnaName workstation_name;  ///< its link; not given: it is known by its DLC alone
    SnaName dlc_name;
    uint8_t lu_count;
    Reserved<13> reserved;
};
static_assert(sizeof(GATEWAY_WORKSTATION_VERB) == 48);

struct GatewayWorkstation : VariableVerb<GATEWAY_WORKSTATION_VERB> {
    std::vector<WORKSTATION_LU_ENTRY> lus;

    void parts(auto& visitor) { visitor.repeated(head.lu_count, lus); }
};

}  // namespace tellurin
