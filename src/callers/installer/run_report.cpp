#include "callers/installer/run_report.h"

#include "base/drive_path.h"
#include "callers/installer/root_layout.h"
#include "config/installed_product.h"
#include "config/run_files.h"
#include "host/drives.h"
#include "host/file.h"
#include "host/files.h"
#include "messages/ovkbind.h"
#include "messages/wib.h"
#include "terminal/message_box.h"

namespace tellurin::installer {

namespace {

/// "WIB0137E: ..." has its severity here.
constexpr size_t severity_position = 7;

bool is_notable(std::string_view line) {
    if (line.find(':') != severity_position + 1) return false;
    const auto kind = static_cast<MessageKind>(line[severity_position]);
    return kind == MessageKind::Warning || kind == MessageKind::Error ||
           line.starts_with(message_id(Msg::UserExitEnded).text());
}

bool is_message(std::string_view line, Ovk message) {
    return line.starts_with(message_id(message).text() + ':');
}

/// Every verify ends with a summary of how it went; a verify that could not end has none.
bool ends_verify(std::string_view line) {
    using enum Ovk;
    return is_message(line, VerifiedClean) || is_message(line, VerifiedWithWarnings) ||
           is_message(line, VerifiedWithErrors) || is_message(line, VerifyIncomplete) ||
           is_message(line, RunningNodeNotUpdated);
}

/// Adds the findings of one log to `shown`; true when it holds more.
bool add_findings(std::string_view log, bool run_ended_clean, std::string& shown) {
    bool holds_more = false;
    std::string verify_lines;
    bool in_verify = false;
    for (const std::string_view line : split_lines(log)) {
        if (is_message(line, Ovk::VerifyStarted)) {
            // What a verify that never came to its end found stands.
            shown += std::exchange(verify_lines, {});
            in_verify = true;
        }
        if (!in_verify) {
            shown += notable_lines(line);
            continue;
        }
        verify_lines += notable_lines(line);
        if (!ends_verify(line)) continue;
        const std::string lines = std::exchange(verify_lines, {});
        if (!run_ended_clean && !is_message(line, Ovk::VerifiedClean)) {
            shown += lines;
        } else {
            holds_more |= !lines.empty();
        }
        in_verify = false;
    }
    shown += verify_lines;
    return holds_more;
}

}  // namespace

std::string LogFindings::where_the_rest_is() const {
    return kept_in.empty() ? "" : concat(" Remarks that need no action are in ", kept_in, '.');
}

ProductLogs::ProductLogs() {
    std::vector<std::string> directories = {installer_directory};
    for (const char drive : host::drives()) directories.push_back(product_directory_on(drive));
    for (const std::string& directory : directories) {
        for (const char* name : {"UPGRADE.LOG", "VERIFY.LOG"}) {
            const std::string path = join_path(directory, name);
            sizes_[path] = host::file_info(path).value_or({}).size;
        }
    }
}

/// The logs grow with every run, so only what lies beyond their old ends is read; a log that has become shorter is new.
std::map<std::string, std::string> ProductLogs::written_since() const {
    std::map<std::string, std::string> written;
    for (const auto& [path, size] : sizes_) {
        const auto log = host::File::open(path);
        const auto now = log ? log->info() : host::Result<host::FileInfo>(host::Error::FileNotFound);
        if (!now) continue;
        const uint64_t start = now->size < size ? 0 : size;
        std::string added(now->size - start, '\0');
        const auto read = log->read_at(start, {reinterpret_cast<uint8_t*>(added.data()), added.size()});
        if (read && *read != 0) written[path] = added.substr(0, *read);
    }
    return written;
}

LogFindings ProductLogs::findings_since(bool run_ended_clean) const {
    LogFindings findings;
    for (const auto& [path, text] : written_since()) {
        if (!add_findings(text, run_ended_clean, findings.lines)) continue;
        findings.kept_in += concat(findings.kept_in.empty() ? "" : " and ", host::native_path(path).value_or(path));
    }
    return findings;
}

std::string notable_lines(std::string_view log) {
    std::string lines;
    for (const std::string_view line : split_lines(log)) {
        if (is_notable(line)) lines += terminal::printable(line) + '\n';
    }
    return lines;
}

std::string list_filed(std::string_view directory, std::string_view name) {
    return list_replaced({}, directory, name).value_or("");
}

DirectoryState state_of(std::string_view directory) {
    DirectoryState state;
    for (const host::FoundFile& file : host::find_files(join_path(directory, "*.*")).value_or({})) {
        state[file.name] = {file.info.size, file.info.modified};
    }
    return state;
}

std::optional<std::string> list_replaced(const DirectoryState& before, std::string_view directory,
                                         std::string_view name) {
    std::string lines;
    for (const std::string_view extension : config_extensions) {
        const std::string file = concat(name, extension);
        const std::string path = join_path(directory, file);
        const auto info = host::file_info(path);
        if (!info && host::is_missing(info.error())) continue;
        if (!info) return std::nullopt;
        const auto old = before.find(file);
        if (old != before.end() && old->second == std::pair(info->size, info->modified)) continue;
        lines += concat("Filed ", host::native_path(path).value_or(path), '\n');
    }
    return lines;
}

}  // namespace tellurin::installer
