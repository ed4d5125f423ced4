// What tlsetup and capture leave behind when the disk fails, when they are killed, and when many run at once.

#include <tellurin/nodedef2.h>
#include <tellurin/respdrv.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <set>
#include <span>

#include "base/text.h"
#include "cfgutil/control_info.h"
#include "formats/profile_header.h"
#include "formats/record_header.h"
#include "host/clock.h"
#include "host/drives.h"
#include "host/files.h"
#include "profile/client.h"
#include "support/site.h"

namespace tellurin::testing {
namespace {

namespace fs = std::filesystem;

using host::Fault;
using ::testing::AnyOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

using Files = std::map<std::string, std::string>;

constexpr int killed = 128 + SIGKILL;

constexpr const char* first_configuration = R"(
TLINSTALLOVERVIEW = Y
CONFIGWSID = DESK1
WORKSTATION = (
    COMMENT = Before
    LOAD_SNA_APPC = Y
)
LOCAL_CP = (
    NAME = NET.BRANCH
    CP_ALIAS = BRANCH
)
USER_ID_PASSWORD = (
    NAME = CLERK
    PASSWORD = OLD
)
)";

/// Touches each file of the configuration, and each kind of installed file.
constexpr const char* change = R"(
TLINSTALLGLOSSARY = Y
CONFIGSYSLINE = SET BRANCH=1
CONFIGWSID = DESK7
WORKSTATION = (
    COMMENT = After
)
MODE = (
    NAME = NIGHT
)
USER_ID_PASSWORD = (
    NAME = AUDITOR
    PASSWORD = NEW
)
)";

std::string mode(int number) {
    return concat("MODE = (\n NAME = RUN", number, "\n)\n");
}

/// A profile says in its header when it was verified, and beside each entry when that was written.
std::string without_times(std::string profile) {
    const ByteSpan bytes(reinterpret_cast<uint8_t*>(profile.data()), profile.size());
    auto header = load_padded<PROFILE_HEADER>(bytes);
    header.ndf_time = header.sec_time = header.cf2_time = {};
    header.verified_at = {};
    store(bytes, 0, header);

    static const int first_year = host::local_time().year;
    for (const int year : {first_year, first_year + 1}) {
        const Le16 stored = static_cast<uint16_t>(year);
        size_t at = sizeof header;
        while ((at = profile.find(text_of(bytes_of(stored)), at)) != std::string::npos) {
            store(bytes, at - offsetof(WriteStamp, year), WriteStamp{});
        }
    }
    return profile;
}

/// By their native paths below drive C:, the files that are not logs, inputs of a run, or kept from a failed one.
Files drive_contents() {
    Files files;
    for (const std::string directory : {"TLLIB", "VNT", "VNT/INSTALL/TLRI"}) {
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(concat(host::root(), "/C/", directory), missing)) {
            const std::string name = entry.path().filename();
            if (!entry.is_regular_file() || name.ends_with(".LOG") || name.starts_with("TLR0")) continue;
            files[concat(directory, '/', name)] = host::read_native_file(entry.path()).value();
        }
    }
    if (const auto profile = files.find("TLLIB/DEMO.CFG"); profile != files.end()) {
        profile->second = without_times(profile->second);
    }
    return files;
}

bool is_work_file(std::string_view name) {
    return name.starts_with("VNT/INSTALL/");
}

/// Each try is a whole run and there are thousands, so a quick test takes only every so-manyth operation. The Makefile
/// asks for all of them.
const uint64_t stride = getenv("TELLURIN_FULL_SWEEP") ? 1 : 17;

/// One of several tests that share the operations of a job between them.
struct Shard {
    Fault fault;
    std::optional<host::FileOperation> only;  ///< the operations that fail, when not all of them
    uint64_t number;                          ///< from 0
    uint64_t count;
    std::optional<host::FileOperation> then_also = {};  ///< fails from the fault on
};

/// A disk that is full, one on which files can still be read and written but no longer renamed or deleted, and a file
/// system that cannot give a file a second name.
constexpr host::FileOperation lasting_faults[] = {host::FileOperation::Write, host::FileOperation::Name,
                                                  host::FileOperation::Link};

/// `lasting` are the kinds of operation of the job that a lasting fault takes away.
std::vector<Shard> shards(uint64_t count, std::span<const host::FileOperation> lasting) {
    std::vector<Shard> all;
    for (const Fault fault : {Fault::FailOnce, Fault::FailFromThenOn, Fault::Kill}) {
        for (uint64_t number = 0; number < count; ++number) all.push_back({fault, std::nullopt, number, count});
    }
    const uint64_t fewer = std::max<uint64_t>(count / 4, 1);
    for (const host::FileOperation only : lasting) {
        for (uint64_t number = 0; number < fewer; ++number) all.push_back({Fault::FailFromThenOn, only, number, fewer});
    }
    return all;
}

void PrintTo(const Shard& shard, std::ostream* stream) {
    constexpr const char* faults[] = {"FailOnce", "FailFromThenOn", "Kill"};
    const char* name = faults[to_number(shard.fault)];
    if (shard.only == host::FileOperation::Write) name = "DiskFull";
    if (shard.only == host::FileOperation::Name) name = "NamesFail";
    if (shard.only == host::FileOperation::Link) name = "LinksFail";
    if (shard.then_also) name = "FillsUp";
    *stream << name << shard.number;
}

class Sweep : public Site, public ::testing::WithParamInterface<Shard> {
protected:
    void SetUp() override {
        ASSERT_THAT(apply(first_configuration), Succeeds());
        ASSERT_THAT(filed(), SizeIs(4));
        fs::copy(drive_, saved_drive_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        for (const auto& entry : fs::recursive_directory_iterator(drive_)) {
            saved_times_[entry.path()] = entry.last_write_time();
        }
    }

    /// Calls `job` on the installed workstation with each of this shard's plans, until one has found nothing to spoil.
    void sweep(const std::function<void(const host::Variables&)>& job) const {
        const auto [fault, only, number, count, then_also] = GetParam();
        // A job has far fewer operations of one kind, so each of them is taken.
        const uint64_t step = only ? 1 : stride;
        const uint64_t first = 1 + number * step;
        for (uint64_t at = first; !HasFailure(); at += count * step) {
            SCOPED_TRACE(concat("with a fault at operation ", at));
            restore_drive();
            host::plan_fault(std::nullopt);
            job({{"TELLURIN_FAULT", host::FaultPlan{fault, at, only, then_also}.text()}});
            if (host::fault_has_struck()) continue;
            EXPECT_GT(at, first) << "no fault has struck";
            return;
        }
    }

    static bool is_killed() { return GetParam().fault == Fault::Kill && host::fault_has_struck(); }

    /// Each file of the configuration that is there opens with the reader that the product uses for it.
    static void expect_configuration_opens() {
        const auto profile = Profile::open(concat(configuration, ".CFG"));
        EXPECT_TRUE(profile && profile->read_header()) << "the profile does not open";
        const auto reads = [](const char* extension, auto read) {
            if (!host::exists(concat(configuration, extension))) return;
            PROFILE_HEADER header{};
            CONTROL_INFO control;
            control.profile_header = &header;
            EXPECT_EQ(read(control), 0) << extension << " does not read back";
        };
        reads(".NDF", [](CONTROL_INFO& control) { return READ_ASCII_FILE(configuration, nullptr, &control); });
        reads(".CF2", [](CONTROL_INFO& control) { return READ_BINARY_FILE(configuration, &control); });
        reads(".SEC", [](CONTROL_INFO& control) { return READ_SECURITY_FILE(configuration, &control); });
    }

private:
    /// Files that still have their time have not been touched, and stay.
    void restore_drive() const {
        std::vector<fs::path> changed;
        for (const auto& entry : fs::recursive_directory_iterator(drive_)) {
            const auto saved = saved_times_.find(entry.path().native());
            if (saved == saved_times_.end() || (is_plain_file(entry) && saved->second != entry.last_write_time())) {
                changed.push_back(entry.path());
            }
        }
        for (const fs::path& path : changed) fs::remove_all(path);
        for (const auto& [path, time] : saved_times_) {
            if (fs::exists(path)) continue;
            fs::copy(saved_drive_ + path.substr(drive_.size()), path, fs::copy_options::copy_symlinks);
            // A verify decides by the times what it has to do.
            if (!fs::is_symlink(path)) fs::last_write_time(path, time);
        }
    }

    static bool is_plain_file(const fs::directory_entry& entry) {
        return !entry.is_symlink() && entry.is_regular_file();
    }

    const std::string drive_ = host::root() + "/C";
    const std::string saved_drive_ = scratch_directory() + "/drive";
    std::map<std::string, fs::file_time_type> saved_times_;
};

using SpoiltRun = Sweep;
INSTANTIATE_TEST_SUITE_P(, SpoiltRun, ::testing::ValuesIn(shards(16, lasting_faults)),
                         ::testing::PrintToStringParamName());

TEST_P(SpoiltRun, LosesNothingAndCanBeRepeated) {
    const Files before = drive_contents();
    const Files filed_before = filed();
    ASSERT_THAT(apply(change), Succeeds());
    const Files after = drive_contents();
    const std::string recording = record();

    std::set<Files> repeated_from;
    sweep([&](const host::Variables& plan) {
        const RunReport report = apply(change, plan);
        SCOPED_TRACE(::testing::PrintToString(report));
        Files left = drive_contents();
        for (const auto& [name, bytes] : after) {
            const auto in = [&name = name](const Files& files) {
                return files.contains(name) ? std::optional(files.at(name)) : std::nullopt;
            };
            const bool may_be_old = report.status > 1;
            EXPECT_TRUE(in(left) == bytes || (may_be_old && in(left) == in(before))) << name;
        }
        if (is_killed()) {
            EXPECT_EQ(report.status, killed);
        } else if (report.status > 1) {
            EXPECT_THAT(report.status, AnyOf(3, 4));
            EXPECT_THAT(report.output + report.errors, ContainsRegex("[0-9]{4}E:|tlsetup: cannot"));
            // The configuration is never damaged, so a message that says so would send the user to an older backup.
            EXPECT_FALSE(report.printed(message_id(Msg::NotAProfile).text()));
            // A disk that fails for good may keep a file that has been filed from being taken back, which is reported.
            if (filed() != filed_before) {
                EXPECT_EQ(GetParam().fault, Fault::FailFromThenOn);
                EXPECT_THAT(report.output + report.errors, HasSubstr(message_id(Msg::ConfigFileLeftNew).text()));
                // The disk may not even tell what it holds.
                EXPECT_THAT(report.output, Not(HasSubstr("Nothing was filed")));
                const bool told = report.output.find("Only the files listed were filed") != std::string::npos;
                for (const auto& [extension, bytes] : told ? filed() : Files()) {
                    const bool listed = report.output.find(concat("DEMO", extension, '\n')) != std::string::npos;
                    const auto old = filed_before.find(extension);
                    EXPECT_EQ(listed, old == filed_before.end() || old->second != bytes) << extension;
                }
            }
        }

        // Most faults leave the same as the one before.
        if (std::erase_if(left, [](const auto& file) { return is_work_file(file.first); }) != 0) left["work files"];
        if (!repeated_from.insert(left).second) return;
        expect_configuration_opens();
        EXPECT_THAT(apply(change), Succeeds());
        EXPECT_EQ(record(), recording);
        const Files mended = drive_contents();
        for (const auto& [name, bytes] : mended) EXPECT_TRUE(after.contains(name) && after.at(name) == bytes) << name;
        for (const auto& [name, bytes] : after) EXPECT_TRUE(mended.contains(name)) << name;
    });
}

/// A rename fails, and the disk takes no write from then on.
std::vector<Shard> filling_disk(uint64_t count) {
    std::vector<Shard> all;
    for (uint64_t number = 0; number < count; ++number) {
        all.push_back({Fault::FailOnce, host::FileOperation::Name, number, count, host::FileOperation::Write});
    }
    return all;
}

using FillingDisk = Sweep;
INSTANTIATE_TEST_SUITE_P(, FillingDisk, ::testing::ValuesIn(filling_disk(4)), ::testing::PrintToStringParamName());

TEST_P(FillingDisk, NeverLeavesTheConfigurationPartlyChanged) {
    const auto configuration_files = [this] {
        Files files = filed();
        files[".CFG"] = without_times(files[".CFG"]);
        return files;
    };
    const Files before = configuration_files();
    ASSERT_THAT(apply(change), Succeeds());
    const Files after = configuration_files();
    ASSERT_THAT(after, SizeIs(4));

    sweep([&](const host::Variables& plan) {
        const RunReport report = apply(change, plan);
        SCOPED_TRACE(::testing::PrintToString(report));
        const Files left = configuration_files();
        EXPECT_TRUE(left == before || left == after);
        if (report.status <= 1) {
            EXPECT_EQ(left, after);
        }
    });
}

using SpoiltCapture = Sweep;
// A capture gives no file a second name.
INSTANTIATE_TEST_SUITE_P(, SpoiltCapture, ::testing::ValuesIn(shards(4, std::span(lasting_faults).first(2))),
                         ::testing::PrintToStringParamName());

TEST_P(SpoiltCapture, RecordsNothingWrongAndKeepsTheOldRecordingWhenItFails) {
    constexpr const char* file = R"(C:\RSP\OUT.RSP)";
    constexpr const char* old_recording = "* Last week's\r\n";
    const auto capture = [&](const host::Variables& plan) { return run("CAPTURE", {configuration, "/O", file}, plan); };
    const Files before = drive_contents();
    ASSERT_EQ(capture({}).status, RECORD_DONE);
    const std::string recording = contents(file);
    ASSERT_THAT(recording, HasSubstr("NET.BRANCH"));

    sweep([&](const host::Variables& plan) {
        put(file, old_recording);
        const Outcome outcome = capture(plan);
        SCOPED_TRACE(outcome.output + outcome.errors);
        EXPECT_EQ(outcome.status == killed, is_killed());
        if (outcome.status <= RECORD_WARNINGS) {
            // What could not be read is left out, with a warning.
            const std::string text = contents(file);
            if (text != recording) {
                EXPECT_THAT(outcome.output + outcome.errors, ContainsRegex("WIB[0-9]{4}W:"));
            }
            for (const std::string_view line : split_lines(text)) {
                if (!line.starts_with('*')) {
                    EXPECT_THAT(recording, HasSubstr(std::string(line)));
                }
            }
        } else {
            EXPECT_THAT(outcome.status, AnyOf(RECORD_FAILED, killed));
            EXPECT_THAT(contents(file), AnyOf(old_recording, recording));
        }
        const Files left = drive_contents();
        for (const auto& [name, bytes] : before) EXPECT_TRUE(left.contains(name) && left.at(name) == bytes) << name;

        if (outcome.status == RECORD_DONE) return;
        EXPECT_EQ(capture({}).status, RECORD_DONE);
        EXPECT_EQ(contents(file), recording);
    });
}

class ManyRuns : public Site {
protected:
    /// Starts tlsetup on a response file of its own. The result is its exit status.
    std::function<int()> job(int number, std::string_view lines, const std::string& root) const {
        const std::string file = concat(scratch_directory(), "/RUN", number, ".RSP");
        const std::string text = concat("TLUSERCFG = DEMO\n", lines, mode(number));
        std::ofstream(file) << text;
        return [=, this] { return run("TLSETUP", {"--root", root, "--no-window", file}).status; };
    }
};

TEST_F(ManyRuns, OnOneRootAllTakeEffect) {
    constexpr int count = 8;
    ASSERT_THAT(apply(first_configuration), Succeeds());
    std::list<Fork> runs;
    for (int number = 0; number < count; ++number) runs.emplace_back(job(number, "TLUPDATETYPE = 3\n", host::root()));
    for (Fork& one : runs) EXPECT_EQ(one.wait(), 0);

    const std::string recording = record("MODE");
    for (int number = 0; number < count; ++number) EXPECT_THAT(recording, HasSubstr(concat("NAME = RUN", number)));
}

TEST_F(ManyRuns, OnDifferentRootsDoNotMeet) {
    // The first run stands still in its user exit, with all that it holds, until the second has ended.
    put_script(R"(C:\RSP\HOLD)", "echo >../RSP/HELD; while [ -e ../RSP/HELD ]; do sleep 0.05; done");
    Fork first([&] { return apply(concat("USEREXIT = HOLD\n", first_configuration, mode(1))).status; });
    ASSERT_TRUE(eventually([] { return !contents(R"(C:\RSP\HELD)").empty(); }));

    const std::string other_root = scratch_directory() + "/other";
    EXPECT_EQ(job(2, concat("TLUPDATETYPE = 1\n", first_configuration), other_root)(), 0);
    ASSERT_TRUE(host::delete_file(R"(C:\RSP\HELD)"));
    EXPECT_EQ(first.wait(), 0);

    const auto holds_only = [](const char* own, const char* other) {
        return ::testing::AllOf(HasSubstr(own), Not(HasSubstr(other)));
    };
    EXPECT_THAT(filed()[".NDF"], holds_only("RUN1", "RUN2"));
    EXPECT_THAT(host::read_native_file(other_root + "/C/TLLIB/DEMO.NDF").value_or(""), holds_only("RUN2", "RUN1"));
}

}  // namespace
}  // namespace tellurin::testing
