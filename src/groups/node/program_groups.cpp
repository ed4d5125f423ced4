// The groups of the programs that use sessions, and of the defaults that they start from.
#include "base/text.h"
#include "formats/verbs/node_verbs.h"
#include "formats/verbs/program_verbs.h"
#include "groups/node/table.h"

namespace tellurin::node {
namespace {

namespace defaults {

using V = DEFAULTS_VERB;

bool names_a_mode(const V& verb) {
    return is_given(verb.default_mode_name);
}

// clang-format off
constexpr Field<V> fields[] = {
    {"DEFAULT_TP_CONV_SECURITY_RQD",   at<&V::default_tp_conv_security_rqd>,   flag()},
    {"DEFAULT_TP_OPERATION",           at<&V::default_tp_operation>,           number(0, 3)},
    {"DEFAULT_TP_PROGRAM_TYPE",        at<&V::default_tp_program_type>,        number(0, 3)},
    {"DIRECTORY_FOR_INBOUND_ATTACHES", at<&V::directory_for_inbound_attaches>, file_name(64)},
    {"IMPLICIT_INBOUND_PLU_SUPPORT",   at<&V::implicit_inbound_plu_support>,   flag()},
    {"DEFAULT_MODE_NAME",              at<&V::default_mode_name>,              mode_name(),
                                                                               {.applies_if = names_a_mode}},
    {"DEFAULT_LOCAL_LU_ALIAS",         at<&V::default_local_lu_alias>,         name()},
    {"MAX_HELD_ALERTS",                at<&V::max_held_alerts>,                number(0, 255)},
    {"MAX_MC_LL_SEND_SIZE",            at<&V::max_mc_ll_send_size>,            number(2048, 32767)},
    {"NUMBER_OF_SNA_CHANNELS",         at<&V::number_of_sna_channels>,         number(0, 255)},
};
// clang-format on

constexpr Table<V> table{fields};

}  // namespace defaults

namespace program {

using H = TP_VERB;

/// Only the verb's header tells a service name from a plain one.
struct V : VariableVerb<H> {
    uint8_t change_state = VERB_STATE_NEW;

    bool is_service() const { return change_state == VERB_STATE_SERVICE_NAME; }
    Codec name_codec() const { return is_service() ? service_name() : name(TpName::size()).trimmed(); }
    void parts(auto&) {}
};

ValueResult<> parse_name(std::string_view text, V& verb) {
    const bool is_service = text.size() > 3 && starts_with_ignoring_case(text, "X'");
    V named = verb;
    named.change_state = is_service ? VERB_STATE_SERVICE_NAME : VERB_STATE_NEW;
    TRY(named.name_codec().parse(text, writable_bytes_of(named.head.tp_name)));
    verb = named;
    return {};
}

ValueText format_name(const V& verb) {
    return verb.name_codec().format(bytes_of(verb.head.tp_name));
}

/// Case counts in a plain name.
std::string key(const V& verb) {
    const std::string_view stored = verb.head.tp_name.view();
    return verb.is_service() ? concat('\0', stored.front(), key_of({stored.substr(1)})) : std::string(unpadded(stored));
}

constexpr Field<V>::Options for_queue = {
    .applies_if = [](const V& verb) { return verb.head.tp_operation != TpOperation::Operation2; }};
constexpr Codec timeout = number(no_allocate_timeout, 32767);

// clang-format off
constexpr Field<V> fields[] = {
    {"NAME",                          parse_name,                                 format_name,
                                      name(TpName::size()).in_words("1 to 64 characters, or a service name such as "
                                                                    "X'07',ABC")},
    {"FILESPEC",                      in_head<&H::filespec>,                      file_name(80)},
    {"ICON_FILESPEC",                 in_head<&H::icon_filespec>,                 file_name(80)},
    {"PARM_STRING",                   in_head<&H::parm_string>,                   free_text(128)},
    {"CONV_SECURITY_RQD",             in_head<&H::conv_security_rqd>,             flag()},
    {"CONVERSATION_TYPE",             in_head<&H::conversation_type>,             number(0, 2)},
    {"INCOMING_ALLOCATE_QUEUE_DEPTH", in_head<&H::incoming_allocate_queue_depth>, number(1, 255), for_queue},
    {"INCOMING_ALLOCATE_TIMEOUT",     in_head<&H::incoming_allocate_timeout>,     timeout, for_queue},
    {"PROGRAM_TYPE",                  in_head<&H::program_type>,                  number(0, 3)},
    {"RECEIVE_ALLOCATE_TIMEOUT",      in_head<&H::receive_allocate_timeout>,      timeout},
    {"SYNC_LEVEL",                    in_head<&H::sync_level>,                    number(0, 2)},
    {"TP_OPERATION",                  in_head<&H::tp_operation>,                  number(0, 3)},
    {"PIP_ALLOWED",                   in_head<&H::pip_allowed>,                   flag()},
};
// clang-format on

constexpr Table<V> table{.fields = fields, .key = key};

}  // namespace program

// The partner and the program each have one field with two forms. The later subkeyword wins when both are given.
namespace side_information {

using V = SIDE_INFO_VERB;

template <PartnerNameForm form>
constexpr Field<V>::Options partner_form = {.then = [](V& verb) { verb.partner_form = form; },
                                            .applies_if = [](const V& verb) { return verb.partner_form == form; }};

template <bool is_service>
constexpr Field<V>::Options program_form = {
    .then = [](V& verb) { verb.service_tp = is_service; },
    .applies_if = [](const V& verb) { return (verb.service_tp != 0) == is_service; }};

constexpr Codec program_name = text(CharClass::Any, 1, TpName::size()).checked_by(fits_as_program_name);

// clang-format off
constexpr Field<V> fields[] = {
    {"NAME",                at<&V::sym_dest_name>, name()},
    {"PARTNER_LU_ALIAS",    at<&V::partner_lu>,    name(),         partner_form<PartnerNameForm::Alias>},
    {"FQ_PARTNER_LU_NAME",  at<&V::partner_lu>,    long_name(),    partner_form<PartnerNameForm::Qualified>},
    {"TP_NAME",             at<&V::tp_name>,       program_name,   program_form<false>},
    {"SNA_SERVICE_TP_NAME", at<&V::tp_name>,       service_name(), program_form<true>},
    {"MODE_NAME",           at<&V::mode_name>,     mode_name()},
};
// clang-format on

constexpr Table<V> table{fields};

}  // namespace side_information

/// START says whether there is such a verb at all.
constexpr Table<ATTACH_MANAGER_VERB> attach_manager_table{};

}  // namespace

constexpr NODE_SECTION_HANDLER sna_defaults = handler_of<defaults::table>();
constexpr NODE_SECTION_HANDLER tp = handler_of<program::table>();
constexpr NODE_SECTION_HANDLER cpic_side_info = handler_of<side_information::table>();
constexpr NODE_SECTION_HANDLER attach_manager = handler_of<attach_manager_table>();

}  // namespace tellurin::node
