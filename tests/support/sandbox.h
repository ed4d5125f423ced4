#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/faults.h"
#include "host/process.h"

namespace tellurin::testing {

/// What a program did.
struct Outcome {
    int status = 0;  ///< its exit code, or 128 and the signal that ended it
    std::string output;
    std::string errors;
};

/// A copy of this process that runs `body` and exits with its result. It is killed when the object goes.
class Fork {
public:
    explicit Fork(const std::function<int()>& body);
    Fork(const Fork&) = delete;
    Fork& operator=(const Fork&) = delete;
    ~Fork() { kill(); }

    /// The status as in `Outcome`.
    int wait();
    /// SIGKILL; returns when the process is gone.
    void kill();
    void send_signal(int signal) const;

private:
    int native_id_;
    int status_ = -1;
};

/// Gives a test an empty root of its own with C:\ as its current directory, and cuts the product's fixed pauses short.
/// Settings are variables: `host::set_variable("TELLURIN_CODE_PAGE", "932")` holds for the test and its programs.
class Sandbox : public ::testing::Test {
protected:
    Sandbox();
    ~Sandbox() override;

    /// Empties drive C:, for the next case of a table.
    static void clear_drive();

    /// A native directory outside the root that goes away with the test.
    const std::string& scratch_directory() const { return scratch_; }

    /// Runs a program of the installation, "CAPTURE", or one by its native path, with no input.
    Outcome run(std::string_view program, const std::vector<std::string>& arguments = {},
                const host::Variables& variables = {}) const;

private:
    std::string directory_;
    std::string scratch_;
};

/// Writes a file, and any directories it needs. Like `contents`, it bypasses sharing modes and planned faults.
void put(std::string_view path, std::string_view contents);
/// The same for a script that can be run.
void put_script(std::string_view path, std::string_view commands);
/// The file's bytes; empty when it is missing.
std::string contents(std::string_view path);
/// The name and the bytes of each file in a directory.
std::map<std::string, std::string> snapshot(std::string_view directory);

/// The native path of a `tellurin_test_program`, and of a file of the source tree.
std::string test_program(std::string_view name);
std::string source_file(std::string_view relative);

/// Waits for something that another process will make true; false when it has not after half a minute.
bool eventually(const std::function<bool()>& condition);

/// Runs `job` with a fault at its first file operation, then at its second, and so on until it has none left to spoil.
/// `prepare` and `check` run before and after each try, free of faults. For `Fault::Kill` the job runs in a `Fork`.
void sweep_faults(host::Fault fault, const std::function<void()>& prepare, const std::function<void()>& job,
                  const std::function<void()>& check, std::optional<host::FileOperation> only = {});

}  // namespace tellurin::testing
