#pragma once

#include <optional>
#include <set>

#include "host/process.h"

namespace tellurin::host {

/// A program in the foreground together with all that it starts, also what it leaves behind: from the first start on,
/// this process adopts the orphans among its descendants. While the object lives, Ctrl+C ends the programs but not us.
class ProcessTree {
public:
    static Result<ProcessTree> start(std::string_view program, const std::vector<std::string>& arguments = {},
                                     const StartOptions& options = {});

    ProcessTree(ProcessTree&& other) noexcept;
    ProcessTree& operator=(ProcessTree&&) = delete;
    ~ProcessTree();

    /// How the first program ended, once all have. It does not wait.
    std::optional<ExitStatus> outcome();

private:
    ProcessTree(Process first, std::set<int> older_children);

    Process first_;
    std::set<int> older_children_;  ///< they belong to somebody else
    bool shields_ = true;
};

/// Runs one program that has the terminal, and waits for it alone. Meanwhile Ctrl+C is the program's and does not end
/// us.
Result<ExitStatus> run_in_foreground(std::string_view program, const std::vector<std::string>& arguments = {},
                                     const StartOptions& options = {});

}  // namespace tellurin::host
