// The statements of the node, its links and its LUs.
#include "cfgutil/conversions.h"
#include "cfgutil/verb_defaults.h"
#include "formats/verbs.h"
#include "nodedef/text/schema_rows.h"

namespace tellurin::ndf::rows {
namespace {

using enum Token;

// Takes 1 to 254, or the word NoNau for 0. A record that holds 0 is thus printed with the word and
// not with a number that the range would refuse.
Form nau_address() {
    return number(1, 254, {{NoNau, 0}});
}
Form max_send_size() {
    return number(2048, 32767);
}

// Adds the word NotSet for the given code. The printer looks through a form's words before it
// writes a number, so a field with this code comes out as the word. The form is taken by value,
// which leaves the caller's own unchanged.
Form or_not_set(Form form, uint32_t code) {
    form.words.push_back({NotSet, code});
    return form;
}

// Wraps a form, a plain byte by default, so that the characteristics of a link share one code for
// NotSet however their other values are written.
Form characteristic(Form form = byte()) {
    return or_not_set(std::move(form), characteristic_not_set);
}

Schema local_cp() {
    using V = LOCAL_CP_VERB;
    const Form node_type = choice(
        {{NetworkNode, to_number(tellurin::NodeType::NetworkNode)}, {EndNode, to_number(tellurin::NodeType::EndNode)}});
    // The order of the rows is the order in which the printer writes the parameters. The parser
    // finds a row by its keyword, so moving a row changes the printed file but not which
    // parameters are recognised.
    const std::vector<Row> rows = {
        {FqCpName, &V::fq_cp_name, qualified_name()},
        description(),
        {CpAlias, &V::cp_alias, alias()},
        {NauAddress, &V::nau_address, nau_address()},
        {Token::NodeType, &V::node_type, node_type},
        {Token::NodeId, &V::node_id, node_id()},
        {NodeText, &V::node_text, text(128)},
        Row{Token::NodeService, &V::node_service, numbered({Code0, Service1, Service2})}.unless(0),
        {HostFpSupport, &V::host_fp_support, yes_no()},
        {HostFpLinkName, &V::host_fp_link_name, sna_name()},
    };
    return statement<V>(LocalCp, rows);
}

Schema sna_defaults() {
    using V = DEFAULTS_VERB;
    // The printer writes the word Blank for an empty name if the form has Form::BlankWord. This
    // condition leaves the parameter out for a record without a default mode, whatever the form
    // does with blanks.
    const Condition names_a_mode = holds<V>([](const V& verb) { return is_given(verb.default_mode_name); });
    const std::vector<Row> rows = {
        {ImplicitInboundPluSupport, &V::implicit_inbound_plu_support, yes_no()},
        description(),
        Row{DefaultModeName, &V::default_mode_name, mode_name()}.when(names_a_mode),
        {DefaultLocalLuAlias, &V::default_local_lu_alias, alias()},
        Row{MaxMcLlSendSize, &V::max_mc_ll_send_size, max_send_size()}.unless(0),
        {DirectoryForInboundAttaches, &V::directory_for_inbound_attaches, path(64)},
        {DefaultTpOperation, &V::default_tp_operation, tp_operation()},
        {DefaultTpProgramType, &V::default_tp_program_type, program_type()},
        {DefaultTpConvSecurityRqd, &V::default_tp_conv_security_rqd, yes_no()},
        Row{NumberOfSnaChannels, &V::number_of_sna_channels, byte()}.unless(default_sna_channels),
        {MaxHeldAlerts, &V::max_held_alerts, byte()},
    };
    return statement<V>(SnaDefaults, rows);
}

Schema connection_network() {
    using V = CONNECTION_NETWORK_VERB;
    const std::vector<Row> members = {
        {DlcName, &ADAPTER_ENTRY::dlc_name, dlc_name()},
        {AdapterNumber, &ADAPTER_ENTRY::adapter_number, byte()},
    };
    // Each AdapterInfo is one ADAPTER_ENTRY behind the head of the verb. The printer takes as many
    // of them as adapter_count says.
    Row adapters = group<ADAPTER_ENTRY>(AdapterInfo, &V::adapter_count, members);
    // Lets the parser accept a separator between two members. They may still follow each other
    // without one, which is how the printer writes them.
    adapters.separators_allowed = true;
    return statement<V>(Token::ConnectionNetwork,
                        {{ConnectionNetworkName, &V::name, qualified_name()}, description(), adapters});
}

Row idlc_values() {
    using E = LINK_IDLC_EXTENSION;
    // NotSet has the code 0 in all six rows. Their ranges start at 1 or at 265, so a number in
    // range cannot be mistaken for it.
    const std::vector<Row> members = {
        {IdlcT200, &E::t200, or_not_set(number(1, 300), 0)},    {IdlcT203, &E::t203, or_not_set(number(1, 65), 0)},
        {IdlcN201, &E::n201, or_not_set(number(265, 4105), 0)}, {IdlcN200, &E::n200, or_not_set(number(1, 127), 0)},
        {IdlcK, &E::k, or_not_set(number(1, 127), 0)},          {IdlcNw, &E::nw, or_not_set(number(1, 127), 0)},
    };
    // The count field of an extension holds a length in bytes, not a number of entries. The
    // printer writes the group only if that length equals the size of one entry.
    return group<E>(IdlcValues, &LOGICAL_LINK_VERB::extension_length, members, Shape::Extension);
}

Schema logical_link() {
    using V = LOGICAL_LINK_VERB;
    // Tested when the verb is printed: preferred_nn_server is written just for links to a network
    // node.
    const Condition to_network_node =
        holds<V>([](const V& link) { return link.adjacent_node_type == tellurin::AdjacentNodeType::NetworkNode; });
    // A link over X.25 is printed without its adapter number.
    const Condition has_adapter = holds<V>([](const V& link) { return !same_name(link.dlc_name, dlc::x25); });
    const Form limited_resource = or_not_set(numbered({No, Yes}), to_number(tellurin::LimitedResource::NotSet));
    // The codes are spelled out because they do not follow the words' positions: Role3 is 3,
    // though it is the third word.
    const Form role =
        or_not_set(choice({{Role0, 0}, {Role1, 1}, {Role3, 3}}), to_number(tellurin::LinkStationRole::NotSet));
    const Form capacity = or_not_set(number(0, 16'000'000), static_cast<uint32_t>(capacity_not_set));
    // DestinationAddress has its length in a field of its own. The printer writes that many bytes,
    // so zeros at the end of an address are kept, and it refuses a length that exceeds the field.
    const std::vector<Row> rows = {
        {LinkName, &V::link_name, sna_name()},
        description(),
        {FqAdjacentCpName, &V::fq_adjacent_cp_name, qualified_name()},
        {Token::AdjacentNodeType, &V::adjacent_node_type, numbered({Adjacent0, Adjacent1, NetworkNode})},
        Row{PreferredNnServer, &V::preferred_nn_server, yes_no()}.when(to_network_node),
        {DlcName, &V::dlc_name, dlc_name()},
        Row{AdapterNumber, &V::adapter_number, byte()}.when(has_adapter),
        {DestinationAddress,
         &V::destination_address,
         {Form::Hex, 1, 16},
         Shape::Single,
         &V::destination_address_length},
        {OutgoingDirEntryName, &V::outgoing_dir_entry_name, text(15).with(Form::UpperCase)},
        {X25DirEntryName, &V::x25_dir_entry_name, upper_name(8, NameMode::Unchecked)},
        {CpCpSessionSupport, &V::cp_cp_session_support, yes_no()},
        {ActivateAtStartup, &V::activate_at_startup, yes_no()},
        {Token::LimitedResource, &V::limited_resource, limited_resource},
        {Token::LinkStationRole, &V::link_station_role, role},
        {SolicitSscpSession, &V::solicit_sscp_session, yes_no()},
        {PuName, &V::pu_name, sna_name()},
        {Token::NodeId, &V::node_id, node_id()},
        {AdjacentNodeId, &V::adjacent_node_id, node_id()},
        {EffectiveCapacity, &V::effective_capacity, capacity},
        {CostPerConnectTime, &V::cost_per_connect_time, characteristic()},
        {CostPerByte, &V::cost_per_byte, characteristic()},
        {Security, &V::security, characteristic(security_level())},
        {PropagationDelay, &V::propagation_delay, characteristic(propagation_delay())},
        idlc_values(),
        {UserDefined1, &V::user_defined_1, characteristic()},
        {UserDefined2, &V::user_defined_2, characteristic()},
        {UserDefined3, &V::user_defined_3, characteristic()},
    };
    return statement<V>(Token::LogicalLink, rows);
}

Schema link_activation() {
    using V = LINK_ACTIVATION_VERB;
    // Used twice. A generated activation is left out of the file unless supplied verbs are
    // included; if they are, it is printed without a link name, as the bare keyword and the end
    // sign.
    const auto generated = [](const V& verb) { return verb.activation == LinkActivation::Generated; };
    return statement<V>(ActivateLogicalLinks,
                        {Row{LinkName, &V::link_name, sna_name()}.when(holds<V>(std::not_fn(generated)))},
                        holds<V>(generated));
}

Schema local_lu() {
    using V = LOCAL_LU_VERB;
    const std::vector<Row> rows = {
        {LuName, &V::lu_name, sna_name()},
        description(),
        {LuAlias, &V::lu_alias, alias()},
        {HostLinkName, &V::host_link_name, sna_name()},
        {NauAddress, &V::nau_address, nau_address()},
    };
    return statement<V>(LocalLu, rows);
}

Schema partner_lu() {
    using V = PARTNER_LU_VERB;
    // The first alias lives in a field of the head and the others follow as entries, so the count
    // is one less than the aliases: three of them give additional_alias_count 2. The printer puts
    // the one from the head first.
    Row aliases = list(PartnerLuAlias, &V::additional_alias_count, alias());
    aliases.field = &V::partner_lu_alias;
    const std::vector<Row> rows = {
        {FqPartnerLuName, &V::fq_partner_lu_name, partner_name()},
        description(),
        aliases,
        {PartnerLuUninterpretedName, &V::partner_lu_uninterpreted_name, sna_name()},
        Row{MaxMcLlSendSize, &V::max_mc_ll_send_size, max_send_size()}.unless(0),
        {ConvSecurityVerification, &V::conv_security_verification, yes_no()},
        {ParallelSessionSupport, &V::parallel_session_support, yes_no()},
    };
    return statement<V>(Token::PartnerLu, rows);
}

Schema partner_lu_location() {
    using V = PARTNER_LU_LOCATION_VERB;
    const Row wildcard{Token::WildcardEntry, &V::wildcard_entry, numbered({No, Wildcard1, Wildcard2})};
    // Must stay the opposite of the otherwise() below, which writes the wildcard when the row of
    // the name printed nothing. If both held, the wildcard would be printed twice; if neither did,
    // it would be lost. Trimming makes a name of blanks count as none.
    const Condition named = holds<V>([](const V& verb) { return !verb.partner_lu_name.trimmed().empty(); });
    // Without a name, the wildcard takes its place before the description.
    const std::vector<Row> rows = {
        {FqPartnerLuName, &V::partner_lu_name, partner_name()},
        wildcard.otherwise(),
        description(),
        wildcard.when(named),
        {FqOwningCpName, &V::fq_owning_cp_name, qualified_name()},
        {LocalNodeNnServer, &V::local_node_nn_server, yes_no()},
        {FqServingNnCpName, &V::fq_serving_nn_cp_name, qualified_name()},
    };
    return statement<V>(PartnerLuLocation, rows);
}

/// Verbs 100, 103 and 105 start alike.
template <class V>
Schema named_service(Token token, const std::vector<Row>& further) {
    // The form describes the tail alone: three characters, which may begin with a digit in the
    // mode SnaTail. The byte before it is read and written in hex.
    Row service = service_name(ServiceName, &V::name, Form{Form::Name, 3, 3, NameMode::SnaTail});
    // Makes the parser insist on the separator and the tail, where it would otherwise let the
    // bracket close behind the hex byte.
    service.tail_required = true;
    // The first two rows share one field. VerbName has to stand directly behind ServiceName,
    // because an alternative is printed only if the row before it wrote nothing; so the name does
    // not appear in both notations.
    std::vector<Row> all = {service, Row{VerbName, &V::name, sna_name()}.otherwise(), description()};
    all.insert(all.end(), further.begin(), further.end());
    return statement<V>(token, std::move(all));
}

// Yes stands before No here, the reverse of the limited_resource form of a link, so the two words
// have their codes swapped. The last argument gives the word to print for a code that neither of
// them has.
Form qualifier() {
    return numbered({Yes, No}, Yes);
}

Schema verb_100() {
    using V = VERB_100;
    // The step from one entry to the next is the whole QUALIFIED_NAME_ENTRY, but the printer shows
    // only the name at its front, as long as the form's maximum.
    const std::vector<Row> rows = {
        list(Entries, &V::entry_count, qualified_name(), sizeof(QUALIFIED_NAME_ENTRY)),
        {Token::Qualifier, &V::qualifier, qualifier()},
        {Token::QualifiedName, &V::qualified_name, qualified_name()},
    };
    return named_service<V>(Token::Verb100, rows);
}

Schema verb_103() {
    using V = VERB_103;
    const std::vector<Row> rows = {
        {Token::Qualifier, &V::qualifier, qualifier()},
        {Token::QualifiedName, &V::qualified_name, qualified_name()},
    };
    return named_service<V>(Verb103, rows);
}

Schema verb_105() {
    using V = VERB_105;
    const std::vector<Row> rows = {
        {SecondName, &V::second_name, qualified_name()},
        list(SecondEntries, &V::entry_count, qualified_name(), sizeof(QUALIFIED_NAME_ENTRY)),
    };
    return named_service<V>(Token::Verb105, rows);
}

}  // namespace

// AttachManager has no rows: its statement is the keyword and the end sign, and a parameter in it
// is a syntax error.
std::vector<Schema> node_statements() {
    return {local_cp(),        sna_defaults(), connection_network(), logical_link(),
            link_activation(), local_lu(),     partner_lu(),         partner_lu_location(),
            verb_100(),        verb_103(),     verb_105(),           statement<ATTACH_MANAGER_VERB>(AttachManager, {})};
}

}  // namespace tellurin::ndf::rows
