// What new X.25 definitions start from, and the routes that come with the first of them.
#include "default_values.h"
#include "groups/x25_directory.h"
#include "groups/x25_link.h"
#include "groups/x25_link_pvc.h"
#include "groups/x25_route.h"
#include "shipped_profiles.h"

namespace tellurin {
namespace {

using Directory = X25_DIRECTORY_RECORD;
using Route = X25_ROUTE_RECORD;

/// A leased line that lacks only its address. The ranges of switched circuits start so far apart that each count can be
/// raised to its limit, and leave the first 256 channels to permanent circuits.
x25_link::Definition link_and_adapter() {
    using namespace x25_link;
    // Names and blank fields are given here as typed values, and everything else about the link
    // and its adapter comes from the keyword list below. Both records sit in one definition
    // because a single field table covers them.
    const Definition fixed{
        {.name = Link::default_name,
         .adapter_name = Adapter::default_name,
         .isdn_outgoing_dir = ConnectionName::blank(),
         .isdn_incoming_dir = ConnectionName::blank()},
        {.name = Adapter::default_name, .comment = ProfileComment::blank()},
    };
    // The switched ranges start 256 channels apart. With four two-way circuits, channels 512 to
    // 515 are in use, and that count could grow to 256 before it met the outgoing range at 768.
    // The other two counts are 0, so their starting numbers only reserve a place. A change to one
    // start must keep the order incoming, two-way, outgoing. Each default packet size and window
    // must also stay within its maximum, as 128 does within 1024 and 2 within 7.
    return with_defaults(fields, fixed,
                         {
                             {"ADAPTER_SLOT_NUMBER", "1"},
                             {"ADAPTER_TYPE", "1"},
                             {"NETWORK_TYPE", "1"},
                             {"OPERATION_MODE", "1"},
                             {"CCITT_COMP", "2"},
                             {"INIT_LINK_MODE", "1"},
                             {"DISCONNECT_DELAY_TIMEOUT", "0"},
                             {"LINK_SET_UP_MODE", "1"},
                             {"AUTO_CALL_UNIT", "N"},
                             {"CONNECT_TIMEOUT", "60"},
                             {"LOW_INONLY_SVC_NUMBER", "256"},
                             {"NUMBER_INONLY_SVC", "0"},
                             {"LOW_2WAY_SVC_NUMBER", "512"},
                             {"NUMBER_2WAY_SVC", "4"},
                             {"LOW_OUTONLY_SVC_NUMBER", "768"},
                             {"NUMBER_OUTONLY_SVC", "0"},
                             {"FRAME_SEQ_MOD", "1"},
                             {"WINDOW_SIZE", "7"},
                             {"FRAME_RETRY_TIMEOUT", "3000"},
                             {"FRAME_RETRY_COUNT", "10"},
                             {"INOP_TIMEOUT", "30"},
                             {"RESTART_REQ_TIMEOUT", "180"},
                             {"CALL_REQ_TIMEOUT", "200"},
                             {"RESET_REQ_TIMEOUT", "180"},
                             {"CLEAR_REQ_TIMEOUT", "180"},
                             {"ACK_TIMEOUT", "0"},
                             {"DATA_PKT_TIMEOUT", "0"},
                             {"INT_PKT_TIMEOUT", "180"},
                             {"RESET_REQ_RETRY", "1"},
                             {"CLEAR_REQ_RETRY", "1"},
                             {"SVC_DEFAULT_INCOMING_PKT", "128"},
                             {"SVC_MAX_INCOMING_PKT", "1024"},
                             {"SVC_DEFAULT_OUTGOING_PKT", "128"},
                             {"SVC_MAX_OUTGOING_PKT", "1024"},
                             {"SVC_DEFAULT_INCOMING_WINDOW", "2"},
                             {"SVC_MAX_INCOMING_WINDOW", "7"},
                             {"SVC_DEFAULT_OUTGOING_WINDOW", "2"},
                             {"SVC_MAX_OUTGOING_WINDOW", "7"},
                             {"PKT_SEQ_MOD", "1"},
                             {"PVC_DEFAULT_INCOMING_PKT", "128"},
                             {"PVC_DEFAULT_OUTGOING_PKT", "128"},
                             {"PVC_DEFAULT_INCOMING_WINDOW", "2"},
                             {"PVC_DEFAULT_OUTGOING_WINDOW", "2"},
                             {"ISDN_SERVICE_CLASS", "2"},
                             {"ISDN_CHANNEL", "1"},
                             {"ISDN_NOTIFICATION_CLASS", "1"},
                             {"ISDN_X32_SIGNAL", "N"},
                             {"ISDN_PERM_CONNECTION", "N"},
                         });
}

/// Its packet sizes and windows are left to its link.
X25_PVC_RECORD permanent_circuit() {
    // Channel 1 lies below 256, where the link's first switched range starts, so this circuit
    // cannot collide with a switched one as long as both keep these values.
    return with_defaults(x25_link_pvc::fields, X25_PVC_RECORD{.name = X25_PVC_RECORD::default_name},
                         {{"LOGICAL_CHANNEL_NUMBER", "1"}, {"SNA_ENTRY_TYPE", "Y"}, {"REMOTE_CCITT_COMP", "2"}});
}

// The four parameters are all that tells one directory entry from another. The retry, timeout and
// charging values in the list are shared, so a change there reaches the local entry as well as the
// remote ones, permanent and switched alike.
Directory directory(ProfileName name, X25DirectoryKind kind, X25Circuit circuit, YesNo sna) {
    return with_defaults(x25_rdir::fields,
                         Directory{.name = name, .kind = kind, .circuit = circuit, .sna_entry_type = sna},
                         {
                             {"CMD_RETRY_COUNT", "5"},
                             {"RESP_TIMEOUT", "30"},
                             {"LINK_STATION_ROLE", "3"},
                             {"REMOTE_CCITT_COMP", "2"},
                             {"REQ_REVERSE_CHARGES", "N"},
                             {"ACCEPT_REVERSE_CHARGES", "N"},
                             {"RETRY_CALL_COLLISION", "Y"},
                         });
}

// This record is found by a key of fixed width instead of a profile name, so the default name is
// first turned into bytes and padded to that width. The field table works on a whole definition,
// of which only the address record is handed back. The keyword list is empty: the key is the only
// value chosen here.
X25_LOCAL_ADDRESS_RECORD local_address() {
    using namespace x25_ldir;
    const auto key = load_padded<X25LocalAddressKey>(bytes_of(Address::default_name));
    return with_defaults(fields, Definition{.address = {.key = key}}, {}).address;
}

// The starting point for a route that a user defines. It differs from the SNA routes below in its
// entry type, 2 instead of 1, and it sets no link name or call user data of its own.
Route route() {
    return with_defaults(x25_route::fields, Route{.name = Route::default_name}, {{"REMOTE_SNA_ENTRY_TYPE", "2"}});
}

/// A verify wants SNA routes for both kinds of call user data on every link that carries SNA over switched circuits.
Route sna_route(const ProfileName& name) {
    // The last two characters of the name decide both the comment and the call user data. A name
    // that ends in "80" gets the 1980 comment and C3; every other name gets the 1984 comment and
    // CB. A name added to DEFAULT_X25_ROUTES therefore counts as the 1984 edition unless it has
    // that ending.
    const bool is_earlier_edition = name.view().ends_with("80");
    return with_defaults(x25_route::fields, Route{.name = name},
                         {
                             {"COMMENT", is_earlier_edition ? "SNA calls, 1980 edition" : "SNA calls, 1984 edition"},
                             {"REMOTE_SNA_ENTRY_TYPE", "1"},
                             {"LINK_NAME", "*"},
                             {"CALL_USER_DATA", is_earlier_edition ? "C3" : "CB"},
                         });
}

}  // namespace

// Everything here goes into the defaults profile and nothing into the new configuration, so these
// entries serve as a source of values and do not appear in a fresh copy.
void add_x25(ShippedProfiles& profiles) {
    using enum X25DirectoryKind;
    using enum X25Circuit;
    // One call yields two records, which are stored as separate entries. Taking them from the same
    // definition keeps the adapter name in the link equal to the name of the adapter record.
    const auto [link_record, adapter_record] = link_and_adapter();
    profiles.defaults.put_record(link_record)
        .put_record(adapter_record)
        .put_record(permanent_circuit())
        .put_record(local_address())
        .put_record(directory(Directory::default_local_name, Local, Switched, YesNo::No))
        .put_record(directory(Directory::default_sna_pvc_name, Remote, Permanent, YesNo::Yes))
        .put_record(directory(Directory::default_nsna_pvc_name, Remote, Permanent, YesNo::No))
        .put_record(directory(Directory::default_sna_svc_name, Remote, Switched, YesNo::Yes))
        .put_record(directory(Directory::default_nsna_svc_name, Remote, Switched, YesNo::No))
        .put_record(route());
    // These routes come in addition to the plain default route above, one for each name in the
    // list.
    for (const ProfileName& name : DEFAULT_X25_ROUTES) profiles.defaults.put_record(sna_route(name));
}

}  // namespace tellurin
