// The verbs of transaction programs and of CPI-C side information.
#pragma once

#include "formats/verbs/codec.h"

namespace tellurin {

/// These codes are named by their number in a response file; their meaning is the running node's business.
enum class ConversationType : uint8_t { Type0, Type1, Type2 };
enum class SyncLevel : uint8_t { Level0, Level1, Level2 };
enum class TpOperation : uint8_t { Operation0, Operation1, Operation2, Operation3 };
enum class ProgramType : uint8_t { Type0, Type1, Type2, Type3 };

using TpName = Text<64>;

constexpr int16_t no_allocate_timeout = -1;

struct TP_VERB {
    static constexpr Opcode opcode = Opcode::Tp;
    static constexpr VerbList list = VerbList::Tps;

    VerbControl control;
    TpName tp_name;  ///< a service name when the record's change state is 1
    Reserved<1> reserved;
    uint8_t pip_allowed;
    Text<80> filespec;
    Text<128> parm_string;
    Text<80> icon_filespec;
    ConversationType conversation_type;
    uint8_t conv_security_rqd;
    SyncLevel sync_level;
    TpOperation tp_operation;
    ProgramType program_type;
    uint8_t incoming_allocate_queue_depth;
    LeSigned16 incoming_allocate_timeout;
    LeSigned16 receive_allocate_timeout;
};
static_assert(sizeof(TP_VERB) == 382 && offsetof(TP_VERB, conversation_type) == 372);

enum class PartnerNameForm : uint8_t { Alias = 0, Qualified = 1 };

/// The part of a side information entry that is kept in the security file.
struct SideInfoSecurity {
    uint8_t type;
    Text<8> user_id;
    Text<8> password;

    /// An entry of this type has nothing to keep there.
    static constexpr uint8_t default_type = 1;
};

struct SIDE_INFO_VERB {
    static constexpr Opcode opcode = Opcode::SideInfo;
    static constexpr VerbList list = VerbList::SideInfo;

    VerbControl control;
    SnaName sym_dest_name;
    QualifiedName partner_lu;  ///< an alias or a qualified name, as `partner_form` says
    uint8_t service_tp;        ///< `tp_name` is a service name
    TpName tp_name;
    SnaName mode_name;
    PartnerNameForm partner_form;
    Reserved<2> reserved;
    SideInfoSecurity security;
};
static_assert(sizeof(SIDE_INFO_VERB) == 136 && offsetof(SIDE_INFO_VERB, security) == 119);

/// Found in the security file only.
struct SIDE_INFO_SECURITY_VERB {
    static constexpr Opcode opcode = Opcode::SideInfoSecurity;
    static constexpr VerbList list = VerbList::SideInfoSecurity;

    VerbControl control;
    SnaName sym_dest_name;
    SideInfoSecurity security;
};
static_assert(sizeof(SIDE_INFO_SECURITY_VERB) == 43);

}  // namespace tellurin
