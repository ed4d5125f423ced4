// The statements of sessions and of the programs that use them.
#include "cfgutil/conversions.h"
#include "formats/verbs.h"
#include "nodedef/text/schema_rows.h"

namespace tellurin::ndf::rows {
namespace {

using enum Token;

template <size_t N>
Form coded(const Token (&tokens)[N], const std::array<uint8_t, N>& codes) {
    std::vector<CodedWord> words;
    for (size_t i = 0; i < N; ++i) words.push_back({tokens[i], codes[i]});
    return choice(std::move(words));
}

bool is_default(const VERB_HEADER& header) {
    return header.change_state == VERB_STATE_DEFAULT;
}

Row node_rows() {
    using R = COS_NODE_ROW;
    const std::vector<Row> members = {
        {Weight, &R::weight, byte()},
        pair(CongestionRange, &R::congestion, yes_no()),
        pair(RouteAdditionResRange, &R::route_addition_res, byte()),
    };
    return group<R>(NodeRow, &COS_VERB::node_row_count, members);
}

Row tg_rows() {
    using R = COS_TG_ROW;
    const std::vector<Row> members = {
        {Weight, &R::weight, byte()},
        pair(EffectiveCapacityRange, &R::effective_capacity, byte().with(Form::InHex)),
        pair(CostPerConnectTimeRange, &R::cost_per_connect_time, byte()),
        pair(CostPerByteRange, &R::cost_per_byte, byte()),
        pair(SecurityRange, &R::security, security_level()),
        pair(PropagationDelayRange, &R::propagation_delay, propagation_delay()),
        pair(UserDefined1Range, &R::user_defined_1, byte()),
        pair(UserDefined2Range, &R::user_defined_2, byte()),
        pair(UserDefined3Range, &R::user_defined_3, byte()),
    };
    return group<R>(TgRow, &COS_VERB::tg_row_count, members);
}

Schema class_of_service() {
    using V = COS_VERB;
    const std::vector<Row> rows = {
        {CosName, &V::cos_name, sna_name()},
        description(),
        {Token::TransmissionPriority, &V::transmission_priority,
         numbered({Priority0, Priority1, Priority2, Priority3})},
        node_rows(),
        tg_rows(),
    };
    return statement<V>(Token::Cos, rows, is_default);
}

Schema mode() {
    using V = MODE_VERB;
    const std::vector<Row> rows = {
        {ModeName, &V::mode_name, mode_name()},
        description(),
        {CosName, &V::cos_name, sna_name()},
        {DefaultRuSize, &V::default_ru_size, yes_no()},
        Row{MaxRuSizeUpperBound, &V::max_ru_size_upper_bound, number(256, 16384)}.unless(0),
        {ReceivePacingWindow, &V::receive_pacing_window, number(0, 63)},
        {MaxNegotiableSessionLimit, &V::max_negotiable_session_limit, session_count()},
        {PluModeSessionLimit, &V::plu_mode_session_limit, session_count()},
        {MinConwinnersSource, &V::min_conwinners_source, session_count()},
    };
    return statement<V>(Mode, rows, [](const VERB_HEADER& header) {
        return is_default(header) || same_name(body_of<V>(header).mode_name.trimmed(), cp_service_mode_name);
    });
}

Schema cnos() {
    using V = CNOS_VERB;
    const Condition one_mode = holds<V>([](const V& verb) { return (verb.flags & V::all_modes) == 0; });
    const Condition allows_sessions = holds<V>([](const V& verb) { return verb.plu_mode_session_limit != 0; });
    const Condition resets = holds<V>([](const V& verb) {
        return verb.plu_mode_session_limit == 0 && !same_name(verb.mode_name.trimmed(), lu_service_mode_name);
    });
    const std::vector<Row> rows = {
        {LocalLuAlias, &V::local_lu_alias, alias()},
        {FqPartnerLuName, &V::fq_partner_lu_name, partner_name()},
        Row{PartnerLuAlias, &V::partner_lu_alias, alias()}.otherwise(),
        Row{ModeName, &V::mode_name, mode_name()}.when(one_mode),
        {SetNegotiable, {&V::flags, V::set_negotiable}, yes_no()},
        {PluModeSessionLimit, &V::plu_mode_session_limit, session_count()},
        {MinConwinnersSource, &V::min_conwinners_source, session_count()},
        {MinConwinnersTarget, &V::min_conwinners_target, session_count()},
        Row{AutoActivate, &V::auto_activate, session_count()}.when(allows_sessions),
        Row{Responsible, {&V::reset_flags, V::responsible}, numbered({Responsible0, Responsible1})}.when(resets),
        Row{DrainSource, {&V::reset_flags, V::drain_source}, yes_no()}.when(resets),
        Row{DrainTarget, {&V::reset_flags, V::drain_target}, yes_no()}.when(resets),
    };
    return statement<V>(Cnos, rows);
}

Schema transaction_program() {
    using V = TP_VERB;
    const Condition queues =
        holds<V>([](const V& verb) { return verb.tp_operation != tellurin::TpOperation::Operation2; });
    const Form timeout = number(0, 32767, {{NoTimeout, static_cast<uint16_t>(no_allocate_timeout)}});
    const std::vector<Row> rows = {
        service_name(SnaServiceTpName, &V::tp_name, name(3, NameMode::SnaTail)),
        Row{Token::TpName, &V::tp_name, name(64, NameMode::SnaProgram).with(Form::Trimmed)}.otherwise(),
        description(),
        {PipAllowed, &V::pip_allowed, yes_no()},
        {Filespec, &V::filespec, path(80)},
        {IconFilespec, &V::icon_filespec, path(80)},
        {ParmString, &V::parm_string, text(128)},
        {Token::ConversationType, &V::conversation_type, numbered({Conversation0, Conversation1, Code2})},
        {ConvSecurityRqd, &V::conv_security_rqd, yes_no()},
        {Token::SyncLevel, &V::sync_level, numbered({Code0, Sync1, Code2})},
        {Token::TpOperation, &V::tp_operation, tp_operation()},
        {Token::ProgramType, &V::program_type, program_type()},
        Row{IncomingAllocateQueueDepth, &V::incoming_allocate_queue_depth, number(1, 255)}.when(queues),
        Row{IncomingAllocateTimeout, &V::incoming_allocate_timeout, timeout}.when(queues),
        {ReceiveAllocateTimeout, &V::receive_allocate_timeout, timeout},
    };
    return statement<V>(Tp, rows);
}

Schema side_information() {
    using V = SIDE_INFO_VERB;
    const Condition qualified = holds<V>([](const V& verb) { return verb.partner_form != PartnerNameForm::Alias; });
    const Condition names_a_mode = holds<V>([](const V& verb) { return is_given(verb.mode_name); });
    const Condition service = holds<V>([](const V& verb) { return verb.service_tp != 0; });
    const std::vector<Row> rows = {
        {SymDestName, &V::sym_dest_name, upper_name(8, NameMode::Portable)},
        description(),
        Row{FqPartnerLuName, &V::partner_lu, upper_name(17, NameMode::PortableOrQualified)}.when(qualified),
        Row{PartnerLuAlias, &V::partner_lu, alias()}.otherwise(),
        Row{ModeName, &V::mode_name, upper_name(8, NameMode::Portable).with(Form::BlankWord)}.when(names_a_mode),
        service_name(SnaServiceTpName, &V::tp_name, name(63, NameMode::PortableTail)).when(service),
        Row{Token::TpName, &V::tp_name, name(64, NameMode::PortableProgram).with(Form::Trimmed)}.otherwise(),
    };
    return statement<V>(CpicSideInfo, rows);
}

}  // namespace

Form security_level() {
    Form form = coded({Security0, Security1, Security2, Security3, Security4, Security5, Security6}, tg_security_codes);
    // The supplied classes of service have this upper bound; the highest level admits the same links.
    form.words.push_back({Security6, 255});
    form.other_codes = Security0;
    return form;
}

Form propagation_delay() {
    return coded({Delay0, Delay1, Delay2, Delay3, Delay4, Delay5}, tg_delay_codes);
}
Form tp_operation() {
    return numbered({Operation0, Operation1, Operation2, Operation3});
}
Form program_type() {
    return numbered({Program0, Program1, Program2, Program3});
}

Row service_name(Token token, Field field, const Form& tail) {
    const Row row{token, field, tail.with(Form::UpperCase | Form::Trimmed), Shape::ServiceName};
    return row.when([](const VERB_HEADER& header) { return header.change_state == VERB_STATE_SERVICE_NAME; });
}

std::vector<Schema> session_statements() {
    return {class_of_service(), mode(), cnos(), transaction_program(), side_information()};
}

}  // namespace tellurin::ndf::rows
