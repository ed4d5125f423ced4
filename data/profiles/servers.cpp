// What a new SRPI server, and a new connection between client and server, start from.
#include "default_values.h"
#include "groups/client_server.h"
#include "groups/srpi.h"
#include "shipped_profiles.h"

namespace tellurin {
namespace {

/// The form is that of the default 3270 session; a verify changes it when the server's session is of the other kind.
SRPI_SERVER_RECORD srpi() {
    using R = SRPI_SERVER_RECORD;
    return with_defaults(srpi_server::fields, R{.name = R::default_name, .form = SrpiServerForm::ByNau}, {});
}

CLIENT_SERVER_RECORD connection(ProfileName name, std::string_view sessions, std::string_view validation) {
    return with_defaults(client_server::fields, CLIENT_SERVER_RECORD{.name = name},
                         {
                             {"ADAPTER_NUMBER", "0"},
                             {"NETBIOS_SESSIONS", sessions},
                             {"ACCESS_TO_LAN", "1"},
                             {"LAN_REQUESTER_VALIDATION", "N"},
                             {"SERVER_VALIDATION", validation},
                         });
}

}  // namespace

void add_servers(ShippedProfiles& profiles) {
    profiles.defaults.put_record(srpi())
        .put_record(connection(CLIENT_SERVER_RECORD::client_name, "4", "N"))
        .put_record(connection(CLIENT_SERVER_RECORD::server_name, "32", "Y"));
}

}  // namespace tellurin
