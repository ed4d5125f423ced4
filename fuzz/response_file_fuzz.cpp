// A response file, as the run reads it: first the migration from the previous keyword level, then the parser.
#include "fuzz_root.h"
#include "host/environment.h"
#include "migrate/migration.h"
#include "response/reporter.h"
#include "response/response_parser.h"

using namespace tellurin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::clear_drive();
    host::set_variable(log_file_variable, R"(C:\RUN.LOG)");
    const std::string file = fuzzing::put_input(R"(C:\RSP\IN.RSP)", data, size);
    const std::string migrated = R"(C:\RSP\IN.MIG)";

    RUX_PARAMETERS block{.boot_drive = 'C'};
    RunContext run{.block = block, .names = CONFIG_NAMES{R"(C:\TLLIB\)", "DEMO"}};
    const MigrationOutcome outcome = MIGRATE_RESPONSE_FILE(run, file, migrated);

    RecordPool pool;
    (void)PARSE_RESPONSE_FILE(outcome.written ? migrated : file, pool);
    return 0;
}
