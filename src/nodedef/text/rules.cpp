/*
 * Checks the parameters of one statement against each other and fills in verb fields that follow
 * from them. apply_rules looks the statement up in a table and hands the draft to its function.
 * The functions return nothing: they report through the draft and can go on after an error, so one
 * statement may raise several messages, in the order of the calls.
 */
#include "nodedef/text/rules.h"

#include "base/dbcs.h"
#include "formats/verbs.h"

namespace tellurin::ndf {
namespace {

using enum Token;

constexpr size_t max_second_entries = 8;

// They switch to and from double-byte text, so no service name may start with one.
constexpr uint8_t shift_out = 0x0E;
constexpr uint8_t shift_in = 0x0F;

/// In this order. A list among them is also held to what its count can say.
void require_all(Draft& draft, std::initializer_list<Token> parameters) {
    for (const Token parameter : parameters) {
        draft.require(parameter);
        draft.limit(parameter);
    }
}

// Exactly one of the two must be given; both or neither is an error. Only a service name that
// stands alone has its first byte tested, and 0x0E and 0x0F are refused whatever the upper bound
// is.
void require_one_name(Draft& draft, Token ordinary, Token service) {
    if (draft.has(ordinary)) {
        if (draft.has(service)) draft.error(Apn::ParametersExclusive, ordinary, service);
        return;
    }
    if (!draft.has(service)) return draft.error(Apn::OneOfTwoNeeded, ordinary, service);

    draft.mark_service_name();
    const uint8_t first = text_bytes(draft.text(service)).front();
    if (first > highest_service_byte || first == shift_out || first == shift_in) {
        draft.error(Apn::ServiceByteInvalid, service);
    }
}

void local_cp_rules(Draft& draft) {
    const auto& node = draft.verb<LOCAL_CP_VERB>();
    require_all(draft, {FqCpName, CpAlias});
    if (!node.host_fp_support) draft.ignore(HostFpLinkName, HostFpSupport, No);
    // Service1 must not have host_fp_support and Service2 must have it; other services go with
    // either. Service2 with support off, for instance, passes this test and fails the next.
    if (node.node_service == tellurin::NodeService::Service1 && node.host_fp_support) {
        draft.error(Apn::ParametersConflict, Token::NodeService, Service1, HostFpSupport, Yes);
    }
    if (node.node_service == tellurin::NodeService::Service2 && !node.host_fp_support) {
        draft.error(Apn::ParametersConflict, Token::NodeService, Service2, HostFpSupport, No);
    }
}

void connection_network_rules(Draft& draft) {
    draft.require(ConnectionNetworkName);
    // Members are checked before the list as a whole, so their messages come first. Without any
    // adapter the loop does nothing and the last line reports the missing list.
    for (const PARAMETER_NODE* adapter : draft.groups(AdapterInfo)) {
        draft.require(*adapter, DlcName);
        draft.require(*adapter, AdapterNumber);
    }
    require_all(draft, {AdapterInfo});
}

void link_activation_rules(Draft& draft) {
    draft.require(LinkName);
    draft.verb<LINK_ACTIVATION_VERB>().activation = LinkActivation::Named;
}

void local_lu_rules(Draft& draft) {
    auto& lu = draft.verb<LOCAL_LU_VERB>();
    draft.require(LuName);
    // The alias falls back to the LU name, which has been required just above.
    if (!draft.has(LuAlias)) lu.lu_alias = lu.lu_name;
    if (lu.nau_address == 0) draft.ignore(HostLinkName, NauAddress, NoNau);
}

void partner_lu_rules(Draft& draft) {
    draft.require(FqPartnerLuName);
    draft.limit(PartnerLuAlias);
    if (draft.has(PartnerLuAlias)) return;
    // The default alias is what follows the first period: NETA.LU1 gives LU1, and LU1 without a
    // period is taken whole.
    const std::string_view name = draft.text(FqPartnerLuName);
    const size_t period = name.find('.');
    draft.verb<PARTNER_LU_VERB>().partner_lu_alias.assign(period == npos ? name : name.substr(period + 1));
}

void partner_lu_location_rules(Draft& draft) {
    auto& location = draft.verb<PARTNER_LU_LOCATION_VERB>();
    const bool for_every_partner = location.wildcard_entry == tellurin::WildcardEntry::Wildcard1;
    if (!for_every_partner && !draft.has(FqPartnerLuName)) {
        draft.error(Apn::ParameterNeededUnless, FqPartnerLuName, Token::WildcardEntry, Wildcard1);
    }
    draft.require(FqOwningCpName);
    // Wildcard1 makes a given serving node name meaningless; local_node_nn_server is set in its
    // place. Without that name the flag is left as it was.
    if (for_every_partner && draft.has(FqServingNnCpName)) {
        draft.ignore(FqServingNnCpName, Token::WildcardEntry, Wildcard1);
        location.local_node_nn_server = true;
    }
}

void transaction_program_rules(Draft& draft) {
    require_one_name(draft, Token::TpName, SnaServiceTpName);
    draft.require(Filespec);
    if (draft.verb<TP_VERB>().tp_operation != tellurin::TpOperation::Operation2) return;
    draft.ignore(IncomingAllocateQueueDepth, Token::TpOperation, Operation2);
    draft.ignore(IncomingAllocateTimeout, Token::TpOperation, Operation2);
}

void side_information_rules(Draft& draft) {
    draft.require(SymDestName);
    require_one_partner(draft);
    refuse_reserved_mode(draft, ModeName);
    draft.require(ModeName);
    require_one_name(draft, Token::TpName, SnaServiceTpName);

    auto& entry = draft.verb<SIDE_INFO_VERB>();
    // These two fields record which of the alternative parameters was written. If both partner
    // names are there, the qualified one decides.
    entry.partner_form = draft.has(FqPartnerLuName) ? PartnerNameForm::Qualified : PartnerNameForm::Alias;
    entry.service_tp = draft.has(SnaServiceTpName);
}

// With the qualifier No, a qualified name is ignored and also reset in the verb, so that the two
// fields agree.
template <class Verb>
void check_qualifier(Draft& draft) {
    auto& verb = draft.verb<Verb>();
    if (verb.qualifier != tellurin::Qualifier::No) return;
    draft.ignore(Token::QualifiedName, Token::Qualifier, No);
    verb.qualified_name = {};
}

void verb_100_rules(Draft& draft) {
    require_one_name(draft, VerbName, ServiceName);
    require_all(draft, {Entries});
    check_qualifier<VERB_100>(draft);
}

void verb_103_rules(Draft& draft) {
    require_one_name(draft, VerbName, ServiceName);
    check_qualifier<VERB_103>(draft);
}

void verb_105_rules(Draft& draft) {
    require_one_name(draft, VerbName, ServiceName);
    draft.require(SecondName);
    draft.limit(SecondEntries, max_second_entries);
}

void client_lua_access_rules(Draft& draft) {
    require_all(draft, {LuaAccessName, Token::MachineName, Token::UserOrGroupId});
    draft.limit(LuName);
    draft.limit(PoolName);
    // Unlike require_one_name, this accepts both; only neither is an error.
    if (!draft.has(LuName) && !draft.has(PoolName)) draft.error(Apn::OneOfTwoNeeded, LuName, PoolName);
}

// A workstation LU name is needed only when the statement names a workstation. The host address
// and the pool are looked up in this one group, since each occurrence makes its own choice.
void check_workstation_lu(Draft& draft, const PARAMETER_NODE& lu) {
    const bool named = draft.has(WorkstationName);
    if (named) draft.require(lu, WksLuName);
    draft.require(lu, HostLinkName);
    draft.require(lu, NauAddressAtWorkstation);

    const bool dedicated = FIND_PARAM(lu.members, NauAddressAtHost) != nullptr;
    const bool pooled = FIND_PARAM(lu.members, PoolName) != nullptr;
    // Equal flags mean both or neither: both gives GroupMembersExclusive, neither gives
    // GroupNeedsOneOfTwo. A host address alone still needs a WorkstationName, while a pool alone
    // passes without one.
    if (dedicated == pooled) {
        draft.error(pooled ? Apn::GroupMembersExclusive : Apn::GroupNeedsOneOfTwo, NauAddressAtHost, PoolName,
                    WorkstationLu);
    } else if (dedicated && !named) {
        draft.error(Apn::ParameterNeedsOther, NauAddressAtHost, WorkstationName);
    }
}

void gateway_workstation_rules(Draft& draft) {
    // The workstation name wins over the DLC name. This is only a warning, so the statement can
    // stand without the DLC name.
    if (draft.has(WorkstationName) && draft.has(DlcName)) {
        draft.warning(Apn::IgnoredWithOther, DlcName, WorkstationName);
        draft.discard(DlcName);
    }
    for (const PARAMETER_NODE* lu : draft.groups(WorkstationLu)) check_workstation_lu(draft, *lu);
    require_all(draft, {WorkstationLu});
}

void gateway_host_rules(Draft& draft) {
    draft.require(HostLinkName);
    for (const PARAMETER_NODE* pool : draft.groups(LuPool)) {
        draft.require(*pool, PoolName);
        for (const PARAMETER_NODE* range : occurrences(pool->members, NauRange)) draft.require_order(*pool, *range);
        draft.require(*pool, NauRange);
        draft.limit(*pool, NauRange);
    }
    require_all(draft, {LuPool});
}

// Turns a list of tokens into a plain function that fits the table, for statements whose only rule
// is which parameters they need.
template <Token... parameters>
void only_required(Draft& draft) {
    require_all(draft, {parameters...});
}

struct StatementRules {
    Token statement;
    // A plain function pointer, so a lambda in the table must not capture anything.
    void (*apply)(Draft&);
};

constexpr StatementRules statement_rules[] = {
    {LocalCp, local_cp_rules},
    {Token::ConnectionNetwork, connection_network_rules},
    {Token::LogicalLink, logical_link_rules},
    {ActivateLogicalLinks, link_activation_rules},
    {LocalLu, local_lu_rules},
    {Token::PartnerLu, partner_lu_rules},
    {PartnerLuLocation, partner_lu_location_rules},
    {Token::Cos, class_of_service_rules},
    {Mode, mode_rules},
    {SnaDefaults, [](Draft& draft) { refuse_reserved_mode(draft, DefaultModeName); }},
    {Cnos, cnos_rules},
    {Tp, transaction_program_rules},
    {CpicSideInfo, side_information_rules},
    {Token::Verb100, verb_100_rules},
    {Verb103, verb_103_rules},
    {Token::Verb105, verb_105_rules},
    {Verb110, only_required<DataName>},
    {Token::LuaPool, only_required<PoolName, LuName>},
    {Token::ClientLuaAccess, client_lua_access_rules},
    {Token::ClientDepAppcAccess, only_required<DepAccessName, Token::MachineName, Token::UserOrGroupId, LuAlias>},
    {Token::ClientIndepAppcAccess,
     only_required<IndepAccessName, Token::MachineName, Token::UserOrGroupId, LuAlias, LuName>},
    {Token::AppcAttachRoute, only_required<Token::MachineName, LuAlias>},
    {Lua, only_required<LuName, HostLinkName, NauAddress>},
    {Token::GatewayWorkstation, gateway_workstation_rules},
    {Token::GatewayHost, gateway_host_rules},
};

}  // namespace

// A statement without an entry passes with no checks from here. The loop does not stop at a match,
// so a second entry for the same statement would run too, after the first.
void apply_rules(Token statement, Draft& draft) {
    for (const StatementRules& rules : statement_rules) {
        if (rules.statement == statement) rules.apply(draft);
    }
}

}  // namespace tellurin::ndf
