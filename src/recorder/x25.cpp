/*
 * Records the X.25 groups. Links and local directory addresses each span two records, so their
 * recorders walk the first with for_each_record and read the second within the callback, by a name
 * taken from the first. The X25_LINK_PVC and remote directory recorders need no more than
 * record_group. Routes are read one at a time from a list of names, which comes from the route
 * block or from the name in the request.
 */
#include "config/x25_route_block.h"
#include "groups/x25_directory.h"
#include "groups/x25_link.h"
#include "groups/x25_link_pvc.h"
#include "groups/x25_route.h"
#include "recorder/record_recorder.h"

namespace tellurin {
namespace {

using x25_ldir::Address;
using x25_link::Link;
using Route = X25_ROUTE_RECORD;

// A definition that spans two records is found by the first of them.
constexpr Field<Link> link_key[] = {{"NAME", at<&Link::name>, x25::name}};
// This table serves only to turn the requested name into a key. The lines that are written come
// from x25_ldir::fields.
constexpr Field<Address> address_key[] = {{"NAME", at<&Address::key>, x25_ldir::numbered_name}};

/// The routes that a request asks for, in the order in which they are tried.
CfgResult<std::vector<ProfileName>> requested_routes(const CfgFile& config, const RESPONSE_SECTION& request) {
    if (asks_for_all(request)) {
        const X25_ROUTE_BLOCK block = TRY(READ_X25_ROUTE_BLOCK(config));
        // Only the first entry_count places of the block are taken.
        return std::vector(block.entries, block.entries + block.entry_count);
    }
    std::vector<ProfileName> names;
    // A name that yields no key leaves the list empty, which the recorder writes as an absence and
    // not as an error.
    if (const auto key = key_of_name<Route>(x25_route::fields, *request.name())) {
        names.push_back(ProfileName::padded(*key));
    }
    return names;
}

}  // namespace

RecordResult RECORD_X25_LINK(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return for_each_record<Link>(recording, request, {link_key, Link::default_name}, [&](const Link& link) {
        // The adapter is stored under the name of its link. If it cannot be read, `Failed` ends
        // the loop in for_each_record, and later links are not tried.
        const auto adapter = recording.config.read<x25_link::Adapter>(link.name);
        if (!adapter) return REPORT_GROUP_READ_RESULT(adapter.error(), Msg::ListedRecordMissing, request);
        record_definition(recording.output, request, x25_link::fields, x25_link::Definition{link, *adapter});
        return RecordResult::Done;
    });
}

RecordResult RECORD_X25_LINK_PVC(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return record_group(recording, request, x25_link_pvc::group);
}

RecordResult RECORD_X25_LDIR(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return for_each_record<Address>(
        recording, request, {address_key, Address::default_name}, [&](const Address& address) {
            // The key of an address holds the name of its directory, which leads to the second
            // record. An address whose directory is missing fails with a message of its own,
            // because the definition needs values from both.
            const auto directory = recording.config.read<x25_ldir::Directory>(address.key.directory_name);
            if (!directory) return REPORT_GROUP_READ_RESULT(directory.error(), Msg::LocalDirectoryMissing, request);
            record_definition(recording.output, request, x25_ldir::fields, x25_ldir::Definition{address, *directory});
            return RecordResult::Done;
        });
}

RecordResult RECORD_X25_RDIR(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return record_group(recording, request, x25_rdir::group(request.group));
}

RecordResult RECORD_X25_ROUTE(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    const auto names = requested_routes(recording.config, request);
    if (!names) return REPORT_GROUP_READ_RESULT(names.error(), Msg::RouteMissing, request);
    if (names->empty()) record_absence(recording.output, request);
    // Definitions are written in the order of the names, so a recording of all routes keeps the
    // order of the block.
    for (const ProfileName& name : *names) {
        const auto route = recording.config.read<Route>(name);
        if (!route) return REPORT_GROUP_READ_RESULT(route.error(), Msg::RouteMissing, request);
        record_definition(recording.output, request, x25_route::fields, *route);
    }
    return RecordResult::Done;
}

}  // namespace tellurin
