#pragma once

#include <string>

#include "change/run_context.h"
#include "config/run_code.h"
#include "driver/progress_feed.h"
#include "groups/response_records.h"
#include "response/reporter.h"

namespace tellurin {

/// One unattended run, from the response file to a verified configuration in the work directory.
class Run {
public:
    explicit Run(RUX_PARAMETERS& block);

    RunCode execute();

private:
    // Each phase says whether the run goes on. One that says no has reported why.
    bool run_phases_within_storage();
    bool run_phases();
    bool start();
    bool locate_response_file();
    bool wait_for_diskette(const std::string& name);
    bool check_keyword_level();
    bool read_response_file();
    bool choose_update_type();
    void discard_working_profile() const;
    bool leave_configuration_alone();
    bool check_installed_product();
    bool RUN_USER_EXITS();
    bool configure();
    bool prepare_configuration();
    bool upgrade_configuration();
    bool change_configuration();
    bool run_second_user_exit();
    bool record_for_user_exit();
    bool apply_user_response_file();
    bool prepare_installation();
    bool pass_on_installation_keywords();
    RunCode RUX_FINISH();

    RunCode MIGRATE_IF_NEEDED();
    bool run_user_exit(KeywordId keyword, Phase phase, Msg announcement);
    bool parse(const std::string& file, RecordPool& pool);
    bool process_lines(const RecordPool& pool);
    bool apply_groups(const RecordPool& pool);

    void begin(Phase phase, Msg announcement);
    void report_ignored(KeywordId keyword) const;
    /// Keeps the higher code; false when that ends the run.
    bool raise(RunCode code);
    bool stop(Msg message, const Inserts& inserts = {});

    const RESPONSE_SETTINGS& settings() const { return response_.settings; }
    bool product_drive_is_current() const;

    RUX_PARAMETERS& block_;
    RunContext context_{block_};
    ProgressFeed progress_;
    RunCode code_ = RunCode::Done;

    const std::string start_directory_;
    const std::string work_directory_;
    std::string boot_drive_directory_;  ///< that drive's current directory before the run
    std::string file_to_parse_;

    RecordPool response_;
    RecordPool user_response_;  ///< of TLUSERX.RSP
    UpdateType update_type_ = UpdateType::FilesOnly;
};

}  // namespace tellurin
