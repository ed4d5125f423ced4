// Turns the older verbs and connection records in the lists 30 to 49 into verbs of the current level.
#pragma once

#include <tellurin/nodedef2.h>

#include <string>

#include "cfgutil/conversions.h"
#include "cfgutil/verb_defaults.h"
#include "cfgutil/verb_services.h"
#include "formats/older_verbs.h"
#include "formats/verbs.h"

namespace tellurin::migration {

/// Ends the migration with this result. Its cause has been reported.
struct NotConverted {
    uint16_t result;
};

/// Where an older record finds its partner. Over X.25, an entry name comes before an address.
struct Destination {
    SnaName dlc_name;
    uint8_t adapter_number;
    uint8_t address_length;
    DestinationAddress address;
    SnaName x25_entry_name{};
};

/// An older field is empty when it holds blanks, but a verb's field when it holds NULs.
template <size_t N, size_t M>
void set_text(Text<N>& field, const Text<M>& old) {
    field = old.trimmed().empty() ? Text<N>{} : Text<N>::padded(old.trimmed());
}

class Converter {
public:
    Converter(CONTROL_INFO& lists, std::string description) : control(lists), description_(std::move(description)) {}

    CONTROL_INFO& control;

    template <class Verb>
    static Verb default_verb() {
        Verb verb{};
        store(writable_bytes_of(verb), 0, LittleEndian<Opcode>(Verb::opcode));
        set_defaults(writable_bytes_of(verb));
        return verb;
    }

    /// At the end of its list, described as migrated if verbs of its kind have descriptions.
    template <class Value>
    VERB_HEADER& add_value(const Value& value) {
        return stored(control.add_value(value, has_description(Value::opcode) ? description_ : std::string_view()));
    }
    template <Layout Verb>
    Verb& add(const Verb& verb) {
        return body_of<Verb>(add_value(verb));
    }

    /// The prefix and the lowest number, from `first` on, with which `find` finds nothing.
    template <class Find>
    static SnaName MAKE_GENERATED_NAME(std::string_view prefix, Find find, size_t digits = 1, unsigned first = 0) {
        for (unsigned number = first;; ++number) {
            const auto name = SnaName::padded(concat(prefix, decimal(number, digits)));
            if (!find(name)) return name;
        }
    }

    /// In the node's network, unless it names another.
    QualifiedName qualified(std::string_view name) const;

    /// Whether an LU of this node or of a workstation behind it, a connection network or the node itself has the name.
    bool NAME_IN_USE(const QualifiedName& name) const;
    /// Whether an older record names an LU so, converted yet or not.
    bool NAME_IS_LOCAL(const SnaName& name) const;

    /// The link to that destination; a new one is named after the prefix. Null when the destination leads nowhere.
    LOGICAL_LINK_VERB* link_to(const Destination& destination, std::string_view prefix);
    /// Has the link activate a PU, so that dependent LUs can use it.
    void serve_host(LOGICAL_LINK_VERB& link) const;

    std::vector<OlderPartner> partners_of(const OLDER_LOCAL_LU_VERB& lu) const;

private:
    static bool has_description(Opcode opcode);
    static VERB_HEADER& stored(VERB_HEADER* verb);
    [[noreturn]] void refuse_damage() const;

    std::string description_;
};

/// The node, its LUs, their partners and modes, and its programs and passwords.
void CONVERT_NODE_VERBS(Converter& converter, const SnaName& default_network, bool keep_attach_manager);

/// The gateway, the LUA LUs and the links of the 3270 sessions, whose names are left in the records of list 38.
void CONVERT_CONNECTION_VERBS(Converter& converter);

// Parts of the first.

/// Those of every older local LU.
void CONVERT_PARTNERS(Converter& converter);
Destination destination_of(const OLDER_PARTNER& partner);
void CONVERT_MODE(Converter& converter, const OLDER_PARTNER_MODE& mode);
void convert_session_limits(Converter& converter, const OLDER_CNOS_VERB& old);

}  // namespace tellurin::migration
