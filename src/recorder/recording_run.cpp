/*
 * Carries out one recording from the order to the finished target. The keywords are chosen first
 * and the temporary file is created next; then the whole text is composed in memory, written to
 * the temporary file and at last to the target. A failure before that last step leaves the target
 * as it was. The text must be complete before deliver is called, since both files are written from
 * the same string in one go.
 */
#include "recorder/recording_run.h"

#include <tellurin/respdrv.h>

#include <algorithm>

#include "base/drive_path.h"
#include "host/country.h"
#include "host/files.h"
#include "recorder/group_recording.h"
#include "recorder/install_keywords.h"
#include "recorder/record_list.h"
#include "recorder/temporary_file.h"
#include "response/reporter.h"
#include "response/response_parser.h"

namespace tellurin {
namespace {

RecordResult choose_keywords(const RecordOrder& order, RecordPool& wanted) {
    if (order.model_file) {
        const ParseResult parsed = PARSE_RESPONSE_FILE(*order.model_file, wanted, {.recording = true});
        // Any parse result below `Stopped` counts as done, so the recording goes on with what the
        // model has put into `wanted`.
        return parsed < ParseResult::Stopped ? RecordResult::Done : RecordResult::Failed;
    }
    if (order.keywords) return BUILD_RECORD_LIST(*order.keywords, wanted);
    wanted = BUILD_FULL_RECORD_LIST();
    return RecordResult::Done;
}

void WRITE_PASSTHROUGH_LINES(RecordingOutput& output, std::span<const RESPONSE_LINE> lines) {
    if (lines.empty()) return;
    output.WRITE_MESSAGE_COMMENT(Msg::PassedThroughComment);
    output.write_empty_line();
    for (const RESPONSE_LINE& line : lines) output.write_passed_line(line);
}

RecordResult compose(RecordingOutput& output, const RecordOrder& order, const RecordPool& wanted) {
    WRITE_PASSTHROUGH_LINES(output, wanted.lines);
    const RecordResult result = RECORD_INSTALL_KEYWORDS(output, wanted.settings, order.call_type);
    if (result == RecordResult::Failed) return result;
    // The enumerators rise with severity, so the maximum is the worse result: `Warnings` (4) from
    // the installation keywords and `Done` (0) from the groups give `Warnings`.
    return std::max(result, record_groups(output, order.configuration, wanted.sections));
}

/// When only the target cannot be written, the recording survives in the temporary file.
bool deliver(std::string_view text, RecordTempFile& temporary, std::string_view target) {
    // The temporary file comes first, so a text that cannot even be written there never touches
    // the target.
    if (const auto written = temporary.file().write(text); !written) {
        REPORT_MESSAGE(Msg::FileNotWritten, {file_name_of(temporary.name()), written.error()});
        return false;
    }
    if (const auto written = host::write_file(target, text); !written) {
        REPORT_MESSAGE(Msg::FileNotWritten, {target, written.error()});
        // Without this the destructor of the temporary file would delete the only written copy.
        temporary.keep();
        return false;
    }
    return true;
}

RecordResult record_through(RecordTempFile& temporary, const RecordOrder& order, const RecordPool& wanted) {
    const std::string_view name = file_name_of(order.configuration);
    REPORT_MESSAGE(Msg::RecordingStarted,
                   {order.call_type == RECORD_FROM_COMMAND ? order.configuration : name, order.target});

    RecordingOutput output;
    const RecordResult result = compose(output, order, wanted);
    if (result == RecordResult::Failed || !deliver(output.text(), temporary, order.target)) {
        REPORT_MESSAGE(Msg::RecordingFailed, {name});
        return RecordResult::Failed;
    }

    // Discarded here and not left to the destructor, which ignores a failure and could report
    // nothing. The target is already complete at this point.
    const auto deleted = temporary.DISCARD_RECORD_TEMP_FILE();
    if (!deleted) REPORT_MESSAGE(Msg::FileNotDeleted, {temporary.name(), deleted.error()});
    const bool is_clean = deleted && result == RecordResult::Done;
    REPORT_MESSAGE(is_clean ? Msg::Recorded : Msg::RecordedWithWarnings, {name, order.target});
    return deleted ? result : RecordResult::Failed;
}

}  // namespace

RecordResult record_configuration(const RecordOrder& order) {
    DBCS_INIT();
    RecordPool wanted;
    if (const RecordResult chosen = choose_keywords(order, wanted); chosen != RecordResult::Done) return chosen;

    // From here on each return destroys this object, and with it the file, unless keep() was
    // called.
    RecordTempFile temporary;
    if (const auto created = temporary.CREATE_RECORD_TEMP_FILE(order.target); !created) {
        REPORT_MESSAGE(Msg::RecordingNotCreated, {temporary.name(), created.error()});
        return RecordResult::Failed;
    }
    return record_through(temporary, order, wanted);
}

}  // namespace tellurin
