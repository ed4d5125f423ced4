// The seam through which a test makes the Nth file operation fail, or kills the process at it. A child program takes
// its plan from the variable TELLURIN_FAULT, whose value `FaultPlan::text` gives, and counts its own operations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tellurin::host {

/// `Name` stands for the calls that change a directory: rename, delete, make and remove. `Link` gives a file a second
/// name; it counts apart, so that a test can take links away alone, as a file system without them does.
enum class FileOperation { Open, Read, Write, Flush, Close, Query, Name, Link };

enum class Fault { FailOnce, FailFromThenOn, Kill };

struct FaultPlan {
    Fault fault;
    uint64_t at;                        ///< 1 is the next operation
    std::optional<FileOperation> only;  ///< count, and fail, only these
    /// Once the fault has struck, every operation of this kind fails as well, as on a disk that has just filled up.
    std::optional<FileOperation> then_also = {};

    std::string text() const;
};

/// Sets the plan of this process, or (with nothing) ends it, and forgets that a fault has struck.
void plan_fault(std::optional<FaultPlan> plan);

/// Whether a fault has struck in any process of this root. A sweep ends at the first N for which none does.
bool fault_has_struck();

}  // namespace tellurin::host
