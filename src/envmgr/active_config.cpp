/*
 * Answers questions about the kernel's active configuration and keeps the answers in shared
 * memory, so that the profile need not be read each time. CHECK_ACTIVE_CONFIG reads the header and
 * caches the feature flags, on which is_configured and the session table depend.
 * attach_session_table uses an existing segment if there is one; otherwise it checks the
 * configuration, builds the table from the session records and stores it. find_session then
 * searches such a table. Failures to read the profile are remembered together with the
 * configuration's name.
 */
#include "envmgr/active_config.h"

#include <algorithm>

#include "formats/session_records.h"
#include "messages/ovkbind.h"
#include "profile/client.h"

namespace tellurin::envmgr {
namespace {

// Ties a session kind as the profile stores it to the kind that callers see and to the application
// feature bit it depends on.
struct SessionKindRow {
    SessionKind stored;
    uint8_t listed;
    uint8_t feature;
};

constexpr SessionKindRow session_kinds[] = {
    {SessionKind::Host5250, TLK_SESSION_5250, application_feature::sessions_5250},
    {SessionKind::Host3270ByNau, TLK_SESSION_BY_NAU, application_feature::sessions_3270_by_nau},
    {SessionKind::Host3270ByTerminal, TLK_SESSION_BY_TERMINAL, application_feature::sessions_3270_by_terminal},
};

// The name is saved along with the code because display_error is later given the code alone and
// fills the message from the saved inserts.
Code refuse(const KERNEL_STATUS_SEGMENT& status, Code code, Ovk message) {
    probe::log_message({}, message_id(message), {status.active_name()});
    save_inserts({status.active_name()});
    return set_error(code);
}

// Gives every reading failure the one code TLK_CONFIG_UNREADABLE. The particular message, action
// and code go to the trace only.
Code unreadable(const KERNEL_STATUS_SEGMENT& status, Ovk message, std::string_view action, int64_t code) {
    probe::trace_failure(message_id(message), action, code, status.active_name());
    save_inserts({status.active_name()});
    return set_error(TLK_CONFIG_UNREADABLE);
}

Answer<Profile> open_active_config(const KERNEL_STATUS_SEGMENT& status) {
    // concat adds no separator, so the active directory has to end with one.
    auto profile = Profile::open(concat(status.active_directory(), status.config_file_name.until_nul()));
    if (profile) return std::move(profile).value();

    // A missing directory arrives as a system failure and not as FileMissing, yet for the caller
    // the configuration is just as absent.
    const bool no_directory =
        profile.code == ProfileCode::SystemFailure && profile.system_code == to_number(host::Error::PathNotFound);
    if (profile.code == ProfileCode::FileMissing || no_directory) {
        return refuse(status, TLK_CONFIG_MISSING, Ovk::ActiveConfigMissing);
    }
    if (profile.code == ProfileCode::WrongLevel) {
        return refuse(status, TLK_CONFIG_OF_OTHER_LEVEL, Ovk::ActiveConfigOfOtherLevel);
    }
    return unreadable(status, Ovk::ProfileCallFailed, "open the configuration", to_number(profile.code));
}

SESSION_TABLE_ENTRY row_for(const EMULATOR_SESSION_RECORD& record, uint8_t kind) {
    SESSION_TABLE_ENTRY row{
        .long_name = record.long_session_name,
        .letter = record.letter,
        .kind = kind,
        .comment = record.comment,
        .autostart = record.session_autostart,
        .show_window = record.show_window,
    };
    set_flag(row.flags, SESSION_TABLE_ENTRY::Printer, record.session_type == SessionType::Printer);
    // For the other kinds these fields keep their defaults.
    if (kind == TLK_SESSION_5250) {
        row.workstation_id = record.workstation_id;
        row.partner_lu = record.partner_lu;
        row.mode_name = record.mode_name;
        row.auto_logon = record.auto_logon;
    }
    return row;
}

// A known kind whose feature is off is left out, and an unknown kind is listed as 0. The letter
// picks the slot, C going to index 2, so a later record with the same letter replaces an earlier
// one. The is_upper test keeps other characters from becoming an index.
void add_session(SessionTable& table, const EMULATOR_SESSION_RECORD& record, const CONFIG_FEATURE_FLAGS& features) {
    uint8_t kind = 0;
    for (const SessionKindRow& known : session_kinds) {
        if (known.stored != record.kind) continue;
        if (!(features.application & known.feature)) return;
        kind = known.listed;
    }
    if (is_upper(record.letter)) table[record.letter - 'A'] = row_for(record, kind);
}

Answer<SessionTable> BUILD_SESSION_TABLE(const KERNEL_STATUS_SEGMENT& status, const CONFIG_FEATURE_FLAGS& features) {
    using Record = EMULATOR_SESSION_RECORD;
    const Profile profile = TRY(open_active_config(status));
    const auto listed = profile.list_records(Record::type);
    if (!listed) return unreadable(status, Ovk::RecordCallFailed, "list the sessions", listed.word());

    SessionTable table{};
    for (const ListRow& row : *listed) {
        const auto record = profile.read_record<Record>(Record::type, row.key);
        // One unreadable record gives up the whole table, so a partial table never reaches the
        // shared segment.
        if (!record) return unreadable(status, Ovk::RecordCallFailed, "read a session", record.word());
        add_session(table, *record, features);
    }
    return table;
}

}  // namespace

Answer<> CHECK_ACTIVE_CONFIG(const KERNEL_STATUS_SEGMENT& status, ENVMGR_SHARED_DATA& data) {
    // Only success is cached. After a failure features_known stays unset, and the next call reads
    // the configuration again.
    if (data.features_known) return {};
    const auto header = TRY(open_active_config(status)).read_header();
    if (!header) return unreadable(status, Ovk::ProfileCallFailed, "read the header", to_number(header.code));
    if (header->status() != 0) return refuse(status, TLK_CONFIG_UNVERIFIED, Ovk::ActiveConfigUnverified);

    data.features = {header->network_features, header->application_features, header->workstation_features};
    // Set after the features, because it vouches for them.
    data.features_known = true;
    return {};
}

bool is_configured(const Service& service, const ENVMGR_SHARED_DATA& data) {
    using namespace application_feature;
    const CONFIG_FEATURE_FLAGS features = data.features_known ? data.features : CONFIG_FEATURE_FLAGS{};
    switch (service.type) {
    case TLK_APPC: return features.application & appc;
    case TLK_SRPI: return features.application & (srpi_by_nau | srpi_by_terminal);
    case TLK_X25: return features.network & network_feature::x25;
    // Each type not named above is judged by the ACDI bits, either of which is enough.
    default: return (features.application & acdi) || (features.workstation & workstation_feature::acdi);
    }
}

Answer<host::SharedSegment> attach_session_table(const KERNEL_STATUS_SEGMENT& status, ENVMGR_SHARED_DATA& data) {
    auto held = host::SharedSegment::open(session_table_name, sizeof(SessionTable));
    // Only a missing segment leads to building one. A segment that is already held is used without
    // looking at the configuration again.
    if (!held.failed_with(host::Error::ObjectNotFound)) return traced(std::move(held), "attach", session_table_name);

    TRY(CHECK_ACTIVE_CONFIG(status, data));
    // The table is complete before the segment is created, so a failure here leaves no segment
    // behind. Another process may create it in the meantime, which is why open_or_create follows.
    const SessionTable table = TRY(BUILD_SESSION_TABLE(status, data.features));
    const auto fill = [&table](ByteSpan bytes) { store(bytes, 0, table); };
    return traced(host::SharedSegment::open_or_create(session_table_name, sizeof table, fill), "create",
                  session_table_name);
}

// Any emulator other than the 5250 one is taken to be the 3270 one, which has two kinds of
// session.
bool belongs_to(const SESSION_TABLE_ENTRY& session, SERVICE_TYPE emulator) {
    if (emulator == TLK_EMULATOR_5250) return session.kind == TLK_SESSION_5250;
    return session.kind == TLK_SESSION_BY_NAU || session.kind == TLK_SESSION_BY_TERMINAL;
}

// The result points into the caller's table and is good only as long as that is. A short name is
// padded with blanks, and these count: AB looks for a long name that begins with AB and two
// blanks, so it does not find ABCD.
Answer<SESSION_TABLE_ENTRY*> find_session(SessionTable& table, SERVICE_TYPE emulator, std::string_view name) {
    constexpr size_t compared = 4;
    const std::string start = padded_to(name, compared);
    const auto has_name = [&start](const SESSION_TABLE_ENTRY& row) {
        return starts_with_ignoring_case(row.long_name.view(), start);
    };
    // B is padded to B and three blanks, so it is taken as a session letter and picks index 1. A
    // letter followed by anything but a blank is looked up as a long name.
    const bool is_session_letter = is_letter(start[0]) && start[1] == ' ';
    const auto row = is_session_letter ? table.begin() + (to_upper(start[0]) - 'A')
                                       : std::find_if(table.begin(), table.end(), has_name);
    if (row == table.end()) return TLK_SESSION_MISSING;
    if (!belongs_to(*row, emulator)) return TLK_SESSION_OF_OTHER_KIND;
    return &*row;
}

}  // namespace tellurin::envmgr
