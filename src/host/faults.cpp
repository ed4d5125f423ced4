/*
 * Counts file operations against a plan and, at the planned one, reports a failure or kills the
 * process. The plan is read from a variable when the state is built, or set by `plan_fault`, which
 * also resets the count and removes the mark. A strike leaves its mark as a file, which
 * `fault_has_struck` looks for.
 */
#include "host/faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "base/text.h"
#include "host/drives.h"
#include "host/native.h"

namespace tellurin::host {
namespace {

std::optional<FaultPlan> parse_plan(std::string_view text) {
    const auto words = split(text, ',');
    if (words.size() < 2) return std::nullopt;
    const auto fault = parse_decimal(words[0]);
    const auto at = parse_decimal(words[1]);
    if (!fault || !at) return std::nullopt;

    FaultPlan plan{static_cast<Fault>(*fault), static_cast<uint64_t>(*at)};
    if (const auto only = words.size() > 2 ? parse_decimal(words[2]) : std::nullopt) {
        plan.only = static_cast<FileOperation>(*only);
    }
    if (const auto then_also = words.size() > 3 ? parse_decimal(words[3]) : std::nullopt) {
        plan.then_also = static_cast<FileOperation>(*then_also);
    }
    return plan;
}

struct Faults {
    std::optional<FaultPlan> plan = parse_plan(c_text(getenv("TELLURIN_FAULT")));
    std::atomic<uint64_t> operations = 0;
    std::atomic<bool> struck = false;
};

/// A file, because the process that is struck may not live to tell.
std::string struck_mark() {
    return native::run_directory().value_or(root()) + "/fault-struck";
}

}  // namespace

// A missing `only` before a `then_also` leaves its place empty, so the words keep their positions:
// fail once at 3, then fail writes too, is "0,3,,2".
std::string FaultPlan::text() const {
    const auto word = [](const std::optional<FileOperation>& operation) {
        return operation ? concat(',', *operation) : std::string(",");
    };
    return concat(fault, ',', at, only || then_also ? word(only) : "", then_also ? word(then_also) : "");
}

void plan_fault(std::optional<FaultPlan> plan) {
    auto& faults = native::process_state<Faults>();
    faults.plan = plan;
    faults.operations = 0;
    faults.struck = false;
    unlink(struck_mark().c_str());
}

bool fault_has_struck() {
    return access(struck_mark().c_str(), F_OK) == 0;
}

Result<> native::begin_operation(FileOperation operation) {
    auto& faults = process_state<Faults>();
    const auto& plan = faults.plan;
    const auto failure = operation == FileOperation::Write ? Error::DiskFull : Error::DeviceFailure;
    if (!plan) return {};
    // Tested before the `only` filter, as this kind may be one that the plan does not count.
    if (faults.struck && plan->then_also == operation) return failure;
    if (plan->only.value_or(operation) != operation) return {};

    const uint64_t count = ++faults.operations;
    // With `at` 3, operations 1 and 2 pass and 3 strikes; 4 passes again unless the plan is
    // `FailFromThenOn`.
    if (count < plan->at || (count > plan->at && plan->fault != Fault::FailFromThenOn)) return {};
    // Made before the kill, after which nothing runs, and by plain `open`, since `File::open`
    // would itself count as an operation.
    const File mark(open(struck_mark().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (plan->fault == Fault::Kill) raise(SIGKILL);
    faults.struck = true;
    return failure;
}

}  // namespace tellurin::host
