#include "groups/client_server.h"

#include "recorder/record_recorder.h"

namespace tellurin {

RecordResult RECORD_CLIENT_SERVER_CONNECTION(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    const auto client = recording.config.read<CLIENT_SERVER_RECORD>(CLIENT_SERVER_RECORD::client_name);
    const bool lacks_client = !client && client.error().is_missing();
    return record_group(recording, request, lacks_client ? client_server::server_group : client_server::client_group);
}

}  // namespace tellurin
