// The older levels gave each partner modes of its own. Now a mode has the same values for all partners.
#include "upgrade/node/converter.h"

namespace tellurin::migration {
namespace {

/// The older levels stored no RU size, but a mode that does not use the default size must give one.
constexpr uint16_t largest_ru_size = 2048;

bool has_values(const OLDER_PARTNER_MODE& old) {
    return old.length >= sizeof old;
}

bool agrees(const MODE_VERB& mode, const OLDER_PARTNER_MODE& old) {
    return !has_values(old) || (mode.plu_mode_session_limit == old.session_limit &&
                                mode.receive_pacing_window == old.receive_pacing_window &&
                                mode.default_ru_size == (old.default_ru_size != 0));
}

void take_values(MODE_VERB& mode, const OLDER_PARTNER_MODE& old) {
    if (!has_values(old)) return;
    mode.plu_mode_session_limit = old.session_limit;
    mode.max_negotiable_session_limit = std::max(mode.max_negotiable_session_limit.get(), old.session_limit.get());
    mode.min_conwinners_source = static_cast<uint16_t>(old.session_limit / 2);
    mode.receive_pacing_window = old.receive_pacing_window;
    mode.default_ru_size = old.default_ru_size != 0;
    if (!mode.default_ru_size) mode.max_ru_size_upper_bound = largest_ru_size;
}

MODE_VERB* find_mode(CONTROL_INFO& control, const SnaName& name) {
    return static_cast<MODE_VERB*>(FIND_MODE_NAME(name.chars, nullptr, &control));
}

SnaName add_mode(Converter& converter, const SnaName& name, const OLDER_PARTNER_MODE& old) {
    auto mode = Converter::default_verb<MODE_VERB>();
    mode.mode_name = name;
    take_values(mode, old);
    return converter.add(mode).mode_name;
}

/// One generated mode serves all the entries that have its values.
SnaName generated_mode(Converter& converter, const OLDER_PARTNER_MODE& old) {
    const SnaName name = Converter::MAKE_GENERATED_NAME("MODE", [&](const SnaName& candidate) {
        const MODE_VERB* mode = find_mode(converter.control, candidate);
        return mode && !agrees(*mode, old);
    });
    return find_mode(converter.control, name) ? name : add_mode(converter, name, old);
}

/// The first implicit mode that has values of its own becomes the node's default mode.
void convert_implicit_mode(Converter& converter, const OLDER_PARTNER_MODE& old) {
    auto* defaults = converter.control.verbs<DEFAULTS_VERB>().first();
    if (!defaults || !defaults->default_mode_name.trimmed().empty()) return;
    const MODE_VERB* blank_mode = find_mode(converter.control, SnaName::blank());
    if (!blank_mode || !agrees(*blank_mode, old)) defaults->default_mode_name = generated_mode(converter, old);
}

}  // namespace

void CONVERT_MODE(Converter& converter, const OLDER_PARTNER_MODE& old) {
    if (old.is_implicit()) return convert_implicit_mode(converter, old);
    CONTROL_INFO& control = converter.control;
    const std::string_view name = old.name.trimmed();
    MODE_VERB* mode = find_mode(control, SnaName::padded(name));
    if (!mode) {
        add_mode(converter, SnaName::padded(name), old);
    } else if (name == lu_service_mode_name || name == cp_service_mode_name) {
        if (agrees(*mode, old)) return control.information(Apn::ServiceModeSupplied, {name});
        control.warning(Apn::ServiceModeValuesDropped, {name});
    } else if (agrees(*mode, old)) {
        return;
    } else if (header_of(*mode).change_state == VERB_STATE_DEFAULT) {
        take_values(*mode, old);
        header_of(*mode).change_state = VERB_STATE_CHANGED;
        control.information(Apn::SuppliedModeChanged, {name, old.session_limit, old.receive_pacing_window});
    } else {
        control.warning(Apn::ModeGenerated, {name, generated_mode(converter, old).trimmed()});
    }
}

}  // namespace tellurin::migration
