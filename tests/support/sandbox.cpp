#include "support/sandbox.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "base/drive_path.h"
#include "base/text.h"
#include "host/drives.h"
#include "host/files.h"

namespace tellurin::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int signal_status_base = 128;

std::string native_contents(const std::string& native) {
    const std::ifstream file(native, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string tests_directory() {
    return host::library_directory() + "/../tests";
}

/// Whatever the developer's own shell has set must not reach a test.
void forget_product_variables() {
    for (const auto& variable : host::variables()) {
        const std::string& name = variable.first;
        if (name.starts_with("TELLURIN_") || name.starts_with("WIB_") || name.ends_with("DPATH") || name == "PATH") {
            host::unset_variable(name);
        }
    }
}

}  // namespace

Fork::Fork(const std::function<int()>& body) {
    std::fflush(nullptr);
    native_id_ = fork();
    if (native_id_ < 0) std::abort();
    if (native_id_ != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int result = [&]() noexcept { return body(); }();
    std::fflush(nullptr);
    _exit(result);
}

int Fork::wait() {
    int status = 0;
    if (status_ < 0 && waitpid(native_id_, &status, 0) == native_id_) {
        status_ = WIFSIGNALED(status) ? signal_status_base + WTERMSIG(status) : WEXITSTATUS(status);
    }
    return status_;
}

void Fork::kill() {
    send_signal(SIGKILL);
    wait();
}

void Fork::send_signal(int signal) const {
    if (status_ < 0) ::kill(native_id_, signal);
}

Sandbox::Sandbox() : directory_(fs::temp_directory_path() / "tellurin-XXXXXX") {
    if (!mkdtemp(directory_.data())) std::abort();
    scratch_ = directory_ + "/scratch";
    fs::create_directory(scratch_);
    const std::string root = directory_ + "/root";
    fs::create_directories(concat(root, '/', host::boot_drive));
    fs::current_path(concat(root, '/', host::boot_drive));
    host::use_root(root);

    forget_product_variables();
    host::set_variable("TELLURIN_PAUSE_LIMIT", "10");
    host::set_variable("TELLURIN_SKIP_FLUSH", "1");
}

Sandbox::~Sandbox() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(directory_, ignored);
}

void Sandbox::clear_drive() {
    const std::string top = concat(host::boot_drive, ":\\");
    ASSERT_TRUE(host::enter_directory(top));
    for (const auto& entry : fs::directory_iterator(host::native_path(top).value())) fs::remove_all(entry);
}

Outcome Sandbox::run(std::string_view program, const std::vector<std::string>& arguments,
                     const host::Variables& variables) const {
    static std::atomic<int> runs;
    const std::string streams = concat(directory_, "/run-", getpid(), '-', ++runs);
    const host::StartOptions options{
        .native = program.starts_with('/'),
        .variables = variables,
        .input = "/dev/null",
        .output = streams + ".out",
        .error_output = streams + ".err",
    };
    const auto status = host::run_program(program, arguments, options);
    if (!status) {
        ADD_FAILURE() << "cannot run " << program << ": " << host::describe(status.error());
        return {.status = -1};
    }
    return {status->signal != 0 ? signal_status_base + status->signal : status->code, native_contents(options.output),
            native_contents(options.error_output)};
}

void put(std::string_view path, std::string_view contents) {
    ASSERT_TRUE(host::make_directories(directory_of(host::full_path(path).value()))) << path;
    std::ofstream file(host::native_path(path).value(), std::ios::binary);
    ASSERT_TRUE((file << contents).flush()) << path;
}

void put_script(std::string_view path, std::string_view commands) {
    put(path, concat("#!/bin/sh\n", commands, '\n'));
    fs::permissions(host::native_path(path).value(), fs::perms::owner_exec, fs::perm_options::add);
}

std::string contents(std::string_view path) {
    return native_contents(host::native_path(path).value_or(""));
}

std::map<std::string, std::string> snapshot(std::string_view directory) {
    std::map<std::string, std::string> files;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(host::native_path(directory).value_or(""), missing)) {
        if (entry.is_regular_file()) files[entry.path().filename()] = native_contents(entry.path());
    }
    return files;
}

std::string test_program(std::string_view name) {
    return concat(tests_directory(), '/', name);
}

std::string source_file(std::string_view relative) {
    return concat(trim(native_contents(tests_directory() + "/source-directory"), "\n"), '/', relative);
}

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

void sweep_faults(host::Fault fault, const std::function<void()>& prepare, const std::function<void()>& job,
                  const std::function<void()>& check, std::optional<host::FileOperation> only) {
    for (uint64_t at = 1; !::testing::Test::HasFailure(); ++at) {
        SCOPED_TRACE(concat("with a fault at operation ", at));
        prepare();
        const auto spoilt_job = [&] {
            host::plan_fault(host::FaultPlan{fault, at, only});
            job();
            return 0;
        };
        if (fault == host::Fault::Kill) {
            EXPECT_THAT(Fork(spoilt_job).wait(), ::testing::AnyOf(0, signal_status_base + SIGKILL));
        } else {
            spoilt_job();
        }
        const bool struck = host::fault_has_struck();
        host::plan_fault(std::nullopt);
        check();
        if (struck) continue;
        EXPECT_GT(at, 1U) << "the job made no file operation";
        return;
    }
}

}  // namespace tellurin::testing
