// The groups that connect the node to others.
#include "base/text.h"
#include "cfgutil/conversions.h"
#include "formats/verbs/link_verbs.h"
#include "groups/node/table.h"

namespace tellurin::node {
namespace {

namespace network {

using V = ConnectionNetwork;

constexpr Field<V> fields[] = {{"NAME", in_head<&V::Head::name>, qualified_name()}};

constexpr Field<ADAPTER_ENTRY> adapter_fields[] = {
    {"ADAPTER_INFO.*.ADAPTER_NUMBER", at<&ADAPTER_ENTRY::adapter_number>, number(0, 255)},
    {"ADAPTER_INFO.*.DLC_NAME", at<&ADAPTER_ENTRY::dlc_name>, name()},
};
constexpr Entries<V> adapters[] = {entries<&V::adapters, adapter_fields>("ADAPTER_INFO")};

// A new definition starts with one adapter entry; resize keeps an existing first entry but drops
// those after it.
constexpr Table<V> table{.fields = fields, .entries = adapters, .start = [](V& verb) { verb.adapters.resize(1); }};

}  // namespace network

namespace link {

using H = LOGICAL_LINK_VERB;
using E = LINK_IDLC_EXTENSION;

/// The IDLC values are always here to be given; the head says whether they are stored.
struct V : VariableVerb<H> {
    // Can be filled while extension_length is still 0. parts() passes it on only when the length
    // is not 0, so the head must be up to date before the parts are visited.
    E idlc{};

    void parts(auto& visitor) {
        if (head.extension_length != 0) visitor.value(idlc);
    }
};

/// The verify refuses IDLC values on any other DLC, and no subkeyword could take them away.
void follow_dlc(V& link) {
    // Runs whenever DLC_NAME is set. Naming the IDLC DLC switches the extension on even if no IDLC
    // value is given; naming another sets the length to 0, which hides the values in `idlc`
    // without erasing them.
    link.head.extension_length = same_name(link.head.dlc_name, dlc::idlc) ? sizeof(E) : 0;
}

// Giving any IDLC value switches the extension on, whatever the DLC is at that moment. A DLC_NAME
// set afterwards decides anew through follow_dlc, so the order of the two matters. While the
// length is 0, none of the IDLC subkeywords is recorded.
constexpr Field<V>::Options idlc_value = {.then = [](V& link) { link.head.extension_length = sizeof(E); },
                                          .recorded_if = [](const V& link) { return link.head.extension_length != 0; }};

/// 0 leaves the size to the adapter.
constexpr Codec frame_size{
    [](std::string_view text, ByteSpan field) { return number(text == "0" ? 0 : 265, 4105).parse(text, field); },
    [](ByteView field) { return number(0, 4105).format(field); }, in_words("0, or a number from 265 to 4105")};

ValueResult<> parse_address(std::string_view text, V& link) {
    constexpr size_t most_digits = 16;
    // Two digits make one byte, so an odd count cannot be packed, and 16 digits fill 8 bytes.
    if (text.size() % 2 != 0 || text.size() > most_digits) return Msg::WrongLength;
    // The digits are checked before the first write, so a refused address leaves the old one and
    // its length in place.
    TRY(SCAN_VALUE_CLASS(text, CharClass::Hex));
    // Clears the whole field first: after an address of 8 bytes, one of 4 would otherwise leave
    // the last 4 of the old one behind.
    link.head.destination_address = {};
    pack_hex(link.head.destination_address, text);
    // Counts bytes, not digits: "400012AB" gives 4. The result is at most 8, so the cast loses
    // nothing.
    link.head.destination_address_length = static_cast<uint8_t>(text.size() / 2);
    return {};
}

ValueText format_address(const V& link) {
    // The stored length decides how much is shown, so zero bytes that belong to the address are
    // kept. If the slice cannot be had or is empty, there is no value to format.
    const auto address = slice(link.head.destination_address, 0, link.head.destination_address_length);
    return address && !address->empty() ? ValueText(hex_bytes(*address)) : std::nullopt;
}

// Runs after entry_name has filled the field and puts 0 in its last byte, whatever padding is
// there.
void terminate_entry_name(V& link) {
    writable_bytes_of(link.head.outgoing_dir_entry_name).back() = 0;
}

// Ties PREFERRED_NN_SERVER to the adjacent node type now in the head, so a change of
// ADJACENT_NODE_TYPE also changes whether that flag applies.
bool leads_to_network_node(const V& link) {
    return link.head.adjacent_node_type == AdjacentNodeType::NetworkNode;
}

// Asks the codec itself whether the stored byte has a word, and LIMITED_RESOURCE is recorded only
// if so. It has to use the same codec as that row of the table.
bool has_known_resource(const V& link) {
    return yes_no_or_default().format(bytes_of(link.head.limited_resource)).has_value();
}

// An empty name is refused, since the shortest has one character. The limit of 15 leaves room for
// the zero that terminate_entry_name writes.
constexpr Codec entry_name = text(CharClass::Any, 1, 15).checked_by(fits_as_text);
// The range begins at default_marker, so the marker itself can be given as a plain number. The two
// costs and the three user-defined values share this codec.
constexpr Codec characteristic = number(default_marker, 255);

// clang-format off
constexpr Field<V> fields[] = {
    {"NAME",                    in_head<&H::link_name>,               name()},
    {"DLC_NAME",                in_head<&H::dlc_name>,                name(), {.then = follow_dlc}},
    {"ACTIVATE_AT_STARTUP",     in_head<&H::activate_at_startup>,     flag()},
    {"CP_CP_SESSION_SUPPORT",   in_head<&H::cp_cp_session_support>,   flag()},
    {"ADAPTER_NUMBER",          in_head<&H::adapter_number>,          number(0, 255)},
    {"ADJACENT_NODE_TYPE",      in_head<&H::adjacent_node_type>,      number(0, 2)},
    {"PREFERRED_NN_SERVER",     in_head<&H::preferred_nn_server>,     flag(), {.applies_if = leads_to_network_node}},
    {"DESTINATION_ADDRESS",     parse_address,                        format_address,
                                in_words("an even number of hexadecimal digits, at most 16")},
    {"OUTGOING_DIR_ENTRY_NAME", in_head<&H::outgoing_dir_entry_name>, entry_name, {.then = terminate_entry_name}},
    {"X25_DIR_ENTRY_NAME",      in_head<&H::x25_dir_entry_name>,      name()},
    {"FQ_ADJACENT_CP_NAME",     in_head<&H::fq_adjacent_cp_name>,     qualified_name()},
    {"EFFECTIVE_CAPACITY",      in_head<&H::effective_capacity>,      number(default_marker, 16'000'000)},
    {"COST_PER_BYTE",           in_head<&H::cost_per_byte>,           characteristic},
    {"COST_PER_CONNECT_TIME",   in_head<&H::cost_per_connect_time>,   characteristic},
    {"PROPAGATION_DELAY",       in_head<&H::propagation_delay>,       delay_or_default()},
    {"SECURITY",                in_head<&H::security>,                security_or_default()},
    {"USER_DEFINED_1",          in_head<&H::user_defined_1>,          characteristic},
    {"USER_DEFINED_2",          in_head<&H::user_defined_2>,          characteristic},
    {"USER_DEFINED_3",          in_head<&H::user_defined_3>,          characteristic},
    {"LIMITED_RESOURCE",        in_head<&H::limited_resource>,        yes_no_or_default(),
                                                                      {.recorded_if = has_known_resource}},
    {"LINK_STATION_ROLE",       in_head<&H::link_station_role>,       station_role_or_default()},
    {"PU_NAME",                 in_head<&H::pu_name>,                 name()},
    {"SOLICIT_SSCP_SESSION",    in_head<&H::solicit_sscp_session>,    flag()},
    {"NODE_ID",                 in_head<&H::node_id>,                 node_id()},
    {"ADJACENT_NODE_ID",        in_head<&H::adjacent_node_id>,        node_id()},
    {"IDLC_T200",               at<&V::idlc, &E::t200>,               number(0, 300), idlc_value},
    {"IDLC_N200",               at<&V::idlc, &E::n200>,               number(0, 127), idlc_value},
    {"IDLC_N201",               at<&V::idlc, &E::n201>,               frame_size,     idlc_value},
    {"IDLC_T203",               at<&V::idlc, &E::t203>,               number(0, 65),  idlc_value},
    {"IDLC_K",                  at<&V::idlc, &E::k>,                  number(0, 127), idlc_value},
    {"IDLC_NW",                 at<&V::idlc, &E::nw>,                 number(0, 127), idlc_value},
};
// clang-format on

constexpr Table<V> table{fields};

}  // namespace link

namespace activation {

using V = LINK_ACTIVATION_VERB;

// Runs once NAME has been stored. Without it a verb that was Generated would keep that state, and
// names_a_link would leave the newly named link out.
void activate(V& verb) {
    verb.activation = LinkActivation::Named;
}

// Receives only the common header, and body_of<V> treats it as the start of a
// LINK_ACTIVATION_VERB, so it must be called for verbs of this kind only.
bool names_a_link(const VERB_HEADER& header) {
    return body_of<V>(header).activation != LinkActivation::Generated;
}

constexpr Field<V> fields[] = {{"NAME", at<&V::link_name>, name(), {.then = activate}}};

// Generated activations are kept out of the recording by is_recorded; any other state is let
// through, not just Named.
constexpr Table<V> table{.fields = fields, .is_recorded = names_a_link};

}  // namespace activation

}  // namespace

constexpr NODE_SECTION_HANDLER connection_network = handler_of<network::table>();
constexpr NODE_SECTION_HANDLER logical_link = handler_of<link::table>();
constexpr NODE_SECTION_HANDLER activate_logical_links = handler_of<activation::table>();

}  // namespace tellurin::node
