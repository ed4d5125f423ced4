// The verbs that define local and partner LUs, and the passwords that guard them.
#pragma once

#include "formats/verbs/codec.h"

namespace tellurin {

/// The mark that the verification leaves on a dependent LU which an attach route names.
constexpr uint8_t attach_route_lu_mark = 32;

struct LOCAL_LU_VERB {
    static constexpr Opcode opcode = Opcode::LocalLu;
    static constexpr VerbList list = VerbList::LocalLus;

    VerbControl control;
    SnaName lu_name;
    SnaName lu_alias;
    uint8_t nau_address;  ///< 0: an independent LU
    uint8_t attach_route_mark;
    SnaName host_link_name;
};
static_assert(sizeof(LOCAL_LU_VERB) == 44);

struct PARTNER_LU_VERB {
    static constexpr Opcode opcode = Opcode::PartnerLu;
    static constexpr VerbList list = VerbList::PartnerLus;

    VerbControl control;
    QualifiedName fq_partner_lu_name;
    Reserved<1> reserved_35;
    SnaName partner_lu_alias;
    SnaName partner_lu_uninterpreted_name;
    Le16 max_mc_ll_send_size;
    uint8_t conv_security_verification;
    uint8_t parallel_session_support;
    Reserved<9> reserved_56;
    uint8_t additional_alias_count;
};
static_assert(sizeof(PARTNER_LU_VERB) == 66 && offsetof(PARTNER_LU_VERB, max_mc_ll_send_size) == 52);

struct PartnerLu : VariableVerb<PARTNER_LU_VERB> {
    std::vector<SnaName> additional_aliases;

    void parts(auto& visitor) { visitor.repeated(head.additional_alias_count, additional_aliases); }
};

enum class WildcardEntry : uint8_t {
    No = 0,
    Wildcard1 = 1,  ///< stands for every partner LU; a configuration has at most one
    Wildcard2 = 2,
};

struct PARTNER_LU_LOCATION_VERB {
    static constexpr Opcode opcode = Opcode::PartnerLuLocation;
    static constexpr VerbList list = VerbList::PartnerLuLocations;

    VerbControl control;
    QualifiedName partner_lu_name;  ///< may be unqualified, or not given
    WildcardEntry wildcard_entry;
    QualifiedName fq_owning_cp_name;
    uint8_t local_node_nn_server;
    QualifiedName fq_serving_nn_cp_name;
    Reserved<1> reserved;
};
static_assert(sizeof(PARTNER_LU_LOCATION_VERB) == 72 &&
              offsetof(PARTNER_LU_LOCATION_VERB, fq_serving_nn_cp_name) == 54);

/// Kept in the security file, never in the text file.
struct LU_LU_PASSWORD_VERB {
    static constexpr Opcode opcode = Opcode::LuLuPassword;
    static constexpr VerbList list = VerbList::LuLuPasswords;

    VerbControl control;
    SnaName lu_alias;
    QualifiedName fq_partner_lu_name;
    Reserved<1> reserved;
    Text<8> password;
};
static_assert(sizeof(LU_LU_PASSWORD_VERB) == 52);

/// Kept in the security file, never in the text file. Both fields keep their case.
struct USER_PASSWORD_VERB {
    static constexpr Opcode opcode = Opcode::UserPassword;
    static constexpr VerbList list = VerbList::UserPasswords;

    VerbControl control;
    Text<10> user_id;
    Text<10> password;
};
static_assert(sizeof(USER_PASSWORD_VERB) == 38);

}  // namespace tellurin
