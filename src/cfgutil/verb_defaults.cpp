/*
 * Writes starting values into the fixed part of a verb, chosen by its opcode.
 * BUILD_DEFAULT_VERB_RECORD labels the header and then calls set_defaults, which tries the known
 * verb types in turn. The type whose opcode matches is loaded into a full-size copy, changed by
 * its fill overload and copied back as far as the fixed part reaches. A node verb also needs a
 * data file name, which comes from a replaceable namer function.
 */
#include "cfgutil/verb_defaults.h"

#include <tellurin/nodedef2.h>

#include <algorithm>
#include <cstddef>

#include "base/text.h"
#include "formats/verbs.h"
#include "host/module.h"

namespace tellurin {
namespace {

constexpr uint16_t no_limit = 32767;
constexpr std::string_view data_file = "LUDIRS.DAT";

/// Without NODEDEF2 the file is sought in the current directory.
DataFileName name_from_nodedef2() {
    // The search runs once, on the first call, and a failure is remembered as well. The module is
    // static so that it stays loaded for as long as the entry's address is in use.
    static decltype(&BUILD_DEFAULT_VERB) const build = [] {
        const auto module = host::Module::load("NODEDEF2");
        const auto entry = module ? module->entry<decltype(BUILD_DEFAULT_VERB)>("BUILD_DEFAULT_VERB") : module.error();
        return entry ? *entry : nullptr;
    }();
    if (!build) return DataFileName::padded(data_file);

    struct Record {
        VERB_HEADER header;
        LOCAL_CP_VERB node;
    } record{};
    // The opcode has to be in the body before the call, because the defaults are chosen by it.
    record.node.control.opcode = Opcode::LocalCp;
    static_assert(offsetof(Record, node) == sizeof(VERB_HEADER), "a body follows its header");
    build(&record.header, sizeof record.node, 0);
    return record.node.data_file_name;
}

using DataFileNamer = DataFileName (*)();
// Constant initialization sets this before any code runs, so a namer given during the start-up of
// a library is not overwritten later.
constinit DataFileNamer data_file_namer = name_from_nodedef2;

void fill(CNOS_VERB& cnos) {
    cnos.plu_mode_session_limit = no_limit;
}

void fill(LOCAL_CP_VERB& node) {
    node.node_type = NodeType::EndNode;
    node.node_id = {0x05, 0xD0, 0x00, 0x00};
    node.data_file_name = data_file_namer();
    node.limits = {255, 20, 0, 0, 128, 2, 20};
}

void fill(TP_VERB& program) {
    program.conversation_type = ConversationType::Type2;
    program.sync_level = SyncLevel::Level2;
    program.tp_operation = TpOperation::Operation2;
    program.incoming_allocate_queue_depth = 255;
    program.incoming_allocate_timeout = program.receive_allocate_timeout = no_allocate_timeout;
}

void fill(LOGICAL_LINK_VERB& link) {
    link.limited_resource = LimitedResource::NotSet;
    link.link_station_role = LinkStationRole::NotSet;
    link.effective_capacity = capacity_not_set;
    link.cost_per_connect_time = link.cost_per_byte = link.security = link.propagation_delay = characteristic_not_set;
    link.user_defined_1 = link.user_defined_2 = link.user_defined_3 = characteristic_not_set;
    link.link_byte = 255;
}

void fill(PARTNER_LU_VERB& partner) {
    partner.max_mc_ll_send_size = no_limit;
    partner.parallel_session_support = true;
}

void fill(MODE_VERB& mode) {
    mode.ru_size_lower_bound = 256;
    mode.receive_pacing_window = 4;
    mode.default_ru_size = true;
    mode.max_negotiable_session_limit = mode.plu_mode_session_limit = no_limit;
    // Half of 32767, rounded down to 16383.
    mode.min_conwinners_source = no_limit / 2;
    mode.cos_name.assign("#CONNECT");
}

void fill(DEFAULTS_VERB& defaults) {
    defaults.implicit_inbound_plu_support = true;
    defaults.max_held_alerts = 10;
    defaults.number_of_sna_channels = default_sna_channels;
    defaults.max_mc_ll_send_size = no_limit;
    defaults.default_tp_operation = TpOperation::Operation2;
}

// This fill also stores a length, that of the whole structure, even when the fixed part it is
// copied back to is shorter.
void fill(LUA_VERB& lu) {
    lu.control.verb_length = sizeof lu;
    lu.flags = LUA_VERB::default_flags;
}

void fill(LINK_ACTIVATION_VERB& verb) {
    verb.activation = LinkActivation::Generated;
}
void fill(SIDE_INFO_VERB& entry) {
    entry.security.type = SideInfoSecurity::default_type;
}
// The name has to be set because a zeroed field holds nul bytes, not blanks.
void fill(VERB_100& verb) {
    verb.qualified_name = QualifiedName::blank();
}
void fill(VERB_103& verb) {
    verb.qualified_name = QualifiedName::blank();
}
void fill(VERB_105& verb) {
    verb.kind = Verb105Kind::Defined;
}
void fill(CLIENT_INDEP_APPC_ACCESS_DATA& access) {
    access.is_default = access.preferred = true;
}

// A fixed part shorter than the verb is padded for the work and only its own bytes are written
// back: of a 40-byte verb, a 10-byte part receives the first 10. Bytes of a longer part beyond the
// verb stay as they are.
template <class Verb>
void fill_if_of_type(ByteSpan fixed_part) {
    if (load_padded<LittleEndian<Opcode>>(fixed_part) != Verb::opcode) return;
    auto verb = load_padded<Verb>(fixed_part);
    fill(verb);
    std::copy_n(bytes_of(verb).begin(), std::min(sizeof verb, fixed_part.size()), fixed_part.begin());
}

// The types are tried one after another without stopping at a match, so a fill must not change the
// opcode, or a later type could match too.
template <class... Verbs>
void fill_one_of(ByteSpan fixed_part) {
    (fill_if_of_type<Verbs>(fixed_part), ...);
}

}  // namespace

void name_data_file_with(DataFileName (*namer)()) {
    data_file_namer = namer;
}

DataFileName data_file_in(std::string_view directory) {
    return DataFileName::padded(concat(directory, data_file));
}

// A new verb type needs both a fill overload and a place in this list. An opcode that is not
// listed leaves the fixed part untouched.
void set_defaults(ByteSpan fixed_part) {
    fill_one_of<CNOS_VERB, LOCAL_CP_VERB, TP_VERB, LOGICAL_LINK_VERB, PARTNER_LU_VERB, MODE_VERB, DEFAULTS_VERB,
                LUA_VERB, LINK_ACTIVATION_VERB, SIDE_INFO_VERB, VERB_100, VERB_103, VERB_105,
                CLIENT_INDEP_APPC_ACCESS_DATA>(fixed_part);
}

void BUILD_DEFAULT_VERB_RECORD(VERB_HEADER& header, uint16_t fixed_length, uint16_t sub_record_length) {
    // Labelling comes first, as the header's lengths tell fixed_bytes how far the fixed part goes.
    // The body must already hold its opcode.
    label_verb(header, opcode_of(header), fixed_length, static_cast<uint16_t>(fixed_length + sub_record_length));
    set_defaults(fixed_bytes(header));
}

}  // namespace tellurin
