#pragma once

#include <set>
#include <string>
#include <vector>

#include "host/files.h"

namespace tellurin::panel {

/// What SELECT and MOUNT remember between their steps.
struct Selections {
    /// The panel selections to come back to, the newest last.
    std::vector<std::string> levels;
    /// The number of them that belong to the SELECT requests around the running one.
    size_t base = 0;
    int depth = 0;
    bool return_pending = false;
    bool failed = false;

    std::set<int> started_exits;
    /// The one that was started last, which serves the names that are defined with format X.
    std::string exit_module;

    bool mounting = false;
    std::vector<host::FoundFile> files_to_report;
};

}  // namespace tellurin::panel
