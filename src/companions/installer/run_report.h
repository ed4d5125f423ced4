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

/// The logs of verify and upgrade, which grow from run to run.
class ProductLogs {
public:
    /// Notes how far each of them reaches now.
    ProductLogs();

    std::string written_since() const;

private:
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
