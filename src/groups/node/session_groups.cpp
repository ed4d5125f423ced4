// The groups that shape sessions: classes of service, modes and session limits.
#include "base/text.h"
#include "cfgutil/conversions.h"
#include "formats/verbs/session_verbs.h"
#include "groups/node/table.h"

namespace tellurin::node {
namespace {

constexpr Codec session_count = number(0, 32767);

namespace service_class {

using N = COS_NODE_ROW;
using T = COS_TG_ROW;

constexpr Codec byte_range = number_range(0, 255);

// clang-format off
constexpr Field<Cos> fields[] = {
    {"NAME",                  in_head<&COS_VERB::cos_name>,              name()},
    {"TRANSMISSION_PRIORITY", in_head<&COS_VERB::transmission_priority>, number(0, 3)},
};
constexpr Field<N> node_fields[] = {
    {"NODE_ROW.*.WEIGHT",                   at<&N::weight>,             number(0, 255)},
    {"NODE_ROW.*.CONGESTION_RANGE",         at<&N::congestion>,         flag_range()},
    {"NODE_ROW.*.ROUTE_ADDITION_RES_RANGE", at<&N::route_addition_res>, byte_range},
};
constexpr Field<T> tg_fields[] = {
    {"TG_ROW.*.WEIGHT",                      at<&T::weight>,                number(0, 255)},
    {"TG_ROW.*.COST_PER_BYTE_RANGE",         at<&T::cost_per_byte>,         byte_range},
    {"TG_ROW.*.COST_PER_CONNECT_TIME_RANGE", at<&T::cost_per_connect_time>, byte_range},
    {"TG_ROW.*.EFFECTIVE_CAPACITY_RANGE",    at<&T::effective_capacity>,    byte_range},
    {"TG_ROW.*.PROPAGATION_DELAY_RANGE",     at<&T::propagation_delay>,     delay_range()},
    {"TG_ROW.*.SECURITY_RANGE",              at<&T::security>,              security_range()},
    {"TG_ROW.*.USER_DEFINED_1_RANGE",        at<&T::user_defined_1>,        byte_range},
    {"TG_ROW.*.USER_DEFINED_2_RANGE",        at<&T::user_defined_2>,        byte_range},
    {"TG_ROW.*.USER_DEFINED_3_RANGE",        at<&T::user_defined_3>,        byte_range},
};
// clang-format on

constexpr Entries<Cos> rows[] = {
    entries<&Cos::node_rows, node_fields>("NODE_ROW"),
    entries<&Cos::tg_rows, tg_fields>("TG_ROW"),
};

void start(Cos& verb) {
    verb.node_rows.resize(1);
    verb.tg_rows.resize(1);
}

bool is_recorded(const VERB_HEADER& header) {
    return !is_system_defined(header);
}

constexpr Table<Cos> table{.fields = fields, .entries = rows, .start = start, .is_recorded = is_recorded};

}  // namespace service_class

namespace session_mode {

using V = MODE_VERB;

bool has_upper_bound(const V& verb) {
    return verb.max_ru_size_upper_bound != 0;
}

// clang-format off
constexpr Field<V> fields[] = {
    {"NAME",                         at<&V::mode_name>,                    mode_name()},
    {"MAX_RU_SIZE_UPPER_BOUND",      at<&V::max_ru_size_upper_bound>,      number(256, 16384),
                                                                           {.applies_if = has_upper_bound}},
    {"COS_NAME",                     at<&V::cos_name>,                     name()},
    {"DEFAULT_RU_SIZE",              at<&V::default_ru_size>,              flag()},
    {"MAX_NEGOTIABLE_SESSION_LIMIT", at<&V::max_negotiable_session_limit>, session_count},
    {"MIN_CONWINNERS_SOURCE",        at<&V::min_conwinners_source>,        session_count},
    {"PLU_MODE_SESSION_LIMIT",       at<&V::plu_mode_session_limit>,       session_count},
    {"RECEIVE_PACING_WINDOW",        at<&V::receive_pacing_window>,        number(0, 63)},
};
// clang-format on

bool is_recorded(const VERB_HEADER& header) {
    return !is_system_defined(header) && !is_cp_service_mode(header);
}

constexpr Table<V> table{.fields = fields, .is_recorded = is_recorded};

}  // namespace session_mode

// Two groups share these verbs: one names the partner in full, the other by its alias.
namespace limits {

using V = CNOS_VERB;

bool names_partner_in_full(const V& verb) {
    return is_given(verb.fq_partner_lu_name);
}

/// "LU,PARTNER,MODE". Without a mode the limits are for all modes, unless they were copied with one.
template <auto Partner>
ValueResult<> parse_name(std::string_view text, V& verb) {
    const Names parts = TRY(split_name(text, {SnaName::size(), (verb.*Partner).size(), SnaName::size()}));
    TRY(fit_as_names(parts));
    verb.local_lu_alias.assign(parts[0]);
    (verb.*Partner).assign(parts[1]);
    if (!parts[2].empty()) verb.mode_name.assign(equals_ignoring_case(parts[2], blank_word) ? "" : parts[2]);
    set_flag(verb.flags, V::all_modes, !is_given(verb.mode_name));
    return {};
}

std::string_view partner_of(const V& verb) {
    return names_partner_in_full(verb) ? verb.fq_partner_lu_name.trimmed() : verb.partner_lu_alias.trimmed();
}

std::string_view mode_of(const V& verb) {
    if (verb.flags & V::all_modes) return {};
    return verb.mode_name.trimmed().empty() ? blank_word : verb.mode_name.trimmed();
}

ValueText format_name(const V& verb) {
    return concat(verb.local_lu_alias.trimmed(), ',', partner_of(verb), ',', mode_of(verb));
}

std::string key(const V& verb) {
    const std::string_view form = names_partner_in_full(verb) ? "NAME" : "ALIAS";
    return key_of({verb.local_lu_alias.view(), form, partner_of(verb), mode_of(verb)});
}

bool allows_sessions(const V& verb) {
    return verb.plu_mode_session_limit != 0;
}

bool resets_sessions(const V& verb) {
    return !allows_sessions(verb) && !same_name(verb.mode_name.trimmed(), lu_service_mode_name);
}

constexpr Field<V>::Options for_reset = {.applies_if = resets_sessions};

template <auto Partner>
constexpr std::string_view name_in_words =
    "an LU alias, the partner's alias and perhaps a mode, with commas between them, of up to 8 characters each";
template <>
constexpr std::string_view name_in_words<&V::fq_partner_lu_name> =
    "an LU alias, the partner's full name and perhaps a mode, with commas between them, of up to 8, 17 and 8 "
    "characters";

// clang-format off
template <auto Partner>
constexpr Field<V> fields[] = {
    {"NAME",                   parse_name<Partner>,            format_name,
                               names_in_words(name_in_words<Partner>)},
    {"SET_NEGOTIABLE",         at<&V::flags>,                  flag().in_bit(V::set_negotiable)},
    {"AUTO_ACTIVATE",          at<&V::auto_activate>,          session_count, {.applies_if = allows_sessions}},
    {"PLU_MODE_SESSION_LIMIT", at<&V::plu_mode_session_limit>, session_count},
    {"MIN_CONWINNERS_SOURCE",  at<&V::min_conwinners_source>,  session_count},
    {"MIN_CONWINNERS_TARGET",  at<&V::min_conwinners_target>,  session_count},
    {"RESPONSIBLE",            at<&V::reset_flags>,            number(0, 1).in_bit(V::responsible), for_reset},
    {"DRAIN_SOURCE",           at<&V::reset_flags>,            flag().in_bit(V::drain_source),      for_reset},
    {"DRAIN_TARGET",           at<&V::reset_flags>,            flag().in_bit(V::drain_target),      for_reset},
};
// clang-format on

template <bool in_full>
bool has_form(const VERB_HEADER& header) {
    return names_partner_in_full(body_of<V>(header)) == in_full;
}

constexpr Table<V> by_name{.fields = fields<&V::fq_partner_lu_name>, .key = key, .is_recorded = has_form<true>};
constexpr Table<V> by_alias{.fields = fields<&V::partner_lu_alias>, .key = key, .is_recorded = has_form<false>};

}  // namespace limits

}  // namespace

constexpr NODE_SECTION_HANDLER class_of_service = handler_of<service_class::table>();
constexpr NODE_SECTION_HANDLER mode = handler_of<session_mode::table>();
constexpr NODE_SECTION_HANDLER cnos_fq_plu_name = handler_of<limits::by_name>();
constexpr NODE_SECTION_HANDLER cnos_plu_alias = handler_of<limits::by_alias>();

}  // namespace tellurin::node
