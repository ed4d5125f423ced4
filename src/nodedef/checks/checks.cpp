#include "nodedef/checks/checks.h"

#include "formats/verbs/dispatch.h"

namespace tellurin::nodedef {
namespace {

// Nothing in these can be wrong.
void check(Verification&, const ATTACH_MANAGER_VERB&) {}
void check(Verification&, const VERB_110_DATA&) {}
void check(Verification&, const SIDE_INFO_SECURITY_VERB&) {}

void VERIFY_VERB(Verification& v, VERB_HEADER& header) {
    const Opcode opcode = opcode_of(header);
    bool understood = false;
    v.verb = &header;
    ConfigurationVerbs::visit(opcode, [&]<class Verb>(std::type_identity<Verb>) {
        const std::optional<Verb> verb = decode_verb<Verb>(fixed_bytes(header));
        understood = verb.has_value();
        if (verb) check(v, *verb);
    });
    if (understood) return;
    v.control.severe_error(Apn::UnknownOpcode, {opcode});
    v.result = Finding::UnknownOpcode;
}

}  // namespace

Verdict verify_configuration(CONTROL_INFO& control) {
    Verification v(control);
    if (CHECK_GLOBAL_VERBS(v)) {
        for (size_t list = 0; list < configuration_list_count; ++list) {
            for (VERB_HEADER& verb : control.verbs<VERB_HEADER>(static_cast<VerbList>(list))) VERIFY_VERB(v, verb);
        }
    }
    return {v.result, v.warning_seen, v.information_seen};
}

}  // namespace tellurin::nodedef
