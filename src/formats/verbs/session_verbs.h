// The verbs that shape sessions: classes of service, modes and session limits.
#pragma once

#include "formats/verbs/codec.h"

namespace tellurin {

struct ByteRange {
    uint8_t low;
    uint8_t high;

    constexpr bool holds(uint8_t value) const { return low <= value && value <= high; }
    constexpr bool operator==(const ByteRange&) const = default;
};

struct COS_NODE_ROW {
    ByteRange congestion;  ///< each end is yes or no
    ByteRange route_addition_res;
    Reserved<2> reserved_4;
    uint8_t weight;
    Reserved<1> reserved_7;
};

struct COS_TG_ROW {
    ByteRange cost_per_connect_time;
    ByteRange cost_per_byte;
    ByteRange security;           ///< tg_security_codes
    ByteRange propagation_delay;  ///< tg_delay_codes
    ByteRange effective_capacity;
    ByteRange user_defined_1;
    ByteRange user_defined_2;
    ByteRange user_defined_3;
    Reserved<2> reserved_16;
    uint8_t weight;
    Reserved<1> reserved_19;
};
static_assert(sizeof(COS_NODE_ROW) == 8 && sizeof(COS_TG_ROW) == 20);

/// Of each kind.
constexpr size_t max_cos_rows = 8;

/// The classes of service that every configuration has and none may define.
inline constexpr std::string_view architected_cos_names[] = {
    "#CONNECT", "CPSVCMG", "SNASVCMG", "#INTER", "#INTERSC", "#BATCH", "#BATCHSC",
};

/// The mode of the sessions between control points, which the node keeps to itself.
constexpr std::string_view cp_service_mode_name = "CPSVCMG";

/// The mode over which two LUs agree their session limits.
constexpr std::string_view lu_service_mode_name = "SNASVCMG";

enum class TransmissionPriority : uint8_t { Priority0, Priority1, Priority2, Priority3 };

struct COS_VERB {
    static constexpr Opcode opcode = Opcode::Cos;
    static constexpr VerbList list = VerbList::ClassesOfService;

    VerbControl control;
    SnaName cos_name;
    uint8_t architected;
    TransmissionPriority transmission_priority;
    uint8_t node_row_count;
    uint8_t tg_row_count;
};
static_assert(sizeof(COS_VERB) == 30);

struct Cos : VariableVerb<COS_VERB> {
    std::vector<COS_NODE_ROW> node_rows;
    std::vector<COS_TG_ROW> tg_rows;

    void parts(auto& visitor) {
        visitor.repeated(head.node_row_count, node_rows);
        visitor.repeated(head.tg_row_count, tg_rows);
    }
};

struct MODE_VERB {
    static constexpr Opcode opcode = Opcode::Mode;
    static constexpr VerbList list = VerbList::Modes;

    VerbControl control;
    SnaName mode_name;
    Le16 ru_size_lower_bound;
    Le16 max_ru_size_upper_bound;  ///< 0: not given
    uint8_t receive_pacing_window;
    uint8_t default_ru_size;
    Le16 max_negotiable_session_limit;
    Le16 plu_mode_session_limit;
    Le16 min_conwinners_source;
    Le16 mode_word;  ///< for the running node; set in the default modes only
    SnaName cos_name;
};
static_assert(sizeof(MODE_VERB) == 48 && offsetof(MODE_VERB, max_negotiable_session_limit) == 32);

/// The session limits between a local LU and a partner LU on a mode.
struct CNOS_VERB {
    static constexpr Opcode opcode = Opcode::Cnos;
    static constexpr VerbList list = VerbList::Cnos;

    VerbControl control;
    SnaName local_lu_alias;  ///< not given: the default local LU
    SnaName partner_lu_alias;
    QualifiedName fq_partner_lu_name;
    Reserved<1> reserved_51;
    SnaName mode_name;
    uint8_t flags;
    Reserved<1> reserved_61;
    Le16 plu_mode_session_limit;
    Le16 min_conwinners_source;
    Le16 min_conwinners_target;
    Le16 auto_activate;
    uint8_t reset_flags;
    Reserved<1> reserved_71;

    // The bits of `flags`.
    static constexpr uint8_t all_modes = 0x01;
    static constexpr uint8_t set_negotiable = 0x02;

    // The bits of `reset_flags`.
    static constexpr uint8_t drain_target = 0x01;
    static constexpr uint8_t drain_source = 0x02;
    static constexpr uint8_t responsible = 0x04;
};
static_assert(sizeof(CNOS_VERB) == 72 && offsetof(CNOS_VERB, plu_mode_session_limit) == 62);

}  // namespace tellurin
