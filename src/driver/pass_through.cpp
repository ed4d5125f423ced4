/*
 * Each function here picks what concerns it from the parsed response file and passes over the
 * rest. Line records are told apart by their kind, settings by their keyword id. A failed copy or
 * a refused setting is remembered as a warning while the remaining ones are still handled.
 */
#include "driver/pass_through.h"

#include <vector>

#include "base/dbcs.h"
#include "config/run_files.h"
#include "host/environment.h"
#include "host/process.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

constexpr int least_failing_exit_code = 8;
constexpr int not_started = -1;
constexpr int first_signal_code = 128;

// Splits at the first blank, so the source cannot contain one: "A.TXT  C:\MY DIR" copies A.TXT to
// "C:\MY DIR".
bool copy_as_told(std::string_view value) {
    const size_t blank = value.find(' ');
    if (blank == npos) {
        REPORT_MESSAGE(Msg::CopyLineIncomplete);
        return false;
    }
    return copy_or_report(value.substr(0, blank), trim_left(value.substr(blank)));
}

int run_command(std::string_view command) {
    // Each call takes one word off the front of `command`, which is how the loop below comes to
    // its end.
    const auto program = DBCS_STRTOK(command, " ");
    if (!program) return not_started;
    std::vector<std::string> arguments;
    while (const auto word = DBCS_STRTOK(command, " ")) arguments.emplace_back(*word);

    const auto status = host::run_program(*program, arguments);
    if (!status) return not_started;
    // A program ended by signal 9 yields 137, which lies above the failure limit like any other
    // signal.
    return status->signal != 0 ? first_signal_code + status->signal : status->code;
}

// Goes by the order of the enum, so a keyword added between these bounds is refused as well.
bool steers_the_run(KeywordId id) {
    return is_between(id, KeywordId::UpdateType, KeywordId::WorkstationType) ||
           is_between(id, KeywordId::StopCommunications, KeywordId::SecondUserExit);
}

template <class Settings>
bool merge(Settings& main, const Settings& user) {
    bool all_taken = true;
    for (const auto& [id, value] : user) {
        if (steers_the_run(id)) {
            REPORT_MESSAGE(Msg::SettingRefusedFromExit, {keyword_name(id), value});
            all_taken = false;
        } else {
            // The user's value replaces one that is already there.
            main[id] = value;
        }
    }
    return all_taken;
}

}  // namespace

RunCode PROCESS_LINE_RECORDS(std::span<const RESPONSE_LINE> lines, std::string_view work_directory,
                             std::string_view start_directory) {
    RunCode result = RunCode::Done;
    CHANGE_DIRECTORY(start_directory);
    for (const RESPONSE_LINE& line : lines) {
        if (line.kind == LineKind::Copy && !copy_as_told(line.value)) result = RunCode::Warnings;
        if (line.kind == LineKind::UnknownKeyword) host::set_variable(line.keyword, line.value);
    }
    // Failing to get back outweighs a warning from the lines.
    return CHANGE_DIRECTORY(work_directory) ? result : RunCode::Stopped;
}

bool RUN_USER_EXIT(std::string_view command, KeywordId keyword) {
    const int result = run_command(command);
    REPORT_MESSAGE(Msg::UserExitEnded, {keyword_name(keyword), result});
    // 7 passes and 8 fails. The -1 of a program that did not start needs its own test, as it is
    // below 8.
    return result != not_started && result < least_failing_exit_code;
}

RunCode MERGE_USER_SETTINGS(RESPONSE_SETTINGS& main, const RESPONSE_SETTINGS& user) {
    // Both merges run before the results are combined, so a refused number does not keep the texts
    // from being taken over.
    const bool numbers_taken = merge(main.numbers, user.numbers);
    const bool texts_taken = merge(main.texts, user.texts);
    return numbers_taken && texts_taken ? RunCode::Done : RunCode::Warnings;
}

std::string JOIN_CONFIGSYS_LINES(std::initializer_list<std::span<const RESPONSE_LINE>> chains) {
    std::string joined;
    for (const auto lines : chains) {
        for (const RESPONSE_LINE& line : lines) {
            // An empty text would read as the end of the block.
            if (line.kind == LineKind::ConfigSysLine && !line.value.empty()) joined += line.value + '\0';
        }
    }
    return joined;
}

}  // namespace tellurin
