// The verbs that describe the node as a whole.
#pragma once

#include "formats/verbs/codec.h"
#include "formats/verbs/program_verbs.h"

namespace tellurin {

enum class NodeType : uint8_t { NetworkNode = 2, EndNode = 3 };
enum class NodeService : uint8_t { None = 0, Service1 = 1, Service2 = 2 };

/// Limits of the running node. They have defaults, and no keyword changes them.
struct NodeLimits {
    Le16 a, b, c, d;
    uint8_t e, f;
    Le16 g;
};

/// The local control point; a configuration has exactly one.
struct LOCAL_CP_VERB {
    static constexpr Opcode opcode = Opcode::LocalCp;
    static constexpr VerbList list = VerbList::LocalCp;

    VerbControl control;
    QualifiedName fq_cp_name;
    Reserved<1> reserved_35;
    SnaName cp_alias;
    uint8_t nau_address;  ///< 0: none
    NodeType node_type;
    NodeId node_id;
    Text<80> data_file_name;
    NodeLimits limits;
    SnaName host_fp_link_name;
    uint8_t host_fp_support;
    Reserved<1> reserved_151;
    NodeService node_service;
    Reserved<1> reserved_153;
    Text<128> node_text;
    Text<8> password;
};
static_assert(sizeof(LOCAL_CP_VERB) == 290 && offsetof(LOCAL_CP_VERB, node_id) == 46);
static_assert(offsetof(LOCAL_CP_VERB, host_fp_link_name) == 142 && offsetof(LOCAL_CP_VERB, node_text) == 154);

/// The SNA defaults; a configuration has at most one.
struct DEFAULTS_VERB {
    static constexpr Opcode opcode = Opcode::SnaDefaults;
    static constexpr VerbList list = VerbList::SnaDefaults;

    VerbControl control;
    SnaName default_mode_name;
    SnaName default_local_lu_alias;
    uint8_t implicit_inbound_plu_support;
    uint8_t max_held_alerts;
    uint8_t default_tp_conv_security_rqd;
    uint8_t number_of_sna_channels;
    Le16 max_mc_ll_send_size;
    Text<64> directory_for_inbound_attaches;
    TpOperation default_tp_operation;
    ProgramType default_tp_program_type;
};
static_assert(sizeof(DEFAULTS_VERB) == 106 && offsetof(DEFAULTS_VERB, directory_for_inbound_attaches) == 40);

/// Its presence starts the attach manager with the node.
struct ATTACH_MANAGER_VERB {
    static constexpr Opcode opcode = Opcode::AttachManager;
    static constexpr VerbList list = VerbList::AttachManager;

    VerbControl control;
};
static_assert(sizeof(ATTACH_MANAGER_VERB) == 18);

/// Stored the other way round from a yes/no field: with `No` the qualified name is all zeros.
enum class Qualifier : uint8_t { Yes = 0, No = 1 };

struct QUALIFIED_NAME_ENTRY {
    QualifiedName name;
    Reserved<1> reserved;
};

/// Verbs 100, 103 and 105 tie a name to other nodes. What they mean is the running node's business.
struct VERB_100 {
    static constexpr Opcode opcode = Opcode::Verb100;
    static constexpr VerbList list = VerbList::Verbs100;

    VerbControl control;
    SnaName name;  ///< may be a service name
    Qualifier qualifier;
    QualifiedName qualified_name;
    uint8_t entry_count;
    Reserved<1> reserved;
};
static_assert(sizeof(VERB_100) == 46 && offsetof(VERB_100, entry_count) == 44);

struct Verb100 : VariableVerb<VERB_100> {
    std::vector<QUALIFIED_NAME_ENTRY> entries;

    void parts(auto& visitor) { visitor.repeated(head.entry_count, entries); }
};

struct VERB_103 {
    static constexpr Opcode opcode = Opcode::Verb103;
    static constexpr VerbList list = VerbList::Verbs103;

    VerbControl control;
    SnaName name;  ///< may be a service name
    Qualifier qualifier;
    QualifiedName qualified_name;
};
static_assert(sizeof(VERB_103) == 44);

enum class Verb105Kind : uint8_t {
    Defined = 1,
    OwnNode = 2,  ///< added by the verification, and never written to the text file
};

struct VERB_105 {
    static constexpr Opcode opcode = Opcode::Verb105;
    static constexpr VerbList list = VerbList::Verbs105;

    VerbControl control;
    SnaName name;  ///< may be a service name
    QualifiedName second_name;
    Reserved<1> reserved;
    Verb105Kind kind;
    uint8_t entry_count;
};
static_assert(sizeof(VERB_105) == 46 && offsetof(VERB_105, kind) == 44);

constexpr VerbList list_of(const VERB_105& verb) {
    return verb.kind == Verb105Kind::OwnNode ? VerbList::OwnVerb105 : VerbList::Verbs105;
}

struct Verb105 : VariableVerb<VERB_105> {
    std::vector<QUALIFIED_NAME_ENTRY> entries;

    void parts(auto& visitor) { visitor.repeated(head.entry_count, entries); }
};

}  // namespace tellurin
