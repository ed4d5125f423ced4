// Classes of service, modes and session limits.
#include <algorithm>

#include "nodedef/checks/checks.h"

namespace tellurin::nodedef {
namespace {

// Checks classes of service, modes and the session limits set by CNOS verbs. Weights must not fall
// from row to row: 1, 2, 2, 5 passes and 5, 3 does not. CnosCheck finds the mode, the local LU and
// the partner of one verb, looks for an earlier verb for the same three, and compares the limits
// with what mode and partner allow.
template <class Row>
bool has_rising_weights(const std::vector<Row>& rows) {
    return std::is_sorted(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.weight < b.weight; });
}

class CnosCheck {
public:
    explicit CnosCheck(Verification& v) : v_(v), cnos_(v.in_place<CNOS_VERB>()) {}

    void run() {
        if (is_given(cnos_.mode_name)) check_mode();
        if (is_given(cnos_.local_lu_alias) && !find_local_alias(v_.lookups, cnos_.local_lu_alias)) {
            error(Finding::LocalLuMissing, Apn::CnosLuMissing);
        }
        const Found partner = by_alias() ? v_.lookups.find(names::partner_alias, cnos_.partner_lu_alias)
                                         : v_.lookups.find(names::partner_lu, cnos_.fq_partner_lu_name);
        // An alias that belongs to neither a partner nor a local LU ends in an error, and the
        // search for a repeated verb is left out. A partner given by its full name may be
        // undefined without a message.
        if (by_alias() && !partner && !find_local_alias(v_.lookups, cnos_.partner_lu_alias)) {
            error(Finding::PartnerMissing, Apn::CnosPartnerMissing);
        } else {
            check_unique();
        }
        // The partner is null if it was not found or if the alias is a local one, and the single
        // session rules then do not apply.
        if (partner && partner.as<PARTNER_LU_VERB>()->parallel_session_support != 1) check_single_session();
    }

private:
    bool by_alias() const { return is_given(cnos_.partner_lu_alias); }

    /// Each message has a form for each way of naming the two LUs.
    Apn form(Apn message) const {
        // The forms are numbered 0 to 3: an absent local alias adds 1 and a partner given by full
        // name adds 2. The messages must follow one another in that order.
        return form_of(message, (is_given(cnos_.local_lu_alias) ? 0 : 1) + (by_alias() ? 0 : 2));
    }

    void error(Finding finding, Apn message) {
        InsertList inserts;
        if (is_given(cnos_.local_lu_alias)) inserts.add(cnos_.local_lu_alias);
        inserts.add(by_alias() ? field_text(cnos_.partner_lu_alias) : field_text(cnos_.fq_partner_lu_name));
        if (is_given(cnos_.mode_name)) inserts.add(cnos_.mode_name);
        v_.error(finding, form(message), inserts);
    }

    void check_mode() {
        const auto* mode = v_.lookups.find(names::mode, cnos_.mode_name).as<MODE_VERB>();
        if (!mode) return error(Finding::ModeMissing, Apn::CnosModeMissing);
        // With set_negotiable the limit is not held against the mode's maximum.
        if (cnos_.flags & CNOS_VERB::set_negotiable) return;
        if (cnos_.plu_mode_session_limit <= mode->max_negotiable_session_limit) return;
        // This line does not return, so a mode with maximum 0 and a requested limit of 4 gives
        // both messages.
        if (mode->max_negotiable_session_limit == 0) error(Finding::SessionLimit, Apn::CnosModeClosed);
        error(Finding::SessionLimit, Apn::CnosOverModeLimit);
    }

    void check_unique() {
        if (!find_earlier_cnos(v_.lookups, cnos_)) return;
        const SessionTriple triple = resolve_cnos(v_.lookups, cnos_);
        InsertList inserts;
        // The inserts are the resolved names, not the fields as written in the verb. An empty one
        // is left out.
        for (const std::string_view field :
             {triple.local_alias.until_nul(), triple.partner.until_nul(), triple.mode.until_nul()}) {
            if (!field.empty()) inserts.add(field);
        }
        v_.error(Finding::CnosRepeated, form(Apn::CnosDefinedTwice), inserts);
    }

    void check_single_session() {
        // A partner without parallel sessions allows a limit of 1. A limit of 0 is also accepted
        // unless the responsible flag is set.
        if (cnos_.plu_mode_session_limit > 1) error(Finding::SessionLimit, Apn::CnosNotParallel);
        if (cnos_.plu_mode_session_limit == 0 && (cnos_.reset_flags & CNOS_VERB::responsible)) {
            error(Finding::SessionLimit, Apn::CnosResetNotParallel);
        }
    }

    Verification& v_;
    const CNOS_VERB& cnos_;
};

}  // namespace

void check(Verification& v, const Cos& cos) {
    const SnaName& name = cos.head.cos_name;
    v.require_unique(names::cos, name, Finding::CosNameInUse, Apn::CosDefinedTwice);
    if (!has_rising_weights(cos.node_rows)) v.error(Finding::NodeRowOrder, Apn::NodeRowsOutOfOrder, name);
    if (!has_rising_weights(cos.tg_rows)) v.error(Finding::TgRowOrder, Apn::TgRowsOutOfOrder, name);
    // An empty list counts as sorted, so it needs a test of its own. Exactly max_cos_rows rows are
    // still allowed.
    if (cos.node_rows.empty()) v.error(Finding::NodeRowCount, Apn::NoNodeRows, name);
    if (cos.node_rows.size() > max_cos_rows) v.error(Finding::NodeRowCount, Apn::TooManyNodeRows, name);
    if (cos.tg_rows.empty()) v.error(Finding::TgRowCount, Apn::NoTgRows, name);
    if (cos.tg_rows.size() > max_cos_rows) v.error(Finding::TgRowCount, Apn::TooManyTgRows, name);
}

void check(Verification& v, const MODE_VERB& mode) {
    v.require_unique(names::mode, mode.mode_name, Finding::ModeNameInUse, Apn::ModeDefinedTwice);
    // A mode without a class of service passes, since a blank name is not looked up.
    if (is_given(mode.cos_name) && !v.lookups.find(names::cos, mode.cos_name)) {
        v.error(Finding::CosMissing, Apn::ModeCosMissing, mode.cos_name, mode.mode_name);
    }
}

void check(Verification& v, const CNOS_VERB&) {
    CnosCheck(v).run();
}

}  // namespace tellurin::nodedef
