// The X25_LINK_PVC group: one permanent virtual circuit of a link.
#pragma once

#include "groups/x25_values.h"

namespace tellurin::x25_link_pvc {

using R = X25_PVC_RECORD;

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",                   at<&R::name>,                   x25::name},
    {"COMMENT",                at<&R::comment>,                comment()},
    {"LINK_NAME",              at<&R::link_name>,              x25::link_name},
    {"LOGICAL_CHANNEL_NUMBER", at<&R::logical_channel_number>, x25::channel},
    {"SNA_ENTRY_TYPE",         at<&R::sna_entry_type>,         yes_no_word()},
    {"INCOMING_PKT_SIZE",      at<&R::incoming_pkt_size>,      x25::packet_size(0)},
    {"OUTGOING_PKT_SIZE",      at<&R::outgoing_pkt_size>,      x25::packet_size(0)},
    {"INCOMING_WINDOW_SIZE",   at<&R::incoming_window_size>,   x25::window(0)},
    {"OUTGOING_WINDOW_SIZE",   at<&R::outgoing_window_size>,   x25::window(0)},
    {"REMOTE_CCITT_COMP",      at<&R::remote_ccitt_comp>,      x25::edition},
};
// clang-format on

inline constexpr RecordGroup<R> group{fields, R::default_name};

}  // namespace tellurin::x25_link_pvc
