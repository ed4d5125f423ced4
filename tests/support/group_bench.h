// A configuration to try keyword groups on, within the test's own process. Link `group_bench`.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "change/change_driver.h"
#include "config/cfg_file.h"
#include "groups/response_records.h"
#include "support/logging_sandbox.h"

namespace tellurin::testing {

/// The subkeywords of one recorded group, with their values less any padding.
using RecordedGroup = std::map<std::string, std::string>;

/// A group on one line: `group("SDLC_DLC", "NAME=1; COPY=0")`.
std::string group(std::string_view keyword, std::string_view lines = {});

/// A response text and all that applying it reports.
struct GroupCase {
    std::string text;
    Messages messages;
};

/// Starts with a new server's configuration, made from the shipped template and defaults, in the current directory.
class GroupBench : public LoggingSandbox {
protected:
    GroupBench() { start_over(); }

    void start_over(WorkstationLevel level = WorkstationLevel::Server);

    /// Hands the groups to their writers, without a verify. The lines that were reported are in `log`.
    Messages apply(std::string_view text);
    /// The whole change phase. Only after it can node definitions be recorded. `log` has the verify's lines too.
    StepResult apply_and_verify(std::string_view text);

    /// What a recording by this model text writes, with LF line ends. A failed recording fails the test.
    std::string record_model(std::string_view model);
    /// The same for everything of the groups that the blank-separated keywords name.
    std::string record(std::string_view keywords);
    std::vector<RecordedGroup> recorded(std::string_view keyword);

    /// Each text gives its messages, and leaves the profile byte for byte as it was.
    void expect_refusals(std::initializer_list<GroupCase> cases);
    /// The recording of these groups, applied to a new configuration, gives the same recording and the same stored
    /// items and records, apart from their headers. It is verified if the old one was, and the test goes on with it.
    void expect_replay(std::string_view keywords);

    /// The profile itself, for looking at stored fields or spoiling them. Let it go before the next `apply`.
    CfgFile open() const { return CfgFile::OPEN_CFG_FILE(names.file(".CFG"), CfgMode::Update).value(); }

    template <Layout T>
    T stored(const FieldValue& key = "") const {
        return open().read<T>(key).value();
    }
    template <Layout T>
    void replace(const FieldValue& key, const T& entry) const {
        EXPECT_TRUE(open().write_entry(T::type, key, WriteMode::Replace, bytes_of(entry)));
    }

    CONFIG_NAMES names{R"(C:\WORK\)", "DEMO"};
    ChangeState state;  ///< of `apply_and_verify`
    std::string log;

private:
    std::string record_requests(const RecordPool& wanted);
    std::map<std::string, std::string> stored_entries() const;
};

}  // namespace tellurin::testing
