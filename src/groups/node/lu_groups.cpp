// The groups of the control point, of local and partner LUs, and of the passwords that guard them.
#include "base/text.h"
#include "formats/verbs/lu_verbs.h"
#include "formats/verbs/node_verbs.h"
#include "groups/node/table.h"

namespace tellurin::node {
namespace {

namespace control_point {

using V = LOCAL_CP_VERB;

/// The node always has one, so zeros are recorded too.
constexpr Codec own_node_id{[](std::string_view text, ByteSpan field) { return node_id().parse(text, field); },
                            [](ByteView field) { return ValueText(hex_bytes(field)); }, node_id()};

// clang-format off
constexpr Field<V> fields[] = {
    {"NAME",              at<&V::fq_cp_name>,        qualified_name()},
    {"CP_ALIAS",          at<&V::cp_alias>,          name()},
    {"HOST_FP_LINK_NAME", at<&V::host_fp_link_name>, name()},
    {"HOST_FP_SUPPORT",   at<&V::host_fp_support>,   flag()},
    {"NAU_ADDRESS",       at<&V::nau_address>,       number(0, 254)},
    {"NODE_ID",           at<&V::node_id>,           own_node_id},
    {"NODE_TYPE",         at<&V::node_type>,         number(2, 3)},
};
// clang-format on

constexpr Table<V> table{fields};

}  // namespace control_point

namespace local {

using V = LOCAL_LU_VERB;

void reset_alias(V& lu) {
    lu.lu_alias = lu.lu_name;
}

// clang-format off
constexpr Field<V> fields[] = {
    {"NAME",           at<&V::lu_name>,        name(), {.then = reset_alias}},
    {"LU_ALIAS",       at<&V::lu_alias>,       name()},
    {"NAU_ADDRESS",    at<&V::nau_address>,    number(0, 254)},
    {"HOST_LINK_NAME", at<&V::host_link_name>, name()},
};
// clang-format on

constexpr Table<V> table{fields};

}  // namespace local

namespace partner {

using H = PARTNER_LU_VERB;

/// The name without its network is the alias, which `reset_alias` refuses when it is too long.
constexpr Codec partner_name =
    long_name().in_words("up to 8 characters, or a network name, a period and up to 8 characters, such as NETA.LU1");

/// The name without its network.
ValueResult<> reset_alias(PartnerLu& lu) {
    std::string_view alias = lu.head.fq_partner_lu_name.trimmed();
    if (const size_t period = alias.find('.'); period <= SnaName::size()) alias.remove_prefix(period + 1);
    if (alias.size() > SnaName::size()) return Msg::WrongLength;
    lu.head.partner_lu_alias.assign(alias);
    return {};
}

// clang-format off
constexpr Field<PartnerLu> fields[] = {
    {"NAME",                          in_head<&H::fq_partner_lu_name>,            partner_name},
    {"PARTNER_LU_ALIAS",              in_head<&H::partner_lu_alias>,              name()},
    {"PARTNER_LU_UNINTERPRETED_NAME", in_head<&H::partner_lu_uninterpreted_name>, name()},
    {"CONV_SECURITY_VERIFICATION",    in_head<&H::conv_security_verification>,    flag()},
    {"MAX_MC_LL_SEND_SIZE",           in_head<&H::max_mc_ll_send_size>,           number(2048, 32767)},
    {"PARALLEL_SESSION_SUPPORT",      in_head<&H::parallel_session_support>,      flag()},
};
// clang-format on

constexpr Table<PartnerLu> table{.fields = fields, .follow_name = reset_alias};

}  // namespace partner

namespace location {

using V = PARTNER_LU_LOCATION_VERB;

/// As the reader of the text file leaves the entry for every partner.
void clear_blank_name(V& entry) {
    store_part(entry.partner_lu_name, entry.partner_lu_name.trimmed());
}

// clang-format off
constexpr Field<V> fields[] = {
    {"NAME",                  at<&V::partner_lu_name>,       long_name().or_word(blank_word), {.then = clear_blank_name}},
    {"WILDCARD_ENTRY",        at<&V::wildcard_entry>,        number(0, 2)},
    {"FQ_OWNING_CP_NAME",     at<&V::fq_owning_cp_name>,     qualified_name()},
    {"FQ_SERVING_NN_CP_NAME", at<&V::fq_serving_nn_cp_name>, qualified_name()},
    {"LOCAL_NODE_NN_SERVER",  at<&V::local_node_nn_server>,  flag()},
};
// clang-format on

constexpr Table<V> table{fields};

}  // namespace location

namespace session_password {

using V = LU_LU_PASSWORD_VERB;

ValueResult<> parse_name(std::string_view text, V& verb) {
    const Names parts = TRY(split_name(text, {SnaName::size(), QualifiedName::size()}));
    verb.lu_alias.assign(parts[0]);
    verb.fq_partner_lu_name.assign(parts[1]);
    return {};
}

ValueText format_name(const V& verb) {
    return concat(verb.lu_alias.trimmed(), ',', verb.fq_partner_lu_name.trimmed());
}

std::string key(const V& verb) {
    return key_of({verb.lu_alias.view(), verb.fq_partner_lu_name.view()});
}

constexpr Field<V> fields[] = {
    {"NAME", parse_name, format_name,
     in_words("an LU alias and the partner's full name, with a comma between them, of up to 8 and 17 "
              "characters")},
    {"PASSWORD", at<&V::password>, any_text(8)},
};

constexpr Table<V> table{.fields = fields, .key = key};

}  // namespace session_password

namespace user_password {

using V = USER_PASSWORD_VERB;

std::string exact_key(const V& verb) {
    return std::string(verb.user_id.trimmed());
}

constexpr Field<V> fields[] = {
    {"NAME", at<&V::user_id>, any_text(10)},
    {"PASSWORD", at<&V::password>, any_text(10)},
};

constexpr Table<V> table{.fields = fields, .key = exact_key};

}  // namespace user_password

}  // namespace

constexpr NODE_SECTION_HANDLER local_cp = handler_of<control_point::table>();
constexpr NODE_SECTION_HANDLER local_lu = handler_of<local::table>();
constexpr NODE_SECTION_HANDLER partner_lu = handler_of<partner::table>();
constexpr NODE_SECTION_HANDLER partner_lu_location = handler_of<location::table>();
constexpr NODE_SECTION_HANDLER lu_lu_password = handler_of<session_password::table>();
constexpr NODE_SECTION_HANDLER user_id_password = handler_of<user_password::table>();

}  // namespace tellurin::node
