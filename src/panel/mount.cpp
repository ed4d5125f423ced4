/*
 * Finds files for a program and hands them over one per call, through the variables ZFID and ZFST.
 * A call with a pattern fills dialog.selections.files_to_report and reports the first file; calls
 * with an empty pattern take the following ones from that list. When nothing matches, the user may
 * be asked, and the search is repeated until a file turns up or an answer ends it.
 */
#include <algorithm>

#include "base/scope_exit.h"
#include "panel/byte_reader.h"
#include "panel/dialog.h"
#include "panel/panel_services.h"
#include "panel/services.h"

namespace tellurin::panel {
namespace {

constexpr Code ignored = DWL_INVALID;
constexpr Code cannot_ask = 18;
constexpr size_t longest_file_name = 12;

struct PackedTime {
    Le16 date;  ///< years since 1980, month and day in 7, 4 and 5 bits
    Le16 time;  ///< hours, minutes and pairs of seconds in 5, 6 and 5 bits
};

/// The value of ZFST.
struct FindRecord {
    PackedTime created;
    PackedTime read;
    PackedTime written;
    Le32 size;
    Le32 size_allocated;
    Le16 read_only;
};
// The record is stored as raw bytes, so padding would shift its members: 3 times 4, twice 4 and 2
// make 22.
static_assert(sizeof(FindRecord) == 22);

FindRecord record_of(const host::FileInfo& file) {
    const host::DateTime at = host::local_time(file.modified);
    const PackedTime time{host::packed_date(at), host::packed_time(at)};
    // Larger files are reported as UINT32_MAX rather than with a size that has wrapped round.
    const auto size = static_cast<uint32_t>(std::min<uint64_t>(file.size, UINT32_MAX));
    return {time, time, time, size, size, file.read_only};
}

Code report_next_file(Dialog& dialog) {
    auto& files = dialog.selections.files_to_report;
    if (files.empty()) return DWL_NOT_FOUND;
    const host::FoundFile file = std::move(files.back());
    files.pop_back();
    dialog.variables.SET_VARIABLE_VALUE("ZFID", file.name.substr(0, longest_file_name), Pool::Function);
    dialog.variables.SET_VARIABLE_VALUE("ZFST", stored_form(record_of(file.info)), Pool::Function);
    return DWL_DONE;
}

Code report_first_file(Dialog& dialog, std::string_view pattern) {
    auto files = host::find_files(pattern).value_or({});
    std::erase_if(files, [](const host::FoundFile& file) { return file.info.is_directory; });
    // Stored backwards because report_next_file takes from the end. This also drops what an
    // earlier pattern left over.
    dialog.selections.files_to_report.assign(files.rbegin(), files.rend());
    return report_next_file(dialog);
}

/// The user's letter; nothing when they cannot be asked.
std::optional<char> ask_user(Dialog& dialog, std::string_view pattern) {
    // Shows the panel again until there is an answer. ZMNT is overwritten each time, so an earlier
    // answer is not taken for a new one.
    for (;;) {
        dialog.variables.SET_VARIABLE_VALUE("ZFFN", pattern, Pool::Shared);
        dialog.variables.SET_VARIABLE_VALUE("ZMNT", std::string_view("\0", 1), Pool::Shared);
        dialog.keyboard.FLUSH_KEYBOARD();
        if (read_passing_panel(dialog, "DWLXMNT1") > DWL_END) return std::nullopt;
        const std::string answer = dialog.alphabet.upper(dialog.variables.text("ZMNT"));
        if (!answer.empty()) return answer[0];
    }
}

}  // namespace

Code service::MOUNT(Dialog& dialog, const Arguments& arguments) {
    // The flag refuses a MOUNT issued while another is still asking its question.
    if (!dialog.has_started || dialog.selections.mounting) return cannot_ask;
    const std::string_view pattern = arguments[0];
    if (pattern.empty()) return report_next_file(dialog);

    dialog.selections.mounting = true;
    const ScopeExit done([&] { dialog.selections.mounting = false; });
    while (report_first_file(dialog, pattern) != DWL_DONE) {
        // A pattern that begins with a wildcard, such as *.EXE, never leads to a question.
        if (arguments.letter(1, ' ') == 'N' || pattern.starts_with('*') || pattern.starts_with('?'))
            return DWL_NOT_FOUND;
        const auto answer = ask_user(dialog, pattern);
        if (!answer) return cannot_ask;
        if (answer == 'A') dialog.ABANDON_REQUEST();
        if (answer == 'I') return ignored;
    }
    return DWL_DONE;
}

}  // namespace tellurin::panel
