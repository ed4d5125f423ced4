#include "migrate/migration.h"

#include "driver/parameters.h"
#include "driver/reporter.h"
#include "migrate/prescan.h"

namespace tellurin {

MigrationOutcome MIGRATE_RESPONSE_FILE(RunContext& run, std::string_view response_file, std::string_view) {
    const auto scan = PRESCAN_RESPONSE_FILE(response_file, unattended_removable_drives(run.block));
    if (!scan) return {StepResult::Stop};
    if (!scan->first_old_keyword) return {};
    REPORT_MESSAGE(Msg::OldKeywordLevel, {response_file, *scan->first_old_keyword});
    return {StepResult::Stop};
}

}  // namespace tellurin
