/*
 * Finds programs, starts them as children and follows them to their end. A name becomes a list of
 * native candidates, the first executable one is spawned as `ChildSetup` prescribes, and the
 * resulting `Process` holds the child's native id. Once `wait` has stored a status, later calls
 * answer from it and no more signals are sent. Apart from that, installed programs can be linked
 * to, and this process's own command line is read back.
 */
#include "host/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/text.h"
#include "host/drives.h"
#include "host/native.h"

namespace tellurin::host {
namespace {

/// The name without an extension that only says "this is a program".
std::string plain_name(std::string_view name) {
    const auto extension = extension_of(name);
    const bool marks_program = equals_ignoring_case(extension, ".EXE") || equals_ignoring_case(extension, ".CMD");
    return marks_program ? with_extension(name, "") : std::string(name);
}

std::string installed_program(std::string_view name) {
    return concat(program_directory(), '/', to_lower(plain_name(name)));
}

std::vector<std::string> native_candidates(std::string_view name) {
    const bool bare = directory_of(name).empty();
    const std::string list = variable("PATH").value_or("");
    std::vector<std::string_view> directories;
    for (std::string_view rest = list; const auto directory = DBCS_STRTOK(rest, ";");) {
        directories.push_back(*directory);
    }
    // A name with a directory of its own is not sought along PATH; one empty entry makes the loop
    // below run once, for the name as given.
    if (!bare) directories = {""};

    const std::string plain = plain_name(name);
    std::vector<std::string> candidates;
    for (const auto directory : directories) {
        // All spellings are tried in one directory before the next. "RUN.CMD" gives RUN.CMD, RUN,
        // RUN.EXE and RUN.CMD again, so the name as spelt comes first.
        for (const auto& spelling : {std::string(name), plain, plain + ".EXE", plain + ".CMD"}) {
            if (auto native = native_path(join_path(directory, spelling))) candidates.push_back(std::move(*native));
        }
    }
    if (bare && is_valid_file_name(name)) candidates.push_back(installed_program(name));
    return candidates;
}

// The pointers lead into `texts`, which must stay alive and unchanged while they are used.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// What happens in the child before its program starts.
class ChildSetup {
public:
    explicit ChildSetup(const StartOptions& options) {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);

        // The child carries out the actions in the order they are added. The streams are opened
        // before the change of directory, so a relative file name counts from our native
        // directory.
        redirect(STDIN_FILENO, options.input, O_RDONLY, options.detached);
        redirect(STDOUT_FILENO, options.output, O_WRONLY | O_CREAT | O_APPEND, options.detached);
        redirect(STDERR_FILENO, options.error_output, O_WRONLY | O_CREAT | O_APPEND, options.detached);
        // Closing on exec would come too late: we run on before that, and may close a file to free its locks.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

        const std::string directory = native_path(".").value_or("");
        if (native::is_directory(directory)) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());

        // The child would otherwise inherit the signals that the calling thread blocks, and its
        // program might never unblock them.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | (options.detached ? POSIX_SPAWN_SETSID : 0));
    }
    ChildSetup(const ChildSetup&) = delete;
    ChildSetup& operator=(const ChildSetup&) = delete;
    ~ChildSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }

    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};

private:
    void redirect(int stream, const std::string& file, int flags, bool detached) {
        if (file.empty() && !detached) return;
        posix_spawn_file_actions_addopen(&actions, stream, file.empty() ? "/dev/null" : file.c_str(), flags,
                                         DEFFILEMODE);
    }
};

Result<std::string> native_program(std::string_view name) {
    // The child changes its directory before it looks for the program.
    const bool relative = name.find('/') != std::string_view::npos && !name.starts_with('/');
    return relative ? native::canonical(std::string(name)) : std::string(name);
}

}  // namespace

std::vector<std::string> program_arguments() {
    const std::string line = native::read_plain("/proc/self/cmdline").value_or("");
    // Each word ends with a NUL, so the last part is empty.
    const auto words = split(line, '\0');
    // Arguments a and b give four parts: the program's name, a, b and the empty one; the first and
    // the last are dropped.
    return words.size() < 2 ? std::vector<std::string>() : std::vector<std::string>(words.begin() + 1, words.end() - 1);
}

Result<std::string> find_program(std::string_view name) {
    Error failure = Error::FileNotFound;
    for (auto& candidate : native_candidates(name)) {
        if (access(candidate.c_str(), F_OK) != 0 || native::is_directory(candidate)) continue;
        if (access(candidate.c_str(), X_OK) == 0) return std::move(candidate);
        // The search goes on, since a later candidate may still be executable; this error is
        // reported only when none is.
        failure = Error::NotAProgram;
    }
    return failure;
}

Result<> link_program(std::string_view name, std::string_view path) {
    const std::string program = TRY(native::canonical(installed_program(name)));
    const std::string link = TRY(native_path(path));
    // This also keeps the unlink below from removing the program itself when `path` leads straight
    // to it.
    if (native::canonical(link).value_or("") == program) return {};
    TRY(native::begin_operation(FileOperation::Name));
    // The result is not looked at: when something remains under the name, symlink fails and that
    // is reported.
    unlink(link.c_str());
    return symlink(program.c_str(), link.c_str()) == 0 ? Result<>() : native::last_error();
}

Result<Process> Process::start(std::string_view program, const std::vector<std::string>& arguments,
                               const StartOptions& options) {
    std::vector<std::string> words{TRY(options.native ? native_program(program) : find_program(program))};
    words.insert(words.end(), arguments.begin(), arguments.end());
    auto assignments = native::child_environment(options.variables);

    const ChildSetup setup(options);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, words[0].c_str(), &setup.actions, &setup.attributes,
                                     pointers_to(words).data(), pointers_to(assignments).data());
    if (failure != 0) return native::error_from(failure);
    return Process(child, native::id_of_process(child));
}

// The other object is left with native id 0, so its destructor and `send` leave the child alone.
Process::Process(Process&& other) noexcept
    : native_id_(std::exchange(other.native_id_, 0)), id_(other.id_), status_(other.status_) {}

Process::~Process() {
    // Takes the status of a child that has already ended, which would otherwise stay as a zombie,
    // but does not wait for a running one.
    if (native_id_ != 0 && !status_) waitpid(native_id_, nullptr, WNOHANG);
}

Result<ExitStatus> Process::wait(Duration timeout) {
    if (status_) return *status_;
    int status = 0;
    pid_t ended = 0;
    const bool answered = native::poll_until(timeout, [&] {
        // Without a time limit the kernel does the waiting; otherwise the call returns 0 at once
        // while the child runs, and `poll_until` asks again.
        ended = waitpid(native_id_, &status, timeout == forever ? 0 : WNOHANG);
        return ended > 0 || (ended < 0 && errno != EINTR);
    });
    if (!answered) return Error::Timeout;
    if (ended < 0) return native::last_error();
    // Stored because the kernel hands out a status only once. An exit with 3 gives code 3 and
    // signal 0; an end by SIGKILL gives code 0 and signal 9.
    status_ = WIFSIGNALED(status) ? ExitStatus{.signal = WTERMSIG(status)} : ExitStatus{.code = WEXITSTATUS(status)};
    return *status_;
}

void Process::terminate() const {
    send(SIGTERM);
}

void Process::kill() const {
    send(SIGKILL);
}

// Native id 0 must not get through, because kill would take it for our whole process group.
void Process::send(int signal) const {
    // Once it has been waited for, its native id may be another's.
    if (native_id_ != 0 && !status_) ::kill(native_id_, signal);
}

Result<ExitStatus> run_program(std::string_view program, const std::vector<std::string>& arguments,
                               const StartOptions& options) {
    return TRY(Process::start(program, arguments, options)).wait();
}

}  // namespace tellurin::host
