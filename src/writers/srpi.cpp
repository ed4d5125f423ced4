/*
 * Applies response sections for the SRPI base settings and for single SRPI servers. Each class
 * fills in steps of a common writer, whose `apply` sets them going: one works on the single base
 * record, the other on named records, among which the default server has a fixed name and a flag.
 */
#include "groups/srpi.h"

#include "writers/record_writer.h"

namespace tellurin {
namespace {

class BaseWriter : public GroupWriter<SRPI_BASE_RECORD> {
public:
    BaseWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : GroupWriter(change, section, srpi_base::fields, CopyRule::Ignored) {}

private:
    void load_draft() override {
        if (const auto base = config().read_base<SRPI_BASE_RECORD>(); succeeded(base)) draft = *base;
    }

    void write_draft() override {
        // A section without NOTIFY_MODE leaves the stored base record untouched.
        if (section().has("NOTIFY_MODE")) succeeded(config().write_base(draft));
    }
};

class ServerWriter : public RecordWriter<SRPI_SERVER_RECORD> {
public:
    using RecordWriter::RecordWriter;

private:
    bool is_default_server() const { return !srpi_server::has_own_name(draft); }

    /// Only "*" is the default server: a copy of it needs a server name of its own.
    void prepare() override {
        if (is_default_server()) {
            draft.server_name = SRPI_SERVER_RECORD::any_server;
        } else if (draft.server_name == SRPI_SERVER_RECORD::any_server) {
            draft.server_name.assign("");
        }
        // Set or cleared each time, so a named server copied from the default one does not keep
        // its flag.
        set_flag(draft.flags, SRPI_SERVER_RECORD::DefaultServer, is_default_server());
    }

    bool admits(std::string_view subkeyword) override {
        // The default server's name is fixed by `prepare`, so a given one is reported and left
        // out.
        if (subkeyword != "SERVER_NAME" || !is_default_server()) return true;
        report(Msg::ServerNameIgnored, subkeyword);
        return false;
    }

    void check() override {
        require(draft.server_name, "SERVER_NAME");
        require(draft.long_session_name, "LONG_SESSION_NAME");
    }
};

}  // namespace

void APPLY_SRPI_SVRBASE(ProfileChange& change, const RESPONSE_SECTION& section) {
    BaseWriter(change, section).apply();
}

void APPLY_SRPI_SERVER(ProfileChange& change, const RESPONSE_SECTION& section) {
    ServerWriter(change, section, srpi_server::group, {.most_records = 500}).apply();
}

}  // namespace tellurin
