// The WORKSTATION group.
#pragma once

#include "formats/profile_header.h"
#include "formats/workstation_items.h"
#include "groups/field.h"

namespace tellurin::workstation {

/// The group's values lie in four places of the profile.
struct Settings {
    WORKSTATION_ITEM item;
    SERVICE_LOAD_ITEM services;
    FlagByte has_acdi_marker;  ///< whether the port item `ACDI_PORT_ITEM::api_marker_name` exists
    uint8_t features;          ///< the header's `workstation_features`
};

using R = Settings;
using Item = WORKSTATION_ITEM;
using Services = SERVICE_LOAD_ITEM;

constexpr Codec table_name = text(upper(CharClass::Path), 1, 12);

inline void end_trans_table(R& settings) {
    settings.item.trans_table_end = '\0';
}

// clang-format off
inline constexpr Field<R> fields[] = {
    {"COMMENT",       at<&R::item, &Item::comment>,               comment()},
    {"TRANS_TABLE",   at<&R::item, &Item::trans_table>,           table_name, {.then = end_trans_table}},
    {"LOAD_SNA_APPC", at<&R::services, &Services::load_sna_appc>, yes_no()},
    {"LOAD_SRPI",     at<&R::services, &Services::load_srpi>,     yes_no()},
    {"LOAD_X25_API",  at<&R::services, &Services::load_x25_api>,  yes_no()},
    {"LOAD_ACDI",     at<&R::services, &Services::load_acdi>,     yes_no()},
    {"USE_ACDI_API",  at<&R::has_acdi_marker>,                    yes_no()},
    {"USE_VORTEL_ADAPTER_WITHOUT_X25", at<&R::features>, yes_no().in_bit(workstation_feature::vortel_without_x25)},
    {"USE_LAN_PROTOCOLS_USING_ISDN",   at<&R::features>, yes_no().in_bit(workstation_feature::lan_over_isdn)},
};
// clang-format on

}  // namespace tellurin::workstation
