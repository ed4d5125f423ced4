/*
 * Applies response sections to a profile that is open for update, then unlocks it, has VERCONV
 * verify it and closes it. A step that fails before the verify ends the phase with Stop; the
 * outcome of the verify joins the errors already collected, and the worst of them is the result.
 */
#include "change/change_driver.h"

#include <tellurin/verconv.h>

#include "base/drive_path.h"
#include "change/group_application.h"
#include "formats/kernel_status.h"
#include "host/country.h"
#include "host/shared_segment.h"

namespace tellurin {
namespace {

bool is_known(WorkstationLevel level) {
    using enum WorkstationLevel;
    return level == Client || level == Server || level == Standalone;
}

/// The verify finds the configuration in the current directory, which is the run's work directory.
StepResult verify(const CfgFile& config, const std::optional<std::string>& key) {
    const std::string name(file_name_of(config.path()));
    const auto kernel = host::SharedSegment::open(KERNEL_STATUS_SEGMENT::segment_name, sizeof(KERNEL_STATUS_SEGMENT));
    // The request holds bare pointers, so `name`, `kernel` and `key` must outlive the call. When
    // the kernel segment cannot be opened, null is passed for it.
    VERIFY_REQUEST request{.profile_handle = config.handle(),
                           .config_file_name = name.c_str(),
                           .kernel_segment = kernel ? kernel->bytes().data() : nullptr,
                           .caller_kind = VERIFY_CALLER_RESPONSE_FILE,
                           .node_password = key ? key->c_str() : nullptr};
    VERCONV(&request);
    if (request.severity == VERIFY_CLEAN) return StepResult::Ok;
    // Any severity other than clean or warnings counts as an error.
    return request.severity == VERIFY_WARNINGS ? StepResult::Warning : StepResult::Error;
}

}  // namespace

StepResult APPLY_RESPONSE_GROUPS(ChangeState& state, const CONFIG_NAMES& names,
                                 std::span<const RESPONSE_SECTION> sections) {
    if (!is_known(names.level)) {
        state.errors.REPORT_KEYWORD_ERROR(Msg::InvalidProfileLevel, {});
        return StepResult::Stop;
    }
    DBCS_INIT();
    auto config = CfgFile::OPEN_CFG_FILE(names.file(".CFG"), CfgMode::Update, state.key.value_or(""));
    if (!config || !apply_sections(*config, names, state.errors, state.writer_memory, sections))
        return StepResult::Stop;
    if (const auto unlocked = config->unlock(); !unlocked) {
        config->report_failure(unlocked.error());
        return StepResult::Stop;
    }
    // The verify works on the open handle, so it has to come before the close. A failed close
    // outweighs what it found and returns Stop.
    state.errors.raise(verify(*config, state.key));
    return config->CLOSE_CFG_FILE() == StepResult::Ok ? state.errors.worst() : StepResult::Stop;
}

}  // namespace tellurin
