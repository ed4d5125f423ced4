// The X25_LINK group: a link and its adapter, in two records of the same name.
#pragma once

#include <algorithm>

#include "groups/x25_values.h"

namespace tellurin::x25_link {

using Link = X25_LINK_RECORD;
using Adapter = X25_LINK_ADAPTER_RECORD;

struct Definition {
    Link link;
    Adapter adapter;

    bool is_isdn() const { return adapter.adapter_type == Adapter::isdn_adapter_type; }
};

template <auto Member>
constexpr auto in_link = at<&Definition::link, Member>;
template <auto Member>
constexpr auto in_adapter = at<&Definition::adapter, Member>;

inline void share_name(Definition& definition) {
    definition.link.adapter_name = definition.adapter.name = definition.link.name;
}

inline void derive_adapter_class(Definition& definition) {
    definition.link.adapter_class = definition.is_isdn() ? X25AdapterClass::Isdn : X25AdapterClass::Line;
}

/// Behind its NUL, the name of a directory entry has the blanks of one that was never set.
template <ConnectionName Link::*Member>
void pad_with_blanks(Definition& definition) {
    ConnectionName& name = definition.link.*Member;
    std::fill(name.chars + name.until_nul().size() + 1, std::end(name.chars), ' ');
}

inline ValueResult<> is_off_or_long_enough(const ConvertedValue& timeout) {
    constexpr int32_t shortest = 4;
    if (timeout.number != 0 && timeout.number < shortest) return Msg::OutOfRange;
    return {};
}
constexpr Codec inop_timeout =
    number(0, 255).checked_by(is_off_or_long_enough).in_words("0, or a number from 4 to 255");
constexpr Codec identification = text(CharClass::Any, 1, 32).trimmed();

// clang-format off
inline constexpr Field<Definition> fields[] = {
    {"NAME",                        in_link<&Link::name>,                        x25::name, {.then = share_name}},
    {"COMMENT",                     in_link<&Link::comment>,                     comment()},
    {"ADAPTER_SLOT_NUMBER",         in_adapter<&Adapter::adapter_slot_number>,   number(1, Adapter::slot_count)},
    {"ADAPTER_TYPE",                in_adapter<&Adapter::adapter_type>,          choice(1, 3),
     {.then = derive_adapter_class}},
    {"NETWORK_TYPE",                in_link<&Link::network_type>,                number(1, 9)},
    {"LOCAL_ADDRESS",               in_link<&Link::local_address>,               x25::address},
    {"OPERATION_MODE",              in_link<&Link::operation_mode>,              choice(1, 2)},
    {"CCITT_COMP",                  in_link<&Link::ccitt_comp>,                  x25::edition},
    {"INIT_LINK_MODE",              in_link<&Link::init_link_mode>,              choice(1, 3)},
    {"DISCONNECT_DELAY_TIMEOUT",    in_link<&Link::disconnect_delay_timeout>,    number(0, 255)},
    {"LINK_SET_UP_MODE",            in_link<&Link::link_set_up_mode>,            choice(1, 2)},
    {"AUTO_CALL_UNIT",              in_link<&Link::auto_call_unit>,              yes_no_word()},
    {"CONNECT_TIMEOUT",             in_link<&Link::connect_timeout>,             number(1, 255)},
    {"LOW_INONLY_SVC_NUMBER",       in_link<&Link::low_inonly_svc_number>,       x25::channel},
    {"NUMBER_INONLY_SVC",           in_link<&Link::number_inonly_svc>,           number(0, 128)},
    {"LOW_2WAY_SVC_NUMBER",         in_link<&Link::low_2way_svc_number>,         x25::channel},
    {"NUMBER_2WAY_SVC",             in_link<&Link::number_2way_svc>,             number(0, 128)},
    {"LOW_OUTONLY_SVC_NUMBER",      in_link<&Link::low_outonly_svc_number>,      x25::channel},
    {"NUMBER_OUTONLY_SVC",          in_link<&Link::number_outonly_svc>,          number(0, 128)},
    {"FRAME_SEQ_MOD",               in_link<&Link::frame_seq_mod>,               choice(1, 2)},
    {"WINDOW_SIZE",                 in_link<&Link::window_size>,                 x25::window(1)},
    {"FRAME_RETRY_TIMEOUT",         in_link<&Link::frame_retry_timeout>,         text(CharClass::Decimal, 1, 6)},
    {"FRAME_RETRY_COUNT",           in_link<&Link::frame_retry_count>,           number(0, 255)},
    {"INOP_TIMEOUT",                in_link<&Link::inop_timeout>,                inop_timeout},
    {"RESTART_REQ_TIMEOUT",         in_link<&Link::restart_req_timeout>,         number(1, 255)},
    {"CALL_REQ_TIMEOUT",            in_link<&Link::call_req_timeout>,            number(1, 255)},
    {"RESET_REQ_TIMEOUT",           in_link<&Link::reset_req_timeout>,           number(1, 255)},
    {"CLEAR_REQ_TIMEOUT",           in_link<&Link::clear_req_timeout>,           number(1, 255)},
    {"ACK_TIMEOUT",                 in_link<&Link::ack_timeout>,                 number(0, 1000)},
    {"DATA_PKT_TIMEOUT",            in_link<&Link::data_pkt_timeout>,            number(0, 1000)},
    {"INT_PKT_TIMEOUT",             in_link<&Link::int_pkt_timeout>,             number(0, 255)},
    {"RESET_REQ_RETRY",             in_link<&Link::reset_req_retry>,             number(1, 255)},
    {"CLEAR_REQ_RETRY",             in_link<&Link::clear_req_retry>,             number(1, 255)},
    {"SVC_DEFAULT_INCOMING_PKT",    in_link<&Link::svc_default_incoming_pkt>,    x25::packet_size(16)},
    {"SVC_MAX_INCOMING_PKT",        in_link<&Link::svc_max_incoming_pkt>,        x25::packet_size(128)},
    {"SVC_DEFAULT_OUTGOING_PKT",    in_link<&Link::svc_default_outgoing_pkt>,    x25::packet_size(16)},
    {"SVC_MAX_OUTGOING_PKT",        in_link<&Link::svc_max_outgoing_pkt>,        x25::packet_size(128)},
    {"SVC_DEFAULT_INCOMING_WINDOW", in_link<&Link::svc_default_incoming_window>, x25::window(1)},
    {"SVC_MAX_INCOMING_WINDOW",     in_link<&Link::svc_max_incoming_window>,     x25::window(2)},
    {"SVC_DEFAULT_OUTGOING_WINDOW", in_link<&Link::svc_default_outgoing_window>, x25::window(1)},
    {"SVC_MAX_OUTGOING_WINDOW",     in_link<&Link::svc_max_outgoing_window>,     x25::window(2)},
    {"PKT_SEQ_MOD",                 in_link<&Link::pkt_seq_mod>,                 choice(1, 2)},
    {"PVC_DEFAULT_INCOMING_PKT",    in_link<&Link::pvc_default_incoming_pkt>,    x25::packet_size(16)},
    {"PVC_DEFAULT_OUTGOING_PKT",    in_link<&Link::pvc_default_outgoing_pkt>,    x25::packet_size(16)},
    {"PVC_DEFAULT_INCOMING_WINDOW", in_link<&Link::pvc_default_incoming_window>, x25::window(1)},
    {"PVC_DEFAULT_OUTGOING_WINDOW", in_link<&Link::pvc_default_outgoing_window>, x25::window(1)},
    {"ISDN_SERVICE_CLASS",          in_link<&Link::isdn_service_class>,          choice(1, 3)},
    {"ISDN_CHANNEL",                in_link<&Link::isdn_channel>,                choice(1, 2)},
    {"ISDN_NOTIFICATION_CLASS",     in_link<&Link::isdn_notification_class>,     choice(1, 3)},
    {"ISDN_OUTGOING_DIR",           in_link<&Link::isdn_outgoing_dir>,           connection_name(),
     {.then = pad_with_blanks<&Link::isdn_outgoing_dir>}},
    {"ISDN_INCOMING_DIR",           in_link<&Link::isdn_incoming_dir>,           connection_name(),
     {.then = pad_with_blanks<&Link::isdn_incoming_dir>}},
    {"ISDN_X32_SIGNAL",             in_link<&Link::isdn_x32_signal>,             yes_no_word()},
    {"ISDN_DTE_ID",                 in_link<&Link::isdn_dte_id>,                 identification},
    {"ISDN_DTE_SIGNATURE",          in_link<&Link::isdn_dte_signature>,          identification},
    {"ISDN_PERM_CONNECTION",        in_link<&Link::isdn_perm_connection>,        yes_no_word()},
    {"ISDN_PERM_CONNECTION_NAME",   in_link<&Link::isdn_perm_connection_name>,   text(CharClass::Ascii, 1, 32)},
};
// clang-format on

}  // namespace tellurin::x25_link
