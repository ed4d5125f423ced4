// Processes and programs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/clock.h"
#include "host/environment.h"
#include "host/error.h"

namespace tellurin::host {

/// The host's own short ids, unique among the living processes of a root, never 0 and not soon used again.
using ProcessId = uint16_t;

/// 0 when the root cannot be written to.
ProcessId process_id();
bool is_alive(ProcessId id);

/// The calling thread's short id, which counts from 1 in each process.
uint16_t thread_id();

/// What this process was started with, without the program's name.
std::vector<std::string> program_arguments();

/// The native path of a program. "NAME.EXE", "NAME.CMD" and "NAME" each find the others and the native `name`.
/// A bare name is sought along PATH and then among the installation's programs. FileNotFound when there is none.
Result<std::string> find_program(std::string_view name);

/// Makes `path` start the installation's program of that name, replacing what was there.
Result<> link_program(std::string_view name, std::string_view path);

struct StartOptions {
    /// In a session of its own, without our terminal and standard streams.
    bool detached = false;
    /// The name is a native path, or is sought along the native PATH.
    bool native = false;
    /// Variables to add or change for this child alone.
    Variables variables;
    /// Native files that take the place of the standard streams.
    std::string input;
    std::string output;
    std::string error_output;
};

struct ExitStatus {
    int code = 0;
    int signal = 0;  ///< what ended it, or 0 when it exited with `code`

    bool succeeded() const { return code == 0 && signal == 0; }
};

/// A child program. It gets our environment, drives and current directory; no shell ever sees its arguments.
/// When this object goes, the program runs on.
class Process {
public:
    static Result<Process> start(std::string_view program, const std::vector<std::string>& arguments = {},
                                 const StartOptions& options = {});

    Process(Process&& other) noexcept;
    Process& operator=(Process&&) = delete;
    ~Process();

    ProcessId id() const { return id_; }

    /// Timeout when it is still running then.
    Result<ExitStatus> wait(Duration timeout = forever);

    /// Asks it to end, which runs its exit routines; `kill` ends it at once.
    void terminate() const;
    void kill() const;

private:
    Process(int native_id, ProcessId id) : native_id_(native_id), id_(id) {}
    void send(int signal) const;

    int native_id_;
    ProcessId id_;
    std::optional<ExitStatus> status_;
};

/// Starts a program and waits for it.
Result<ExitStatus> run_program(std::string_view program, const std::vector<std::string>& arguments = {},
                               const StartOptions& options = {});

}  // namespace tellurin::host
