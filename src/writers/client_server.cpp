#include "groups/client_server.h"

#include "writers/record_writer.h"

namespace tellurin {
namespace {

class ConnectionWriter : public RecordWriter<CLIENT_SERVER_RECORD> {
public:
    using RecordWriter::RecordWriter;

private:
    bool is_client() const { return change().names.level == WorkstationLevel::Client; }

    void delete_definition() override {
        if (!copy_source().empty()) return fail(Msg::CopyNotAllowed);
        RecordWriter::delete_definition();
    }

    void check() override {
        using R = CLIENT_SERVER_RECORD;
        if (!is_client() && !(draft.flags & (R::LanRequesterValidation | R::ServerValidation))) {
            fail(Msg::ValidationNeeded);
        }
        if (draft.access_to_lan != R::ByName) return;
        if (draft.machine_name.trimmed().empty()) fail(Msg::ValueMissing, "MACHINE_NAME");
        if (is_client() && draft.user_name.trimmed().empty()) fail(Msg::ValueMissing, "USER_NAME");
    }
};

}  // namespace

void APPLY_CLIENT_SERVER_CONNECTION(ProfileChange& change, const RESPONSE_SECTION& section) {
    const bool is_client = change.names.level == WorkstationLevel::Client;
    ConnectionWriter(change, section, is_client ? client_server::client_group : client_server::server_group).apply();
}

}  // namespace tellurin
