// Verbs with just the fields that a test is about, and a sandbox that keeps the APN messages.
#pragma once

#include <tellurin/nodedef2.h>

#include "base/text.h"
#include "cfgutil/control_info.h"
#include "formats/connection_records.h"
#include "formats/verbs.h"
#include "support/sandbox.h"

namespace tellurin::testing {

/// Becomes a field of any width; an empty one is not given.
struct Name {
    constexpr Name(const char* name = "") : text(name) {}

    template <size_t N>
    constexpr operator Text<N>() const {
        return Text<N>::padded(text, text.empty() ? '\0' : ' ');
    }

    std::string_view text;
};

struct AnyVerb {
    template <class Verb>
    AnyVerb(Verb verb, uint8_t state = 0) : list(Verb::list), bytes(encode_verb(verb).value()), change_state(state) {}

    VerbList list;
    ByteBuffer bytes;
    uint8_t change_state;
};

using Verbs = std::vector<AnyVerb>;
using Numbers = std::vector<int>;

template <class Verb>
Verb with(Verb verb, auto change) {
    change(verb);
    return verb;
}

template <class Verb>
Verb from_head(typename Verb::Head head) {
    Verb verb;
    verb.head = head;
    return verb;
}

inline LOCAL_CP_VERB cp(Name name = "N.CP", NodeType type = NodeType::EndNode) {
    return {.fq_cp_name = name, .cp_alias = Name("HOME"), .node_type = type};
}

/// On a DLC that is no LAN, and whose unused adapters are not reported.
inline LOGICAL_LINK_VERB link(Name name, Name adjacent = {}) {
    return {.link_name = name,
            .fq_adjacent_cp_name = adjacent,
            .dlc_name = Name("WIRE"),
            .destination_address_length = 8,
            .destination_address = load_padded<Bytes<16>>(text_bytes(name.text))};
}

inline LOGICAL_LINK_VERB host_link(Name name, Name pu = {}) {
    return with(link(name), [&](auto& verb) {
        verb.solicit_sscp_session = 1;
        verb.pu_name = pu;
    });
}

inline ADAPTER_RECORD adapter(SnaName dlc_name, uint8_t number = 0) {
    return {.dlc_name = dlc_name, .adapter_number = number};
}

inline LOCAL_LU_VERB lu(Name name, Name alias, uint8_t nau = 0, Name link_name = {}) {
    return {.lu_name = name, .lu_alias = alias, .nau_address = nau, .host_link_name = link_name};
}

inline LUA_VERB lua(Name name, uint8_t nau, Name link_name = "H") {
    return {.lu_name = name, .nau_address = nau, .host_link_name = link_name};
}

inline LU_3270_ENTRIES session(Name name, uint8_t nau, Name link_name = "H") {
    return {.count = 1, .lu_names = {name}, .nau_addresses = {nau}, .link_names = {link_name}};
}

inline PARTNER_LU_VERB partner(Name name, Name alias = {}) {
    return {.fq_partner_lu_name = name, .partner_lu_alias = alias};
}

inline PARTNER_LU_LOCATION_VERB location(Name name, Name owner, Name server = {}, uint8_t served_here = 0) {
    return {.partner_lu_name = name,
            .fq_owning_cp_name = owner,
            .local_node_nn_server = served_here,
            .fq_serving_nn_cp_name = server};
}

inline ConnectionNetwork network(Name name, size_t adapters = 1, SnaName dlc_name = Name("LAN")) {
    return with(from_head<ConnectionNetwork>({.name = name}),
                [&](auto& verb) { verb.adapters.assign(adapters, {dlc_name}); });
}

inline GatewayPool pool(Name name, std::vector<ByteRange> ranges) {
    return {{.pool_name = name}, std::move(ranges)};
}

inline GatewayHost gateway(Name link_name, std::vector<GatewayPool> pools = {}) {
    return with(from_head<GatewayHost>({.host_link_name = link_name}), [&](auto& verb) { verb.pools = pools; });
}

inline WORKSTATION_LU_ENTRY station_lu(Name name, uint8_t nau, Name link_name = "H", Name pool_name = {}) {
    return {name, link_name, nau, nau, pool_name};
}

inline GatewayWorkstation station(Name name, Name dlc_name, std::vector<WORKSTATION_LU_ENTRY> lus = {}) {
    return with(from_head<GatewayWorkstation>({.workstation_name = name, .dlc_name = dlc_name}),
                [&](auto& verb) { verb.lus = lus; });
}

inline Cos cos(Name name, std::vector<uint8_t> node_weights = {1}, std::vector<uint8_t> tg_weights = {1}) {
    auto verb = from_head<Cos>({.cos_name = name});
    for (const uint8_t weight : node_weights) verb.node_rows.push_back({.weight = weight});
    for (const uint8_t weight : tg_weights) verb.tg_rows.push_back({.weight = weight});
    return verb;
}

inline MODE_VERB mode(Name name, uint16_t limit = 8, Name cos_name = {}) {
    return {.mode_name = name, .max_negotiable_session_limit = limit, .cos_name = cos_name};
}

inline USER_PASSWORD_VERB user(Name name, Name password) {
    return {.user_id = name, .password = password};
}

inline Verb100 verb_100(Name name, Name qualified, Name entry = "N.ENTRY") {
    return with(from_head<Verb100>({.name = name, .qualified_name = qualified}),
                [&](auto& verb) { verb.entries = {{entry}}; });
}

inline Verb105 verb_105(Name name, Name second, Name entry = "N.ENTRY") {
    return with(from_head<Verb105>({.name = name, .second_name = second}),
                [&](auto& verb) { verb.entries = {{entry}}; });
}

inline void add_verbs(CONTROL_INFO& control, const Verbs& verbs) {
    for (const AnyVerb& verb : verbs) {
        VERB_HEADER& header = *control.make_verb(load_padded<VerbStatus>(verb.bytes).opcode, verb.bytes.size());
        std::copy(verb.bytes.begin(), verb.bytes.end(), body_bytes(header).begin());
        header.change_state = verb.change_state;
        control.append(header, verb.list);
    }
}

class ApnSandbox : public Sandbox {
protected:
    static constexpr const char* log_name = R"(C:\LOGS\APN.LOG)";

    ApnSandbox() { put(log_name, ""); }

    /// The numbers logged since the last call; their lines are left in `log_text`.
    Numbers take_messages() {
        log_text = contents(log_name);
        put(log_name, "");
        Numbers numbers;
        for (const std::string_view line : split_lines(log_text))
            numbers.push_back(static_cast<int>(parse_decimal(line.substr(3, 4)).value_or(0)));
        return numbers;
    }

    MessageLog log{log_name};
    std::string log_text;
};

}  // namespace tellurin::testing
