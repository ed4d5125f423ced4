// What the person who started the installer gets to read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/clock.h"

namespace tellurin::installer {

/// What the logs of verify and upgrade have for the person at the terminal.
struct LogFindings {
    std::string lines;
    std::string kept_in;  ///< the native paths of the logs that hold warnings or errors not among the lines

    /// A sentence that names those logs, or nothing.
    std::string where_the_rest_is() const;
};

/// The logs of verify and upgrade, which grow from run to run.
class ProductLogs {
public:
    /// Notes how far each of them reaches now.
    ProductLogs();

    /// The warnings and errors that they have gained since, but for those of a verify that raised nothing: one that
    /// passed, or one whose warnings did not keep the run from ending clean. Those ask nothing of the user.
    LogFindings findings_since(bool run_ended_clean) const;

private:
    std::map<std::string, std::string> written_since() const;

    std::map<std::string, uint64_t> sizes_;
};

/// The warnings and errors of a log, and the results of the user exits.
std::string notable_lines(std::string_view log);

/// A line with the native path of each file of the configuration.
std::string list_filed(std::string_view directory, std::string_view name);

/// The size and time of each file in a directory, by name. A file put back after a failure has both again.
using DirectoryState = std::map<std::string, std::pair<uint64_t, host::Timestamp>>;
DirectoryState state_of(std::string_view directory);

/// The same lines for those files of the configuration that are no longer what they were; nothing when that cannot be
/// told.
std::optional<std::string> list_replaced(const DirectoryState& before, std::string_view directory,
                                         std::string_view name);

}  // namespace tellurin::installer
