/*
 * Converts a response file of the previous keyword level into a second file that the run can parse
 * instead. A prescan first decides whether there is anything to convert. The rewriting then
 * collects output and old records in one MIGRATION_STATE, and the finishing steps work from what
 * it collected. The output text reaches the disk in one write at the end, which a stop on the way
 * skips.
 */
#include "migrate/migration.h"

#include "base/drive_path.h"
#include "config/parameters.h"
#include "host/files.h"
#include "migrate/gateway.h"
#include "migrate/installed_configuration.h"
#include "migrate/rewrite.h"
#include "migrate/sessions.h"
#include "migrate/start_values.h"

namespace tellurin {
namespace {

using namespace migration;

/// Appends the groups that depend on the whole file, and on the configuration that it changes.
void finish(MIGRATION_STATE& state) {
    const auto goes_on = [&state] { return !state.findings.stopped(); };
    const bool has_sessions = state.sna_connect || state.sna_session_values_given;
    // A control point may name a focal point link, which the gateway then has to use.
    const bool has_gateway = state.gateway.is_given() || state.old_local_cp_seen;

    // The definitions are loaded ahead of the session and gateway steps below. Each line asks
    // goes_on() again, so a stop in one step holds back all later ones.
    if (goes_on() && (has_sessions || has_gateway)) LOAD_EXISTING_NODE_DEFINITIONS(state);
    if (goes_on() && has_sessions && FINISH_SNACONNECT_LINK(state)) FINISH_SNASESSIONS(state);
    if (goes_on() && state.starts) FINISH_START_VALUES(state);
    if (goes_on() && has_gateway) FINISH_GATEWAY_HOST(state);
    if (goes_on() && has_gateway) FINISH_GATEWAY_WORKSTATIONS(state);
}

/// The file may hold passwords.
host::Result<> write_privately(std::string_view file, std::string_view text) {
    return host::write_file(file, text, host::Privacy::OwnerOnly);
}

bool begin(const RunContext& run, std::string_view file, Findings& findings) {
    const std::string_view shown =
        starts_with_ignoring_case(file, work_directory(run.block)) ? file_name_of(file) : file;
    REPORT_MESSAGE(Msg::MigratingResponseFile, {"", FORMAT_DATE_TIME().time});
    REPORT_MESSAGE(Msg::MigratedFileIs, {shown});
    // Writing an empty file first finds an unusable path before the work of rewriting begins.
    const auto created = write_privately(file, "");
    return created || findings.stop(Msg::MigratedFileNotCreated, {shown, created.error()});
}

}  // namespace

MigrationOutcome MIGRATE_RESPONSE_FILE(RunContext& run, std::string_view response_file,
                                       std::string_view migrated_file) {
    const std::string refused_drives = unattended_removable_drives(run.block);
    auto scan = PRESCAN_RESPONSE_FILE(response_file, refused_drives);
    if (!scan) return {StepResult::Stop};
    if (!scan->needs_migration) return {};

    MIGRATION_STATE state(run, std::move(*scan));
    if (!begin(run, migrated_file, state.findings)) return {StepResult::Stop};
    REWRITE_RESPONSE_FILE(state, response_file, refused_drives);
    finish(state);
    if (state.findings.stopped()) return {StepResult::Stop};

    const auto written = write_privately(migrated_file, state.out.text());
    // The failure is recorded before worst() is read for the result, and the false flag keeps the
    // run from parsing an incomplete file.
    if (!written) state.findings.stop(Msg::SystemError, {written.error()});
    return {state.findings.worst(), static_cast<bool>(written)};
}

}  // namespace tellurin
