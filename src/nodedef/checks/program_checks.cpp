// Transaction programs, side information and passwords. No message ever shows a password.
#include "nodedef/checks/checks.h"

namespace tellurin::nodedef {

// Checks transaction programs, side information and both kinds of password verb, mainly by looking
// up names. The two password rules work alike: a lookup by user or alias is narrowed by a lambda
// that compares a second field, so a match on the first field alone is not a repetition.
void check(Verification& v, const TP_VERB& tp) {
    if (!v.earlier(names::tp, tp.tp_name)) return;
    const bool is_service = has_service_name(*v.verb);
    v.error(Finding::TpNameInUse, is_service ? Apn::ServiceTpDefinedTwice : Apn::TpDefinedTwice,
            InsertList().add_name(tp.tp_name.view(), is_service));
}

void check(Verification& v, const SIDE_INFO_VERB& side) {
    v.require_unique(names::destination, side.sym_dest_name, Finding::DestinationNameInUse, Apn::SideInfoDefinedTwice);

    // The partner is converted to the padded form of an alias so that it can serve as a lookup
    // key. It is used just when partner_form says Alias, and may then be a partner's alias or a
    // local one.
    const auto alias = SnaName::padded(side.partner_lu.view());
    if (side.partner_form == PartnerNameForm::Alias && !find_local_alias(v.lookups, alias) &&
        !v.lookups.find(names::partner_alias, alias)) {
        v.error(Finding::PartnerMissing, Apn::SideInfoPartnerMissing, side.sym_dest_name, side.partner_lu);
    }
    // A missing mode name is not skipped but looked up as the blank name, so a mode with that name
    // must exist.
    if (!v.lookups.find(names::mode, is_given(side.mode_name) ? side.mode_name : SnaName::blank())) {
        v.error(Finding::ModeMissing, Apn::SideInfoModeMissing, side.mode_name, side.sym_dest_name);
    }
}

void check(Verification& v, const USER_PASSWORD_VERB& user) {
    // The same user with a different password gives no warning here.
    const auto same_password = [&](const Found& found) {
        return found.as<USER_PASSWORD_VERB>()->password == user.password;
    };
    if (v.lookups.find(names::user, user.user_id, v.verb, same_password))
        v.warning(Apn::UserPasswordRepeated, user.user_id);
}

void check(Verification& v, const LU_LU_PASSWORD_VERB& pair) {
    if (!find_local_alias(v.lookups, pair.lu_alias)) {
        v.error(Finding::PasswordLuMissing, Apn::LuPasswordLuMissing, pair.lu_alias, pair.fq_partner_lu_name);
    }
    // One LU alias may have passwords for several partners; the pair of alias and partner must not
    // repeat.
    const auto same_partner = [&](const Found& found) {
        return same_name(found.as<LU_LU_PASSWORD_VERB>()->fq_partner_lu_name, pair.fq_partner_lu_name);
    };
    if (v.lookups.find(names::lu_password_alias, pair.lu_alias, v.verb, same_partner)) {
        v.error(Finding::PasswordRepeated, Apn::LuPasswordDefinedTwice, pair.lu_alias, pair.fq_partner_lu_name);
    }
}

}  // namespace tellurin::nodedef
