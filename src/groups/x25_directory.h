// The X.25 directory. Its local and its remote entries share one record type, and so one set of names.
#pragma once

#include "base/text.h"
#include "groups/keyword_id.h"
#include "groups/x25_values.h"

/// The X25_LDIR group: one numbered address of a local directory. The comment belongs to the directory as a whole.
namespace tellurin::x25_ldir {

using Address = X25_LOCAL_ADDRESS_RECORD;
using Directory = X25_DIRECTORY_RECORD;

struct Definition {
    Address address;
    Directory directory;
};

constexpr ValueClass numbered_name_class = upper(CharClass::NumberedName);

inline ValueResult<> parse_key(std::string_view value, ByteSpan field) {
    const std::string name = TRY(SCAN_VALUE_CLASS(value, numbered_name_class));
    if (name.empty()) return Msg::WrongLength;
    const auto parts = split(name, '.');
    store(field, 0, X25LocalAddressKey{ProfileName::padded(parts[0]), Text<2>::padded(parts[1])});
    return {};
}

inline ValueText format_key(ByteView field) {
    const auto key = load_padded<X25LocalAddressKey>(field);
    return concat(key.directory_name.trimmed(), '.', key.entry_number.trimmed());
}

/// "DIRECTORY.01"
constexpr Codec numbered_name(parse_key, format_key,
                              Codec(Codec::Form::Text, {ValueType::ClassOnly, numbered_name_class}));

inline void share_name(Definition& definition) {
    definition.directory.name = definition.address.key.directory_name;
}

using R = Definition;

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",              at<&R::address, &Address::key>,               numbered_name, {.then = share_name}},
    {"COMMENT",           at<&R::directory, &Directory::comment>,       comment()},
    {"LINK_NAME",         at<&R::address, &Address::link_name>,         x25::link_name},
    {"LOCAL_ADDRESS",     at<&R::address, &Address::local_address>,     x25::address},
    {"LOCAL_ADDRESS_EXT", at<&R::address, &Address::local_address_ext>, x25::address_extension},
};
// clang-format on

}  // namespace tellurin::x25_ldir

/// The four X25_RDIR groups: a partner that is reached over a permanent or a switched circuit, with SNA or without.
namespace tellurin::x25_rdir {

using R = X25_DIRECTORY_RECORD;

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",                   at<&R::name>,                   x25::name},
    {"COMMENT",                at<&R::comment>,                comment()},
    {"LINK_NAME",              at<&R::link_name>,              x25::link_name},
    {"PVC_NAME",               at<&R::pvc_name>,               x25::name},
    {"CMD_RETRY_COUNT",        at<&R::cmd_retry_count>,        number(1, 255)},
    {"RESP_TIMEOUT",           at<&R::resp_timeout>,           number(1, 4096)},
    {"LINK_STATION_ROLE",      at<&R::link_station_role>,      choice(1, 3)},
    {"REMOTE_ADDRESS",         at<&R::remote_address>,         x25::address},
    {"REMOTE_CCITT_COMP",      at<&R::remote_ccitt_comp>,      x25::edition},
    {"REQ_REVERSE_CHARGES",    at<&R::req_reverse_charges>,    yes_no_word()},
    {"ACCEPT_REVERSE_CHARGES", at<&R::accept_reverse_charges>, yes_no_word()},
    {"RETRY_CALL_COLLISION",   at<&R::retry_call_collision>,   yes_no_word()},
    {"REMOTE_ADDRESS_EXT",     at<&R::remote_address_ext>,     x25::address_extension},
};
// clang-format on

template <X25Circuit circuit, YesNo sna>
bool is_remote(const R& entry) {
    return entry.kind != X25DirectoryKind::Local && entry.circuit == circuit && entry.sna_entry_type == sna;
}

inline constexpr RecordGroup<R> sna_pvc{fields, R::default_sna_pvc_name, is_remote<X25Circuit::Permanent, YesNo::Yes>};
inline constexpr RecordGroup<R> sna_svc{fields, R::default_sna_svc_name, is_remote<X25Circuit::Switched, YesNo::Yes>};
inline constexpr RecordGroup<R> nsna_pvc{fields, R::default_nsna_pvc_name, is_remote<X25Circuit::Permanent, YesNo::No>};
inline constexpr RecordGroup<R> nsna_svc{fields, R::default_nsna_svc_name, is_remote<X25Circuit::Switched, YesNo::No>};

constexpr const RecordGroup<R>& group(KeywordId id) {
    switch (id) {
    case KeywordId::X25RdirSnaPvc: return sna_pvc;
    case KeywordId::X25RdirSnaSvc: return sna_svc;
    case KeywordId::X25RdirNsnaPvc: return nsna_pvc;
    default: return nsna_svc;
    }
}

}  // namespace tellurin::x25_rdir
