// The node itself, its LUs, its programs and its users.
#include "upgrade/node/converter.h"

namespace tellurin::migration {
namespace {

constexpr std::string_view default_pu_name = "PU000000";

/// The old PU becomes the control point. That is an LU too, so it needs a name and an alias that no other LU has.
SnaName name_of_node(const Converter& converter, const SnaName& pu_name) {
    // Looks at the older records, since the local LUs are converted only after the node and are
    // not yet in the current lists.
    const auto is_taken = [&](const SnaName& name) {
        const auto has_alias = [&](const OLDER_LOCAL_LU_VERB& lu) { return lu.lu_alias == name; };
        return converter.NAME_IS_LOCAL(name) || converter.control.verbs<OLDER_LOCAL_LU_VERB>().find(has_alias);
    };
    // A blank PU name falls back to PU000000. If the wanted name is taken, CP0, CP1 and so on are
    // tried until one is free.
    const auto wanted = SnaName::padded(pu_name.trimmed().empty() ? default_pu_name : pu_name.trimmed());
    const SnaName name = is_taken(wanted) ? Converter::MAKE_GENERATED_NAME("CP", is_taken) : wanted;
    // Also reported when the old name was blank and the default took its place, since the node is
    // then known by a name the old profile did not hold.
    if (name != pu_name) converter.control.information(Apn::NodeNameGenerated, {name.trimmed()});
    return name;
}

// Adds the control point that qualified and NAME_IN_USE rely on later. A missing older record is
// replaced by an empty one, so the node is still made from defaults.
void CONVERT_LOCAL_CP(Converter& converter, const SnaName& default_network) {
    CONTROL_INFO& control = converter.control;
    const auto* stored = control.verbs<OLDER_LOCAL_CP_VERB>().first();
    const OLDER_LOCAL_CP_VERB old = stored ? *stored : OLDER_LOCAL_CP_VERB{};
    const SnaName& network = old.network_name.trimmed().empty() ? default_network : old.network_name;

    auto node = Converter::default_verb<LOCAL_CP_VERB>();
    node.cp_alias = name_of_node(converter, old.pu_name);
    // The network of the old record wins over the caller's default. Network NETA and alias CP0
    // give NETA.CP0.
    node.fq_cp_name.assign(concat(network.trimmed(), '.', node.cp_alias.trimmed()));
    if (const auto* identifier = control.verbs<NODE_IDENTIFIER_RECORD>().first()) {
        node.node_id = identifier->node_id;
    } else {
        control.information(Apn::NodeIdDefaulted);
    }
    try {
        converter.add(node);
    } catch (const NotConverted&) {
        control.error(Apn::NodeNotMigrated);
        // Passed on unchanged, so the caller still gets the original result; the handler only adds
        // that it was the node that failed.
        throw;
    }
}

/// A dependent LU belongs to the host that its first partner is reached at.
SnaName host_link_of(Converter& converter, const OLDER_LOCAL_LU_VERB& old) {
    // Partners whose destination leads nowhere are passed over, and the first that yields a link
    // decides. The name stays empty if none does.
    for (const OlderPartner& partner : converter.partners_of(old)) {
        if (LOGICAL_LINK_VERB* link = converter.link_to(destination_of(partner.entry), "LINK")) {
            converter.serve_host(*link);
            return link->link_name;
        }
    }
    return {};
}

/// False when the LU is left out.
bool CONVERT_LOCAL_LU(Converter& converter, const OLDER_LOCAL_LU_VERB& old) {
    CONTROL_INFO& control = converter.control;
    auto lu = Converter::default_verb<LOCAL_LU_VERB>();
    // Name and alias stand in for each other when one is blank, so an LU with only an alias PAY
    // gets PAY for both. Only when both are blank is the name missing below.
    set_text(lu.lu_name, old.lu_name.trimmed().empty() ? old.lu_alias : old.lu_name);
    set_text(lu.lu_alias, old.lu_alias.trimmed().empty() ? old.lu_name : old.lu_alias);
    lu.nau_address = old.nau_address;
    // An address of zero marks an independent LU, which needs no host link. For the others the
    // link must be known before the address is tested, because addresses are looked up per link.
    if (lu.nau_address != 0) lu.host_link_name = host_link_of(converter, old);

    // The LU is left out if it has no name, if its alias or qualified name is taken, or if another
    // LU has its address on the same host link. One warning covers all of these.
    if (!is_given(lu.lu_name) || FIND_LLU_ALIAS(lu.lu_alias.chars, true, nullptr, false, &control) ||
        converter.NAME_IN_USE(converter.qualified(lu.lu_name.view())) ||
        (lu.nau_address != 0 && FIND_LLU_NAU(lu.nau_address, lu.host_link_name.chars, nullptr, &control))) {
        control.warning(Apn::LocalLuNotMigrated, {lu.lu_name.trimmed(), lu.lu_alias.trimmed()});
        return false;
    }
    converter.add(lu);
    return true;
}

// With no older record, an existing verb is cleared unless the caller asked to keep it. With an
// older record, a verb is added only if there is none, so an existing one is never doubled or
// replaced.
void convert_attach_manager(Converter& converter, bool keep_existing) {
    CONTROL_INFO& control = converter.control;
    if (control.verbs<OLDER_ATTACH_MANAGER_VERB>().empty()) {
        if (!keep_existing) control.clear(VerbList::AttachManager);
    } else if (control.verbs<ATTACH_MANAGER_VERB>().empty()) {
        converter.add(ATTACH_MANAGER_VERB{});
    }
}

void convert_user(Converter& converter, const OLDER_USER_PASSWORD_VERB& old) {
    // Only the pair of user and password counts as repeated; the same user with another password
    // is added. The warning names the user but not the password.
    const auto is_repeated = [&](const USER_PASSWORD_VERB& user) {
        return user.user_id == old.user_id && user.password == old.password;
    };
    if (old.user_id.trimmed().empty() || converter.control.verbs<USER_PASSWORD_VERB>().find(is_repeated)) {
        return converter.control.warning(Apn::UserNotMigrated, {old.user_id.trimmed()});
    }
    converter.add(USER_PASSWORD_VERB{.user_id = old.user_id, .password = old.password});
}

void convert_program(Converter& converter, const OLDER_TP_VERB& old) {
    const uint8_t state = header_of(old).change_state;
    // The search sees the programs converted so far, so of two older records with one name the
    // first is kept and the second reported.
    if (FIND_TP_NAME(old.tp_name.chars, nullptr, &converter.control)) {
        // The first byte of a service name is shown in hexadecimal and the rest as text: a byte of
        // 6 followed by ABC reads X'06'ABC.
        const std::string name = state == VERB_STATE_SERVICE_NAME
                                     ? concat("X'", hex(text_bytes(old.tp_name.view()).front(), 2), '\'',
                                              unpadded(old.tp_name.view().substr(1)))
                                     : std::string(old.tp_name.trimmed());
        return converter.control.warning(Apn::ProgramNotMigrated, {name, old.filespec.trimmed()});
    }
    auto program = Converter::default_verb<TP_VERB>();
    program.tp_name = old.tp_name;
    // The two texts go through set_text because blanks mean an empty field in the old record but
    // not in the new verb.
    set_text(program.filespec, old.filespec);
    set_text(program.parm_string, old.parm_string);
    program.conversation_type = ConversationType{old.conversation_type};
    program.conv_security_rqd = old.conv_security_rqd != 0;
    program.sync_level = SyncLevel{old.sync_level};
    program.tp_operation = TpOperation{old.tp_operation};
    program.program_type = ProgramType{old.program_type};
    program.incoming_allocate_queue_depth = old.incoming_allocate_queue_depth;
    program.incoming_allocate_timeout = static_cast<int16_t>(old.incoming_allocate_timeout);
    program.receive_allocate_timeout = static_cast<int16_t>(old.receive_allocate_timeout);
    // default_verb does not take over the old header, so the state is set on the stored verb. It
    // tells whether the program has a service name.
    converter.add_value(program).change_state = state;
}

}  // namespace

// The order matters. The control point comes first because names are qualified with its network,
// and the local LUs follow because later names are checked against them.
void CONVERT_NODE_VERBS(Converter& converter, const SnaName& default_network, bool keep_attach_manager) {
    CONTROL_INFO& control = converter.control;
    CONVERT_LOCAL_CP(converter, default_network);
    // One local LU may be the partner of another, so all of them come first.
    for (auto& lu : control.verbs<OLDER_LOCAL_LU_VERB>()) mark_deleted(lu, !CONVERT_LOCAL_LU(converter, lu));
    // By now each older LU record is marked as deleted or not, according to whether its LU was
    // left out.
    CONVERT_PARTNERS(converter);
    convert_attach_manager(converter, keep_attach_manager);
    for (const auto& limits : control.verbs<OLDER_CNOS_VERB>()) convert_session_limits(converter, limits);
    for (const auto& user : control.verbs<OLDER_USER_PASSWORD_VERB>()) convert_user(converter, user);
    for (const auto& program : control.verbs<OLDER_TP_VERB>()) convert_program(converter, program);
}

}  // namespace tellurin::migration
