// What the host's own sources share. Nothing outside src/host includes this.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/clock.h"
#include "host/environment.h"
#include "host/error.h"
#include "host/exit_list.h"
#include "host/faults.h"
#include "host/file.h"
#include "host/process.h"

struct stat;

namespace tellurin::host::native {

/// The one object of its type in this process. It is never destroyed: exit routines and the destructors of other
/// libraries still need the host.
template <class State>
State& process_state() {
    static State* const state = new State;
    return *state;
}

Error error_from(int error_number);
/// From errno.
Error last_error();

/// Every file operation asks here first; see host/faults.h.
Result<> begin_operation(FileOperation operation);

FileInfo info_from(const struct stat& status);

/// Tells a file or directory from what stood under its name when it was seen before: a change gives it a later time,
/// and a replacement another identity. The times come before what they vouch for is read, so a change made while it is
/// read shows at the next look; the kernel gives a change that follows a query of the times a later time.
struct Stamp {
    FileIdentity identity;
    int64_t size = 0;
    int64_t modified = 0;  ///< nanoseconds
    int64_t changed = 0;

    bool operator==(const Stamp&) const = default;
};
/// Nothing when there is nothing under the name.
std::optional<Stamp> stamp_of(const std::string& path);
bool is_directory(const std::string& path);
/// Gives up what an open file claims of it in sharing; it stays open, unseen by other openers.
void give_up_sharing(int descriptor);
/// Runs `act` while no other opener has the file, as though it had just been opened for `act` alone, denying all
/// others; afterwards it claims nothing, as before. `Error::SharingViolation` when another has it open.
Result<> while_alone(int descriptor, const std::function<Result<>()>& act);

/// Whether the path still leads to that open file, given by its descriptor or by what a status query of it answered.
bool names_file(const std::string& path, int descriptor);
bool names_file(const std::string& path, const struct stat& opened);

/// The path without links, "." and ".."; it must exist.
Result<std::string> canonical(const std::string& path);
std::string parent_of(const std::string& path);
Result<std::vector<std::string>> names_in(const std::string& directory);

/// For the host's own bookkeeping: no sharing mode and no planned fault applies.
Result<std::string> read_plain(const std::string& path);
Result<> flush(int descriptor);
/// Whether the native directory is the one that a `ScratchDirectory` names.
bool is_scratch(const std::string& directory);
void set_scratch(std::string directory);
/// Makes the names in a directory survive a power failure. They are in place whether or not this succeeds, so there is
/// nothing to report.
void flush_names_in(const std::string& directory);

/// Locks on bytes, one or a run of them. They belong to the open file, not to the process, and the kernel frees them
/// with it.
enum class LockKind { Shared, Exclusive };
bool try_lock_byte(int descriptor, uint64_t offset, LockKind kind);
bool try_lock_bytes(int descriptor, uint64_t offset, uint64_t count, LockKind kind);
Result<> lock_byte(int descriptor, uint64_t offset, Duration timeout);
void unlock_byte(int descriptor, uint64_t offset);
void unlock_bytes(int descriptor, uint64_t offset, uint64_t count);
/// Whether another open file description holds a lock on any of the bytes.
bool is_locked_by_another(int descriptor, uint64_t offset, uint64_t count = 1);

/// The bytes that are locked in the file of a named object.
enum ObjectByte : uint64_t { HolderByte, TurnByte, OwnerByte };

/// Makes a few steps on a file or directory one step for all who use this on it.
class Exclusively {
public:
    explicit Exclusively(int descriptor);
    ~Exclusively();

private:
    SignalHold hold_;  ///< an exit routine would wait for us for ever
    int descriptor_;
};

/// Asks at growing intervals until the condition holds (true) or the time is up.
bool poll_until(Duration timeout, const std::function<bool()>& condition);

/// The owner-only directory of the root's named objects.
Result<std::string> run_directory();

/// The short id of a native process, which gets one now if it has none.
ProcessId id_of_process(int native_id);
/// Native too; 0 when there is no such process.
int parent_of_process(int native_id);
/// This process's native id, asked of the kernel only again after a fork.
int own_native_id();

/// "NAME=value" for each variable of a child.
std::vector<std::string> child_environment(const Variables& changes);

/// The variables that tell a child our root and our drives.
Variables drive_variables();

/// The native path of a drive path as it is spelt, without seeking its names on the disk regardless of case. Most paths
/// are spelt as on the disk, so a caller may try this first and take `native_path` when nothing is found there.
std::optional<std::string> path_as_given(std::string_view path);
/// `native_path` of a drive path that has just been found missing as given, which spares asking for it again.
Result<std::string> native_path_not_as_given(std::string_view path);

}  // namespace tellurin::host::native
