// The older levels listed the partners under each local LU. Now the node knows each partner once.
#include "upgrade/node/converter.h"

namespace tellurin::migration {
namespace {

constexpr uint16_t smallest_send_size = 2048;
constexpr uint16_t largest_send_size = 32767;

QualifiedName name_of(const Converter& converter, const OLDER_PARTNER& old) {
    for (const std::string_view name : {old.fq_name.trimmed(), old.uninterpreted_name.trimmed()}) {
        if (!name.empty()) return converter.qualified(name);
    }
    return converter.qualified(old.alias.trimmed());
}

PARTNER_LU_VERB* partner_with_alias(CONTROL_INFO& control, const SnaName& alias) {
    return static_cast<PARTNER_LU_VERB*>(FIND_PLU_ALIAS(alias.chars, nullptr, &control));
}

void add_partner(Converter& converter, const OLDER_PARTNER& old, const QualifiedName& name) {
    CONTROL_INFO& control = converter.control;
    auto partner = Converter::default_verb<PARTNER_LU_VERB>();
    partner.fq_partner_lu_name = name;
    set_text(partner.partner_lu_alias, old.alias);
    if (!is_given(partner.partner_lu_alias) || partner_with_alias(control, partner.partner_lu_alias)) {
        partner.partner_lu_alias = Converter::MAKE_GENERATED_NAME(
            "PLU", [&](const SnaName& alias) { return partner_with_alias(control, alias); });
        control.warning(Apn::PartnerAliasGenerated, {name.trimmed(), partner.partner_lu_alias.trimmed()});
    }
    if (!FIND_PLU_UNINT_NAME(old.uninterpreted_name.chars, nullptr, &control))
        set_text(partner.partner_lu_uninterpreted_name, old.uninterpreted_name);
    if (old.max_mc_ll_send_size != 0)
        partner.max_mc_ll_send_size = std::clamp(old.max_mc_ll_send_size.get(), smallest_send_size, largest_send_size);
    partner.conv_security_verification = old.conv_security_verification != 0;
    partner.parallel_session_support = old.parallel_session_support != 0;
    converter.add(partner);
}

void add_alias(CONTROL_INFO& control, PARTNER_LU_VERB& verb, const SnaName& alias) {
    if (alias.trimmed().empty()) return;
    if (const PARTNER_LU_VERB* holder = partner_with_alias(control, alias)) {
        if (holder != &verb)
            control.warning(Apn::PartnerAliasGenerated,
                            {verb.fq_partner_lu_name.trimmed(), verb.partner_lu_alias.trimmed()});
        return;
    }
    PartnerLu partner = value_of<PartnerLu>(verb).value();
    partner.additional_aliases.push_back(alias);
    if (!control.store_value(verb, partner)) throw NotConverted{NODEDEF_NO_VERB_STORAGE};
    control.information(Apn::PartnerAliasAdded, {partner.head.fq_partner_lu_name.trimmed(), alias.trimmed()});
}

void CONVERT_PARTNER_LU(Converter& converter, const OLDER_PARTNER& old, const QualifiedName& name) {
    if (void* known = FIND_PLU_NAME(name.chars, nullptr, &converter.control)) {
        add_alias(converter.control, *static_cast<PARTNER_LU_VERB*>(known), old.alias);
    } else {
        add_partner(converter, old, name);
    }
}

/// A location leads to its link by the name of the adjacent node, which the older levels did not record.
void CONVERT_PARTNER_LOCATION(Converter& converter, const OLDER_PARTNER& old, const QualifiedName& name) {
    LOGICAL_LINK_VERB* link = converter.link_to(destination_of(old), "LINK");
    if (!link || FIND_PLOC_PLU_NAME(name.chars, nullptr, &converter.control)) return;
    if (!is_given(link->fq_adjacent_cp_name)) link->fq_adjacent_cp_name = converter.qualified(link->link_name.view());
    converter.add(PARTNER_LU_LOCATION_VERB{.partner_lu_name = name, .fq_owning_cp_name = link->fq_adjacent_cp_name});
}

void convert_password(Converter& converter, const SnaName& lu_alias, const OLDER_PARTNER& old,
                      const QualifiedName& name) {
    if (old.password.is_zero()) return;
    const auto is_for_the_pair = [&](const LU_LU_PASSWORD_VERB& verb) {
        return verb.lu_alias == lu_alias && same_name(verb.fq_partner_lu_name, name);
    };
    if (const auto* known = converter.control.verbs<LU_LU_PASSWORD_VERB>().find(is_for_the_pair)) {
        if (known->password != old.password)
            converter.control.warning(Apn::LuPasswordNotMigrated,
                                      {lu_alias.trimmed(), name.trimmed(), old.alias.trimmed()});
        return;
    }
    converter.add(LU_LU_PASSWORD_VERB{.lu_alias = lu_alias, .fq_partner_lu_name = name, .password = old.password});
}

void convert_partner(Converter& converter, const OLDER_LOCAL_LU_VERB& lu, const OlderPartner& partner) {
    const OLDER_PARTNER& old = partner.entry;
    const QualifiedName name = name_of(converter, old);
    if (converter.NAME_IN_USE(name)) {
        converter.control.warning(Apn::PartnerIsLocal, {name.trimmed(), old.alias.trimmed()});
    } else {
        CONVERT_PARTNER_LU(converter, old, name);
        CONVERT_PARTNER_LOCATION(converter, old, name);
    }
    convert_password(converter, SnaName::padded((lu.lu_alias.trimmed().empty() ? lu.lu_name : lu.lu_alias).trimmed()),
                     old, name);
    for (const auto& mode : partner.modes) CONVERT_MODE(converter, mode.entry);
}

/// An old alias held under one local LU only, so today it may stand for another partner, or for none.
std::optional<QualifiedName> partner_meant_by(const Converter& converter, const OLDER_CNOS_VERB& limits) {
    for (const auto& lu : converter.control.verbs<OLDER_LOCAL_LU_VERB>()) {
        if (lu.lu_alias != limits.local_lu_alias) continue;
        for (const OlderPartner& partner : converter.partners_of(lu)) {
            if (partner.entry.alias == limits.partner_lu_alias) return name_of(converter, partner.entry);
        }
    }
    return std::nullopt;
}

}  // namespace

Destination destination_of(const OLDER_PARTNER& partner) {
    return {partner.dlc_name, partner.adapter_number, partner.address_length, partner.address};
}

void CONVERT_PARTNERS(Converter& converter) {
    for (const auto& lu : converter.control.verbs<OLDER_LOCAL_LU_VERB>()) {
        for (const OlderPartner& partner : converter.partners_of(lu)) convert_partner(converter, lu, partner);
    }
}

void convert_session_limits(Converter& converter, const OLDER_CNOS_VERB& old) {
    CONTROL_INFO& control = converter.control;
    CNOS_VERB limits{.flags = old.flags,
                     .plu_mode_session_limit = old.session_limit,
                     .min_conwinners_source = old.min_conwinners_source,
                     .min_conwinners_target = old.min_conwinners_target,
                     .auto_activate = old.auto_activate,
                     .reset_flags = old.reset_flags};
    set_text(limits.local_lu_alias, old.local_lu_alias);
    if (!(old.flags & CNOS_VERB::all_modes)) limits.mode_name.assign(old.mode_name.trimmed());
    const auto meant = partner_meant_by(converter, old);
    const PARTNER_LU_VERB* found = partner_with_alias(control, old.partner_lu_alias);
    if (meant && (!found || !same_name(found->fq_partner_lu_name, *meant))) {
        limits.fq_partner_lu_name = *meant;
    } else {
        set_text(limits.partner_lu_alias, old.partner_lu_alias);
    }

    CNOS_VERB& added = converter.add(limits);
    if (!FIND_CNOS(&added, nullptr, nullptr, nullptr, &control)) return;
    control.erase(added);
    control.warning(Apn::SessionLimitsNotMigrated,
                    {old.local_lu_alias.trimmed(), old.partner_lu_alias.trimmed(), old.mode_name.trimmed()});
}

}  // namespace tellurin::migration
