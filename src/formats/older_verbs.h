// The SNA verbs in the verb area of a profile of an older level, and in the verb lists 44 to 49. In the lists, names
// are ASCII and passwords are plain. See docs/formats/connection-lists.md.
#pragma once

#include <optional>
#include <vector>

#include "formats/connection_records.h"

namespace tellurin {

/// The verbs follow it directly, up to the tag `end_tag`. The passwords and the programs have runs of their own.
struct OLDER_VERB_AREA {
    struct Run {
        Le32 offset;  ///< in the file
        Le16 count;
    };

    Reserved<12> reserved;
    Run user_passwords;
    Run programs;
};
static_assert(sizeof(OLDER_VERB_AREA) == 24);

struct OLDER_VERB_PREFIX {
    static constexpr auto verb_tag = Text<8>::padded("DEF_VERB");
    static constexpr auto attach_manager_tag = Text<8>::padded("DEF_SAM");
    static constexpr auto end_tag = Text<8>::padded("END_RCDS");

    Text<8> tag;
    Le16 length;  ///< with this prefix
};

// A verb in a list keeps its stored length, and can still be read as its whole layout: what it lacks is zero.

struct OLDER_LOCAL_CP_VERB {
    static constexpr Opcode opcode = Opcode::LocalCp;
    static constexpr VerbList list = VerbList::OlderLocalCp;

    VerbStatus status;
    SnaName network_name;
    SnaName pu_name;
};
static_assert(sizeof(OLDER_LOCAL_CP_VERB) == 26);

/// Its partners follow it, and each partner has its modes.
struct OLDER_LOCAL_LU_VERB {
    static constexpr Opcode opcode = Opcode::LocalLu;
    static constexpr VerbList list = VerbList::OlderLocalLus;

    VerbStatus status;
    SnaName lu_alias;
    Reserved<2> reserved;
    SnaName lu_name;
    uint8_t nau_address;
    Reserved<4> reserved_29;
    uint8_t partner_count;  ///< counted by the reader
    Le16 partners_length;
};
static_assert(sizeof(OLDER_LOCAL_LU_VERB) == 36 && offsetof(OLDER_LOCAL_LU_VERB, lu_name) == 20);

struct OLDER_PARTNER {
    Le16 length;        ///< with its modes
    Le16 modes_offset;  ///< counted from this field
    SnaName alias;
    SnaName uninterpreted_name;
    QualifiedName fq_name;
    uint8_t conv_security_verification;
    uint8_t parallel_session_support;
    Reserved<1> reserved;
    Text<8> password;  ///< zeros for none
    SnaName dlc_name;
    uint8_t adapter_number;
    uint8_t address_length;
    DestinationAddress address;
    Le16 max_mc_ll_send_size;
    Le16 modes_length;
};
static_assert(sizeof(OLDER_PARTNER) == 78 && offsetof(OLDER_PARTNER, password) == 40);

struct OLDER_PARTNER_MODE {
    Le16 length;
    SnaName name;
    Le16 session_limit;
    uint8_t receive_pacing_window;
    uint8_t default_ru_size;

    /// It stands for whatever mode the node uses by default.
    constexpr bool is_implicit() const { return name.chars[0] == '\xFF'; }
};

struct OLDER_ATTACH_MANAGER_VERB {
    static constexpr Opcode opcode = Opcode::AttachManager;
    static constexpr VerbList list = VerbList::OlderAttachManager;

    VerbStatus status;
};

struct OLDER_CNOS_VERB {
    static constexpr Opcode opcode = Opcode::Cnos;
    static constexpr VerbList list = VerbList::OlderCnos;

    VerbStatus status;
    Reserved<8> reserved;
    SnaName local_lu_alias;
    SnaName partner_lu_alias;
    Reserved<18> reserved_34;
    SnaName mode_name;
    uint8_t flags;  ///< this and what follows are as in today's verb
    Reserved<1> reserved_61;
    Le16 session_limit;
    Le16 min_conwinners_source;
    Le16 min_conwinners_target;
    Le16 auto_activate;
    uint8_t reset_flags;
    Reserved<1> reserved_71;
};
static_assert(sizeof(OLDER_CNOS_VERB) == 72 && offsetof(OLDER_CNOS_VERB, mode_name) == 52);

// Of these two the file holds what follows `status`.

struct OLDER_USER_PASSWORD_VERB {
    static constexpr Opcode opcode = Opcode::UserPassword;
    static constexpr VerbList list = VerbList::OlderUserPasswords;

    VerbStatus status;
    Text<10> user_id;
    Text<10> password;
};
static_assert(sizeof(OLDER_USER_PASSWORD_VERB) == 30);

struct OLDER_TP_VERB {
    static constexpr Opcode opcode = Opcode::Tp;
    static constexpr VerbList list = VerbList::OlderTps;

    VerbStatus status;
    uint8_t conversation_type;  ///< this and the next seven are coded as in today's verb
    uint8_t conv_security_rqd;
    uint8_t sync_level;
    uint8_t tp_operation;
    uint8_t program_type;
    uint8_t incoming_allocate_queue_depth;
    Le16 incoming_allocate_timeout;
    Le16 receive_allocate_timeout;
    Reserved<26> reserved;
    Text<64> tp_name;  ///< may be a service name
    Text<64> filespec;
    Text<40> parm_string;
};
static_assert(sizeof(OLDER_TP_VERB) == 214 && offsetof(OLDER_TP_VERB, tp_name) == 46);

/// An entry of a local LU verb, and where in the verb's body it lies.
template <class Entry>
struct Placed {
    size_t offset;
    Entry entry;
};

struct OlderPartner : Placed<OLDER_PARTNER> {
    std::vector<Placed<OLDER_PARTNER_MODE>> modes;
};

namespace older_verb_codec {

/// The entries, each starting with its length, that fill `length` bytes from `offset` of `body`.
template <class Entry>
std::optional<std::vector<Placed<Entry>>> entries_in(ByteView body, size_t offset, size_t length, size_t shortest) {
    if (length != 0 && !fits(offset, length, body.size())) return std::nullopt;
    std::vector<Placed<Entry>> entries;
    for (const size_t end = offset + length; offset < end; offset += entries.back().entry.length) {
        const size_t size = load_padded<Le16>(body.subspan(offset));
        if (size < shortest || size > end - offset) return std::nullopt;
        entries.push_back({offset, load_padded<Entry>(body.subspan(offset, size))});
    }
    return entries;
}

}  // namespace older_verb_codec

/// The partners in the body of an OLDER_LOCAL_LU_VERB; nothing when one of its lengths cannot be right.
inline std::optional<std::vector<OlderPartner>> decode_older_partners(ByteView body) {
    using older_verb_codec::entries_in;
    const auto lu = load<OLDER_LOCAL_LU_VERB>(body);
    if (!lu) return std::nullopt;
    const auto entries = entries_in<OLDER_PARTNER>(body, sizeof *lu, lu->partners_length, sizeof(OLDER_PARTNER));
    if (!entries || entries->size() > max_verb_entries) return std::nullopt;

    std::vector<OlderPartner> partners;
    for (const Placed<OLDER_PARTNER>& placed : *entries) {
        const OLDER_PARTNER& partner = placed.entry;
        const size_t start = offsetof(OLDER_PARTNER, modes_offset) + partner.modes_offset;
        if (partner.modes_length != 0 && start < sizeof partner) return std::nullopt;
        auto modes = entries_in<OLDER_PARTNER_MODE>(body.first(placed.offset + partner.length), placed.offset + start,
                                                    partner.modes_length, offsetof(OLDER_PARTNER_MODE, session_limit));
        if (!modes) return std::nullopt;
        partners.push_back({placed, *std::move(modes)});
    }
    return partners;
}

}  // namespace tellurin
