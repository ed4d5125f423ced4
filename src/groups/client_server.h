// The CLIENT_SERVER_CONNECTION group: how a client reaches its server, or how a server admits its clients.
#pragma once

#include "formats/server_records.h"
#include "groups/record_group.h"

namespace tellurin::client_server {

using R = CLIENT_SERVER_RECORD;

// clang-format off
inline constexpr Field<R> fields[] = {
    {"ADAPTER_NUMBER",           at<&R::adapter_number>,   number(0, 99)},
    {"NETBIOS_SESSIONS",         at<&R::netbios_sessions>, number(1, 255)},
    {"ACCESS_TO_LAN",            at<&R::access_to_lan>,    choice(R::Direct, R::ByName)},
    {"MACHINE_NAME",             at<&R::machine_name>,     text(upper(CharClass::SnaName), 1, 15).terminated()},
    {"USER_NAME",                at<&R::user_name>,        text(upper(CharClass::SnaName), 1, 20).terminated()},
    {"LAN_REQUESTER_VALIDATION", at<&R::flags>,            yes_no().in_bit(R::LanRequesterValidation)},
    {"SERVER_VALIDATION",        at<&R::flags>,            yes_no().in_bit(R::ServerValidation)},
};
// clang-format on

inline constexpr RecordGroup<R> client_group{fields, R::client_name};
inline constexpr RecordGroup<R> server_group{fields, R::server_name};

}  // namespace tellurin::client_server
