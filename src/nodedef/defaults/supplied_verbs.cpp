/*
 * Creates the verbs that a configuration receives without the user writing them, mostly from
 * constant tables. ADD_DEFAULT_MODES first turns each row of supplied_classes into a class of
 * service and then each row of supplied_modes into a mode that refers to one of those classes by
 * name. add_default_file_verbs puts the SNA defaults and the attach manager in front of them.
 * add_default_connection_networks uses no table but gathers its networks from the adapter records
 * already in the CONTROL_INFO. Each routine stops at the first verb that cannot be added and takes
 * nothing back.
 */
#include "nodedef/defaults/supplied_verbs.h"

#include "cfgutil/conversions.h"
#include "cfgutil/verb_defaults.h"
#include "cfgutil/verb_services.h"
#include "formats/connection_records.h"
#include "formats/verbs.h"
#include "nodedef/qualified_names.h"

namespace tellurin::nodedef {
namespace {

/// What sets one TG row of a class of service apart.
struct TgBounds {
    uint8_t highest_cost;  ///< per connect time and per byte
    uint8_t highest_delay;
    uint8_t lowest_capacity;
};

using TgTable = TgBounds[max_cos_rows];

// Row order matters, because tg_row derives the weight from the position. The last row admits
// every cost and delay up to 255 and every capacity from 0. Leaving out a row would still compile:
// the language fills the gap with zeros, and BUILD_DEFAULT_COS would add that row too.
constexpr TgTable connect_rows = {
    {0, 76, 118}, {0, 113, 68}, {0, 113, 56}, {0, 113, 48}, {0, 145, 56}, {128, 145, 48}, {196, 255, 40}, {255, 255, 0},
};
constexpr TgTable interactive_rows = {
    {0, 76, 118},   {0, 113, 68}, {128, 113, 68}, {0, 113, 56},
    {128, 145, 56}, {0, 145, 48}, {196, 255, 48}, {255, 255, 0},
};
constexpr TgTable batch_rows = {
    {0, 255, 68},   {0, 255, 56},   {128, 255, 56}, {0, 255, 48},
    {128, 255, 48}, {196, 255, 48}, {196, 255, 40}, {255, 255, 0},
};
// Eight rows give weights 30 to 240. A ninth would give 270, which the cast to uint8_t in tg_row
// would cut to 14.
constexpr uint8_t tg_weight_step = 30;

// The first two members are ranges from 0 upwards, so `false` makes the congestion range 0 to 0
// and `true` makes it 0 to 1. The initializer is positional and depends on the member order of
// COS_NODE_ROW.
constexpr COS_NODE_ROW node_row(bool may_be_congested, uint8_t highest_resistance, uint8_t weight) {
    return {{0, may_be_congested}, {0, highest_resistance}, {}, weight, {}};
}

// Shared by all supplied classes. The ranges nest: a resistance of 40 lies outside the first row
// but inside the second and all later ones, whose weights rise.
constexpr COS_NODE_ROW node_rows[] = {
    node_row(false, 31, 5),   node_row(false, 63, 10),  node_row(false, 95, 20),  node_row(false, 127, 40),
    node_row(false, 159, 60), node_row(false, 191, 80), node_row(true, 223, 120), node_row(true, 255, 160),
};

struct SuppliedCos {
    std::string_view name;
    TransmissionPriority priority;
    // Refers to the table instead of copying it, so the table needs static storage.
    const TgTable& tg_rows;
    uint8_t lowest_security = tg_security_codes[0];
};

constexpr SuppliedCos supplied_classes[] = {
    {"#CONNECT", TransmissionPriority::Priority1, connect_rows},
    {"CPSVCMG", TransmissionPriority::Priority3, connect_rows},
    {"SNASVCMG", TransmissionPriority::Priority3, connect_rows},
    {"#INTER", TransmissionPriority::Priority2, interactive_rows},
    {"#INTERSC", TransmissionPriority::Priority2, interactive_rows, tg_security_codes[1]},
    {"#BATCH", TransmissionPriority::Priority0, batch_rows},
    {"#BATCHSC", TransmissionPriority::Priority0, batch_rows, tg_security_codes[1]},
};

struct ModeValues {
    uint16_t largest_ru;
    bool default_ru_size;
    uint8_t pacing_window;
    // Fills both session limits of the mode; half of it becomes the contention winner minimum and
    // the mode word.
    uint16_t sessions;
};

constexpr ModeValues ordinary{2048, true, 3, 8};
constexpr ModeValues interactive{2048, true, 7, 8};
constexpr ModeValues service{512, false, 1, 2};

struct SuppliedMode {
    std::string_view name;
    std::string_view cos_name;
    ModeValues values;
};

// Each class named here must also be in supplied_classes, since nothing checks the reference when
// the mode is built.
constexpr SuppliedMode supplied_modes[] = {
    {"", "#CONNECT", ordinary},        {"#BATCH", "#BATCH", ordinary},        {"#BATCHSC", "#BATCHSC", ordinary},
    {"#INTER", "#INTER", interactive}, {"#INTERSC", "#INTERSC", interactive}, {"CPSVCMG", "CPSVCMG", service},
    {"SNASVCMG", "SNASVCMG", service},
};

// The defaults go in before the caller sees the verb, so whatever the caller assigns afterwards
// wins. Returns null when the verb could not be added.
template <class Verb>
Verb* add_with_defaults(CONTROL_INFO& control) {
    Verb* verb = control.add<Verb>();
    if (verb) set_defaults(fixed_bytes(*verb));
    return verb;
}

// `position` counts from 1. The second row of connect_rows, {0, 113, 68}, gives costs 0 to 0,
// delay 0 to 113, capacity 68 to 255 and weight 60.
COS_TG_ROW tg_row(const TgBounds& bounds, uint8_t lowest_security, size_t position) {
    COS_TG_ROW row{};
    row.cost_per_connect_time = row.cost_per_byte = {0, bounds.highest_cost};
    row.security = {lowest_security, 255};
    row.propagation_delay = {0, bounds.highest_delay};
    row.effective_capacity = {bounds.lowest_capacity, 255};
    row.user_defined_1 = row.user_defined_2 = row.user_defined_3 = {0, 255};
    row.weight = static_cast<uint8_t>(position * tg_weight_step);
    return row;
}

// Adds the class without looking for one of the same name, unlike BUILD_DEFAULT_MODE.
bool BUILD_DEFAULT_COS(const SuppliedCos& supplied, CONTROL_INFO& control) {
    Cos cos;
    cos.head.cos_name.assign(supplied.name);
    cos.head.architected = true;
    cos.head.transmission_priority = supplied.priority;
    cos.node_rows.assign(std::begin(node_rows), std::end(node_rows));
    for (const TgBounds& bounds : supplied.tg_rows) {
        cos.tg_rows.push_back(tg_row(bounds, supplied.lowest_security, cos.tg_rows.size() + 1));
    }
    VERB_HEADER* verb = control.add_value(cos);
    // The state belongs to the header of the stored verb, which can be reached only once add_value
    // has returned it.
    if (verb) verb->change_state = VERB_STATE_DEFAULT;
    return verb != nullptr;
}

// A mode that already has the name keeps all its values and is only marked as changed. Modes from
// an earlier call are found in the same way, so a second call adds none but marks them.
bool BUILD_DEFAULT_MODE(const SuppliedMode& supplied, CONTROL_INFO& control) {
    const SnaName name = SnaName::padded(supplied.name);
    const auto has_the_name = [&](const MODE_VERB& mode) { return same_name(mode.mode_name, name); };
    if (MODE_VERB* users = control.verbs<MODE_VERB>().find(has_the_name)) {
        header_of(*users).change_state = VERB_STATE_CHANGED;
        return true;
    }
    auto* mode = add_with_defaults<MODE_VERB>(control);
    if (!mode) return false;
    header_of(*mode).change_state = VERB_STATE_DEFAULT;
    mode->mode_name = name;
    mode->cos_name.assign(supplied.cos_name);
    mode->max_ru_size_upper_bound = supplied.values.largest_ru;
    mode->default_ru_size = supplied.values.default_ru_size;
    mode->receive_pacing_window = supplied.values.pacing_window;
    mode->max_negotiable_session_limit = mode->plu_mode_session_limit = supplied.values.sessions;
    // 8 sessions give 4, and the 2 of a service mode give 1.
    mode->min_conwinners_source = mode->mode_word = static_cast<uint16_t>(supplied.values.sessions / 2);
    return true;
}

// A name that starts with a blank counts as no name, even if other characters follow.
bool is_in_a_network(const ADAPTER_RECORD& adapter, const CONTROL_INFO& control) {
    return !adapter.connection_network_name.trimmed().empty() && adapter.connection_network_name.chars[0] != ' ' &&
           is_lan_adapter(adapter.dlc_name, control);
}

}  // namespace

bool ADD_DEFAULT_MODES(CONTROL_INFO& control) {
    for (const SuppliedCos& cos : supplied_classes) {
        if (!BUILD_DEFAULT_COS(cos, control)) return false;
    }
    for (const SuppliedMode& mode : supplied_modes) {
        if (!BUILD_DEFAULT_MODE(mode, control)) return false;
    }
    return true;
}

bool add_default_file_verbs(CONTROL_INFO& control) {
    auto* defaults = add_with_defaults<DEFAULTS_VERB>(control);
    if (!defaults) return false;
    defaults->default_mode_name = SnaName::blank();
    defaults->directory_for_inbound_attaches.assign("*");
    // The modes are not attempted if the attach manager cannot be added.
    return control.add<ATTACH_MANAGER_VERB>() && ADD_DEFAULT_MODES(control);
}

bool add_default_connection_networks(CONTROL_INFO& control) {
    const LOCAL_CP_VERB* node = control.verbs<LOCAL_CP_VERB>().first();
    const QualifiedName node_name = node ? node->fq_cp_name : QualifiedName{};
    for (const ADAPTER_RECORD& first : control.verbs<ADAPTER_RECORD>()) {
        ConnectionNetwork network;
        network.head.name = qualified_name(first.connection_network_name.view(), node_name);
        const auto has_the_name = [&](const auto& other) { return same_name(other.name, network.head.name); };
        // The search also finds networks that this loop has added itself. Three adapters naming
        // one network therefore give a single verb, built at the first of them with all three
        // adapters in it.
        if (!is_in_a_network(first, control) || control.verbs<CONNECTION_NETWORK_VERB>().find(has_the_name)) continue;

        for (const ADAPTER_RECORD& adapter : control.verbs<ADAPTER_RECORD>()) {
            if (is_in_a_network(adapter, control) &&
                same_name(adapter.connection_network_name, first.connection_network_name)) {
                network.adapters.push_back({adapter.dlc_name, adapter.adapter_number, {}});
            }
        }
        if (!control.add_value(network)) return false;
    }
    return true;
}

}  // namespace tellurin::nodedef
