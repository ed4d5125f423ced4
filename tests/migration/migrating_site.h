// Migrates response files on a workstation whose configuration is prepared already, as a run has it by then.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/environment.h"
#include "host/files.h"
#include "migrate/migration.h"
#include "response/reporter.h"
#include "response/response_parser.h"
#include "shorthand.h"
#include "support/site.h"

namespace tellurin::testing {

class MigratingSite : public Site {
protected:
    static constexpr const char* old_file = R"(C:\RSP\OLD.RSP)";
    static constexpr const char* migrated_file = R"(C:\RSP\OLD.MIG)";
    static constexpr const char* log_file = R"(C:\RSP\OLD.LOG)";

    void install(std::string_view shorthand = {}) {
        const RunReport report = apply(from_shorthand(shorthand));
        ASSERT_LE(report.status, 1) << report.output;
        host::set_variable("DPATH", R"(C:\TLLIB;C:\VNT\TLSETUP)");  // as a run has it
    }

    MigrationOutcome migrate(std::string_view text) {
        host::set_variable(log_file_variable, log_file);
        put(log_file, "");
        put(old_file, text);
        RUX_PARAMETERS block{.boot_drive = 'C'};
        RunContext run{.block = block, .names = CONFIG_NAMES{R"(C:\TLLIB\)", "DEMO"}};
        return MIGRATE_RESPONSE_FILE(run, old_file, migrated_file);
    }

    /// The numbers of the messages, but for the two that every migration starts with.
    static std::vector<Msg> reported() {
        std::vector<Msg> messages;
        const std::string log = contents(log_file);
        for (const std::string_view line : split_lines(log)) {
            const auto message = static_cast<Msg>(parse_decimal(line.substr(3, 4)).value_or(0));
            if (message != Msg::MigratingResponseFile && message != Msg::MigratedFileIs) messages.push_back(message);
        }
        return messages;
    }

    /// A migrated file needs no migration of its own, and the parser takes every line of it.
    void expect_current_level(const std::string& text) {
        EXPECT_FALSE(migrate(text).written);
        RecordPool pool;
        EXPECT_EQ(PARSE_RESPONSE_FILE(old_file, pool), ParseResult::Clean) << contents(log_file);
    }
};

}  // namespace tellurin::testing
