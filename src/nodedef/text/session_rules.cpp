#include "formats/verbs/session_verbs.h"
#include "nodedef/text/rules.h"

namespace tellurin::ndf {
namespace {

using enum Token;

constexpr Token reset_parameters[] = {Responsible, DrainSource, DrainTarget};

void check_rows(Draft& draft, Token group, std::initializer_list<Token> ranges) {
    for (const PARAMETER_NODE* row : draft.groups(group)) {
        for (const Token range : ranges) {
            draft.require(*row, range);
            if (const PARAMETER_NODE* pair = FIND_PARAM(row->members, range)) draft.require_order(*row, *pair);
        }
        draft.require(*row, Weight);
    }
    draft.limit(group);
}

void check_mode_limits(Draft& draft, MODE_VERB& mode) {
    if (!draft.has(PluModeSessionLimit)) {
        mode.plu_mode_session_limit =
            std::min<uint16_t>(mode.plu_mode_session_limit, mode.max_negotiable_session_limit);
    }
    if (mode.max_negotiable_session_limit < mode.plu_mode_session_limit) {
        draft.error(Apn::ParameterBelowOther, MaxNegotiableSessionLimit, PluModeSessionLimit);
    }
    if (!draft.has(MinConwinnersSource)) mode.min_conwinners_source = mode.plu_mode_session_limit / 2;
    if (mode.plu_mode_session_limit < mode.min_conwinners_source) {
        draft.error(Apn::ParameterBelowOther, PluModeSessionLimit, MinConwinnersSource);
    }
}

/// The service mode has at most two sessions, and the source wins contention on half of them, rounded down.
bool suits_service_mode(uint16_t limit, uint16_t source_winners) {
    return limit <= 2 && source_winners == limit / 2;
}

void check_session_limit(Draft& draft, CNOS_VERB& cnos) {
    if (cnos.plu_mode_session_limit < cnos.min_conwinners_source + cnos.min_conwinners_target) {
        draft.error(Apn::LimitBelowWinners, PluModeSessionLimit, MinConwinnersSource, MinConwinnersTarget);
    }
    if (cnos.plu_mode_session_limit == 0) {
        if (draft.has(AutoActivate)) draft.warning(Apn::IgnoredWithoutSessions, AutoActivate, PluModeSessionLimit);
        cnos.auto_activate = 0;
        return;
    }
    if (!draft.has(ModeName)) draft.error(Apn::LimitNeedsMode, ModeName, PluModeSessionLimit);
    for (const Token parameter : reset_parameters) {
        if (draft.has(parameter)) draft.warning(Apn::IgnoredWithSessions, parameter, PluModeSessionLimit);
    }
    cnos.reset_flags = 0;
}

void check_service_mode_limits(Draft& draft, const CNOS_VERB& cnos) {
    for (const Token parameter : reset_parameters) {
        if (draft.has(parameter)) draft.error(Apn::ParametersConflict, parameter, ModeName, lu_service_mode_name);
    }
    const uint16_t limit = cnos.plu_mode_session_limit;
    if (limit != 0 && !(suits_service_mode(limit, cnos.min_conwinners_source) && cnos.min_conwinners_target == 1)) {
        draft.error(Apn::ServiceModeSessionLimits, PluModeSessionLimit, MinConwinnersSource, MinConwinnersTarget,
                    ModeName);
    }
}

}  // namespace

void refuse_reserved_mode(Draft& draft, Token parameter) {
    if (draft.text(parameter) == cp_service_mode_name) draft.error(Apn::ParameterValueNotAllowed, parameter);
}

void require_one_partner(Draft& draft) {
    if (draft.has(FqPartnerLuName) != draft.has(PartnerLuAlias)) return;
    if (draft.has(PartnerLuAlias)) return draft.error(Apn::ParametersExclusive, FqPartnerLuName, PartnerLuAlias);
    draft.error(Apn::OneOfTwoNeeded, PartnerLuAlias, FqPartnerLuName);
}

void class_of_service_rules(Draft& draft) {
    for (const std::string_view name : architected_cos_names) {
        if (draft.text(CosName) != name) continue;
        draft.warning(Apn::CosIsSupplied, CosName);
        return draft.drop();
    }
    draft.require(CosName);
    draft.require(Token::TransmissionPriority);
    check_rows(draft, NodeRow, {CongestionRange, RouteAdditionResRange});
    check_rows(draft, TgRow,
               {CostPerConnectTimeRange, CostPerByteRange, SecurityRange, PropagationDelayRange, EffectiveCapacityRange,
                UserDefined1Range, UserDefined2Range, UserDefined3Range});
    draft.require(NodeRow);
    draft.require(TgRow);
}

void mode_rules(Draft& draft) {
    auto& mode = draft.verb<MODE_VERB>();
    draft.require(ModeName);
    if (draft.text(ModeName) == cp_service_mode_name) {
        draft.warning(Apn::ModeIsSupplied, ModeName);
        return draft.drop();
    }
    if (!mode.default_ru_size && !draft.has(MaxRuSizeUpperBound)) {
        draft.error(Apn::ParameterNeededWith, MaxRuSizeUpperBound, DefaultRuSize, No);
    }
    check_mode_limits(draft, mode);
    if (draft.text(ModeName) == lu_service_mode_name &&
        !suits_service_mode(mode.plu_mode_session_limit, mode.min_conwinners_source)) {
        draft.error(Apn::ServiceModeLimits, PluModeSessionLimit, MinConwinnersSource, ModeName, lu_service_mode_name);
    }
}

void cnos_rules(Draft& draft) {
    auto& cnos = draft.verb<CNOS_VERB>();
    require_one_partner(draft);
    refuse_reserved_mode(draft, ModeName);
    if (!draft.has(ModeName)) {
        cnos.flags |= CNOS_VERB::all_modes;
        if (!draft.has(PluModeSessionLimit)) cnos.plu_mode_session_limit = 0;
    }
    draft.require(SetNegotiable);
    check_session_limit(draft, cnos);

    if (draft.text(ModeName) == lu_service_mode_name) return check_service_mode_limits(draft, cnos);
    if (cnos.plu_mode_session_limit != 0) return;
    for (const Token parameter : reset_parameters) {
        if (!draft.has(parameter)) draft.error(Apn::NeededWithoutSessions, parameter, PluModeSessionLimit, ModeName);
    }
}

}  // namespace tellurin::ndf
