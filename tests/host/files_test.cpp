/*
 * Checks the host layer that puts drive letters, names without regard to case, sharing modes and
 * numbered errors on top of native files. The tests run in a sandbox whose root holds a directory
 * for a drive; many act through the layer and look at the native files, or the reverse. Child
 * processes show what holds between processes, and planned faults show what a failed or killed
 * operation leaves behind. A fault plan set in a test applies to the operations after it, so the
 * order of steps around it matters.
 */
#include "host/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "base/text.h"
#include "host/drives.h"
#include "host/environment.h"
#include "host/ini_file.h"
#include "support/sandbox.h"

namespace tellurin::host {
namespace {

using namespace std::literals;
using namespace tellurin::testing;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Key;
using ::testing::Not;
using ::testing::Pair;
using ::testing::StartsWith;

using Drives = Sandbox;
using Files = Sandbox;

TEST_F(Drives, NoPathLeavesItsDrive) {
    put(R"(C:\Dir\Sub\File.txt)", "inside");
    ASSERT_TRUE(change_directory(R"(\DIR\sub)"));
    // Two steps up from C:\Dir\Sub reach the root, and further ones stay there. The last path has
    // no separator after the colon, so it starts from the current directory of C.
    for (const auto path : {R"(..\..\..\..\dir\SUB\FILE.TXT)", "C:../../../C/../dir/sub/./file.txt", "c:file.TXT"}) {
        EXPECT_EQ(read_file(path).value_or(""), "inside") << path;
    }
    for (const auto path : {R"(..\..\..\settings)"sv, "/etc/passwd"sv, "C:/../../scratch"sv, R"(\\..\.run)"sv}) {
        // A path may be refused, for which value_or() supplies a text that passes; otherwise it
        // must lie under the directory of C. The final slash keeps a neighbour such as C2 from
        // matching.
        EXPECT_THAT(native_path(path).value_or(root() + "/C/"), StartsWith(root() + "/C/")) << path;
    }
    // The sv suffix keeps the full length, so the zero byte in the first name reaches the check
    // instead of ending the string.
    for (const auto path : {"A\0B"sv, "A|B"sv, R"(A*\B)"sv, "C:C:X"sv}) {
        EXPECT_TRUE(native_path(path).failed_with(Error::InvalidName)) << path;
    }
    EXPECT_TRUE(full_path(std::string(260, 'A')).failed_with(Error::InvalidName));
}

TEST_F(Drives, FindNamesWithoutRegardToCaseAndOnlyThroughDirectories) {
    ASSERT_TRUE(make_directories(R"(C:\Mixed\Deeper)"));
    ASSERT_TRUE(write_file(R"(C:\Mixed\Case.Txt)", "x"));
    const std::string drive = root() + "/C";
    // Parts that exist take their spelling from the disk; a last part that does not exist keeps
    // the spelling asked for.
    const std::pair<const char*, std::string> found[] = {
        {R"(C:\Mixed\Case.Txt)", drive + "/Mixed/Case.Txt"},
        {R"(C:\Mixed\CASE.TXT)", drive + "/Mixed/Case.Txt"},
        {R"(C:\MIXED\case.txt)", drive + "/Mixed/Case.Txt"},
        {R"(C:\mixed\DEEPER\New.Txt)", drive + "/Mixed/Deeper/New.Txt"},
        {R"(C:\Mixed\New.Txt)", drive + "/Mixed/New.Txt"},
    };
    // The second time through, names are found by the spellings of their directories found the first time.
    for (int time = 0; time < 2; ++time) {
        for (const auto& [path, native] : found) EXPECT_EQ(native_path(path).value_or(""), native) << path;
    }
    // A file in the middle of a path fails just like a directory that does not exist, in either
    // spelling.
    for (const auto path : {R"(C:\Mixed\Case.Txt\X)", R"(C:\NONE\X)", R"(C:\mixed\case.txt\X)"}) {
        EXPECT_TRUE(native_path(path).failed_with(Error::PathNotFound)) << path;
    }
    // A name found once follows what the disk says later.
    ASSERT_EQ(rename((drive + "/Mixed/Case.Txt").c_str(), (drive + "/Mixed/CASE.txt").c_str()), 0);
    // The rename went straight to the system, so the layer has to notice by itself that the
    // spelling it found before is out of date.
    EXPECT_EQ(native_path(R"(C:\Mixed\case.txt)").value_or(""), drive + "/Mixed/CASE.txt");
    ASSERT_EQ(unlink((drive + "/Mixed/CASE.txt").c_str()), 0);
    // With the file gone, the name is new again and keeps the spelling asked for.
    EXPECT_EQ(native_path(R"(C:\Mixed\case.txt)").value_or(""), drive + "/Mixed/case.txt");
    // So does a directory.
    ASSERT_EQ(rename((drive + "/Mixed").c_str(), (drive + "/MIXED").c_str()), 0);
    EXPECT_EQ(native_path(R"(C:\mixed\DEEPER\New.Txt)").value_or(""), drive + "/MIXED/Deeper/New.Txt");
    EXPECT_EQ(native_path(R"(C:\mixed\New.Txt)").value_or(""), drive + "/MIXED/New.Txt");
}

TEST_F(Drives, ANameOrADriveThatAppearsRightAfterALookIsSeen) {
    ASSERT_TRUE(make_directories(R"(C:\Mixed)"));
    const std::string directory = root() + "/C/Mixed";
    // Each round asks for a name that does not exist, creates it natively in small letters and
    // asks again at once. A remembered directory listing checked only against a coarse
    // modification time could miss the new file, and fifty rounds give that many chances to catch
    // it.
    for (int late = 0; late < 50; ++late) {
        const std::string asked = concat(R"(C:\Mixed\LATE)", late, ".TXT");
        ASSERT_EQ(native_path(asked).value_or(""), concat(directory, "/LATE", late, ".TXT"));
        const std::string made = concat(directory, "/late", late, ".txt");
        std::fclose(std::fopen(made.c_str(), "w"));
        EXPECT_EQ(native_path(asked).value_or(""), made);
    }

    EXPECT_THAT(drives(), Not(Contains('D')));
    ASSERT_EQ(mkdir((root() + "/D").c_str(), 0700), 0);
    EXPECT_THAT(drives(), Contains('D'));
}

TEST_F(Drives, EachKeepsItsDirectoryAndChildrenSeeThem) {
    ASSERT_TRUE(write_file("X", ""));
    const std::string outside = drive_path(scratch_directory() + "/note.txt").value();
    put(outside, "attached");
    put(R"(C:\WORK\A)", "");
    ASSERT_TRUE(change_directory(R"(C:\WORK)"));
    // Changing the drive must leave the directory of C alone, so that going back to C makes
    // C:\WORK current again, as the first child reports.
    ASSERT_TRUE(set_current_drive(outside[0]));
    EXPECT_EQ(current_directory('C').value(), R"(C:\WORK)");
    EXPECT_EQ(drive_path(root() + "/C/WORK/A").value(), R"(C:\WORK\A)");

    ASSERT_TRUE(set_current_drive('c'));
    EXPECT_EQ(run(test_program("host_child"), {"directory"}).output, R"(C:\WORK)");
    EXPECT_EQ(run(test_program("host_child"), {"read", outside}).output, "attached");
    // With sh -c, the first argument after the script becomes $0. The shell thus changes to /usr
    // and then turns into the child, which reports that native directory as the root of a drive.
    EXPECT_EQ(run("/bin/sh", {"-c", "cd /usr && exec $0 directory", test_program("host_child")}).output, R"(W:\)");
}

TEST_F(Files, FailWithTheNumbersThatCallersTest) {
    put(R"(C:\D\F)", "x");
    put(R"(C:\D\G)", "y");
    ASSERT_TRUE(set_read_only(R"(D\G)", true));
    // Callers tell failures apart by number: 2 is file not found, 3 path not found, 5 access
    // denied, 18 no more files and 110 open failed. The same missing file gives 2 from file_info()
    // but 110 from File::open(). In the search path, the missing drive Q: is passed over and does
    // not turn the result into 3.
    const std::pair<uint16_t, int> results[] = {
        {code_of(file_info(R"(D\NONE)")), 2},
        {code_of(delete_file(R"(D\NONE)")), 2},
        {code_of(copy_file(R"(D\NONE)", "T")), 2},
        {code_of(search_path(R"(C:\;Q:\;C:\D)", "NONE")), 2},
        {code_of(file_info(R"(NONE\F)")), 3},
        {code_of(File::open(R"(Q:\F)")), 3},
        {code_of(change_directory(R"(D\F)")), 3},
        {code_of(make_directory("d")), 5},
        {code_of(copy_file(R"(D\G)", R"(D\F)", IfExists::Fail)), 5},
        {code_of(write_file(R"(D\G)", "")), 5},
        {code_of(delete_file(R"(D\G)")), 5},
        {code_of(remove_directory("D")), 5},
        {code_of(find_files(R"(D\*.CFG)")), 18},
        {code_of(File::open(R"(D\NONE)")), 110},
        {code_of(File::open(R"(D\f)", {.access = Access::Write, .disposition = Disposition::CreateNew})), 110},
    };
    // The row number comes from the element's address, so the loop must take a reference; a copy
    // would not lie in the array.
    for (const auto& result : results) EXPECT_EQ(result.first, result.second) << "row " << &result - results;
}

TEST_F(Files, AProductFileIsSoughtAlongPathBeforeDpath) {
    // C:\NONE does not exist and must not stop the search. DPATH supplies the file only until one
    // appears along PATH.
    set_variable("PATH", R"(C:\NONE;C:\BIN)");
    set_variable("DPATH", R"(C:\DATA)");
    put(R"(C:\DATA\TOOL.EXE)", "");
    EXPECT_EQ(search_program_and_data_paths("TOOL.EXE").value_or(""), R"(C:\DATA\TOOL.EXE)");
    put(R"(C:\BIN\TOOL.EXE)", "");
    EXPECT_EQ(search_program_and_data_paths("TOOL.EXE").value_or(""), R"(C:\BIN\TOOL.EXE)");
    EXPECT_TRUE(search_program_and_data_paths("NONE.EXE").failed_with(Error::FileNotFound));
}

TEST_F(Files, SharingModesHoldAcrossProcessesUntilTheHolderIsKilled) {
    put("F", "kept");
    // READY is written after the file is open, so the parent cannot test too early. Waiting for a
    // condition that is never true keeps the child, and with it the open file, alive.
    Fork holder([] {
        const auto file = File::open("F", {Access::Read, Sharing::DenyWrite});
        put("READY", "");
        return eventually([] { return false; });
    });
    ASSERT_TRUE(eventually([] { return exists("READY"); }));

    // Truncation must not happen before the sharing check: a refused opening that had already
    // emptied the file would show in the contents below.
    const OpenMode truncating{Access::Write, Sharing::DenyNone, Disposition::CreateOrTruncate};
    EXPECT_TRUE(File::open("f", {Access::Read, Sharing::DenyWrite}));
    for (const uint16_t code : {code_of(File::open("f", truncating)), code_of(write_file("F", "new")),
                                code_of(File::open("F", {Access::Read, Sharing::DenyRead})), code_of(delete_file("F")),
                                code_of(copy_file("READY", "F")), code_of(move_file("F", "G"))}) {
        EXPECT_EQ(code, 32);
    }
    EXPECT_EQ(contents("F"), "kept");

    // The child gets no chance to close the file, so its hold must end with the process.
    holder.kill();
    EXPECT_TRUE(File::open("F", {Access::ReadWrite, Sharing::DenyAll}));
}

TEST_F(Files, ALogGetsEachLineAtItsEndWhateverBecameOfItBetweenLines) {
    const auto append = [](std::string_view line) { return append_to_log("RUN.LOG", line); };
    ASSERT_TRUE(append("one\r\n"));
    // An end-of-file mark, as editors of old left one.
    ASSERT_TRUE(File::open("RUN.LOG", {Access::Write}).value().write_at(5, text_bytes("\x1a")));
    // The mark sits at offset 5, right after the five bytes of the first line. It has to be gone
    // afterwards, not left between the lines.
    ASSERT_TRUE(append("two\r\n"));
    EXPECT_EQ(contents("RUN.LOG"), "one\r\ntwo\r\n");
    // The log is replaced here and deleted further down, so an append that still wrote to a file
    // opened earlier would lose its line.
    ASSERT_TRUE(write_file("RUN.LOG", "new\r\n"));
    ASSERT_TRUE(append("three\r\n"));
    EXPECT_EQ(contents("RUN.LOG"), "new\r\nthree\r\n");
    ASSERT_TRUE(delete_file("RUN.LOG"));
    ASSERT_TRUE(append("four\r\n"));
    EXPECT_EQ(contents("RUN.LOG"), "four\r\n");

    // Lines from two processes at once all come, and whole.
    constexpr int lines = 200;
    Fork other([&] {
        for (int line = 0; line < lines; ++line) {
            if (!append("theirs\r\n")) return 1;
        }
        return 0;
    });
    for (int line = 0; line < lines; ++line) ASSERT_TRUE(append("ours\r\n"));
    ASSERT_EQ(other.wait(), 0);
    const std::string log = contents("RUN.LOG");
    const auto written = split_lines(log);
    EXPECT_EQ(std::count(written.begin(), written.end(), "ours"), lines);
    EXPECT_EQ(std::count(written.begin(), written.end(), "theirs"), lines);
    // The line four is still in the log, so 200 lines from each process make 401. The exact total
    // also shows that none was torn in two.
    EXPECT_EQ(written.size(), 2 * lines + 1);

    // An opener that denies writing keeps lines out for as long as it has the log.
    set_variable("TELLURIN_WAIT_LIMIT", "50");
    // The reader must stay open until the append has failed, since closing it would let the line
    // in.
    const auto reader = File::open("RUN.LOG", {Access::Read, Sharing::DenyWrite});
    EXPECT_TRUE(append("five\r\n").failed_with(Error::SharingViolation));
}

TEST_F(Files, OpenersThatRuleEachOtherOutTakeTurnsAndAllGetTheirTurn) {
    put("COUNT", "0");
    constexpr int processes = 4;
    constexpr int turns = 100;
    // Each adds one to the count, turn after turn; two that had the file at once would lose a turn's addition.
    const auto add_ones = [] {
        for (int turn = 0; turn < turns; ++turn) {
            // Starting with a violation makes the loop open at least once. Only that error is
            // tried again; another one ends the turns with 1. The file closes at the end of each
            // turn, which lets the other processes in.
            Result<File> file = Error::SharingViolation;
            while (file.failed_with(Error::SharingViolation)) {
                file = File::open("COUNT", {Access::ReadWrite, Sharing::DenyAll});
            }
            if (!file) return 1;
            const std::string count = file->read_all().value_or("");
            // A count that cannot be read becomes -1 + 1 = 0, which shows up as a wrong total at
            // the end.
            const std::string next = concat(parse_decimal(count).value_or(-1) + 1);
            if (!file->resize(0) || !file->write_at(0, text_bytes(next))) return 1;
        }
        return 0;
    };
    std::vector<std::unique_ptr<Fork>> others;
    // Three children and this process make four, each with 100 turns, so the count must end at
    // 400.
    for (int other = 1; other < processes; ++other) others.push_back(std::make_unique<Fork>(add_ones));
    EXPECT_EQ(add_ones(), 0);
    for (auto& other : others) EXPECT_EQ(other->wait(), 0);
    EXPECT_EQ(contents("COUNT"), concat(processes * turns));
}

TEST_F(Files, AnOpenerThatCannotOpenKeepsNoOtherOut) {
    put("F", "kept");
    const auto holder = File::open("F", {Access::Read, Sharing::DenyWrite});
    ASSERT_TRUE(holder);
    // A writer that the holder keeps out tries again and again; readers that deny writing may still open beside the
    // holder, whatever moment they choose.
    Fork writer([] {
        // The loop ends only if the writer gets in or fails with another error, so it keeps trying
        // beside the readers.
        while (true) {
            if (!File::open("F", {Access::Write}).failed_with(Error::SharingViolation)) return 1;
        }
    });
    constexpr int readers = 500;
    for (int reader = 0; reader < readers; ++reader) {
        ASSERT_TRUE(File::open("F", {Access::Read, Sharing::DenyWrite})) << reader;
    }
}

TEST_F(Files, ADeletedFileIsGoneAtOnceAndLeavesItsOtherNamesFree) {
    // The last names of files and directories go at once, however late their blocks are freed, in a child of a fork
    // too.
    for (int file = 0; file < 3; ++file) {
        // The same name is used again in each round, so anything left of the last deletion would
        // be in the way.
        put("A", "old");
        ASSERT_TRUE(delete_file("A"));
        EXPECT_FALSE(exists("A"));
    }
    Fork child([] {
        put("A", "child's");
        return delete_file("A") && !exists("A") ? 0 : 1;
    });
    EXPECT_EQ(child.wait(), 0);
    put("A", "new");
    EXPECT_EQ(contents("A"), "new");

    for (int directory = 0; directory < 2; ++directory) {
        ASSERT_TRUE(make_directory("D"));
        ASSERT_TRUE(remove_directory("D"));
        EXPECT_FALSE(exists("D"));
    }

    put("B", "kept");
    // C is a second name for the same file. Deleting B must neither touch the contents nor leave a
    // hold that would shut out an opener with DenyAll.
    ASSERT_TRUE(link_file("B", "C"));
    ASSERT_TRUE(delete_file("B"));
    EXPECT_TRUE(File::open("C", {Access::ReadWrite, Sharing::DenyAll}));
    EXPECT_EQ(contents("C"), "kept");
}

TEST_F(Files, CopyKeepsTimeAndPermissionsAndSurvivesItsOwnTarget) {
    const std::string large(150'000, 's');
    // The five nanoseconds show whether the time is carried over in full rather than cut to
    // seconds.
    const Timestamp long_ago(1'000'000'000s + 5ns);
    ASSERT_TRUE(write_file("A.SEC", large, Privacy::OwnerOnly));
    ASSERT_TRUE(File::open("A.SEC")->set_modified(long_ago));
    ASSERT_TRUE(make_directory("D"));

    ASSERT_TRUE(copy_file("A.SEC", "D"));
    // Both paths name the same file in different spellings. The copy has to succeed without
    // emptying the file that it reads from.
    EXPECT_TRUE(copy_file(R"(D\A.SEC)", R"(d\..\d\a.sec)"));
    EXPECT_THAT(snapshot("D"), ElementsAre(Pair("A.SEC", large)));
    EXPECT_EQ(file_info(R"(D\A.SEC)")->modified, long_ago);
    EXPECT_TRUE(file_info(R"(D\A.SEC)")->owner_only);
}

TEST_F(Files, AMovedFileKeepsTimeAndPermissionsAndIsCopiedWhileOthersHaveItOpen) {
    const Timestamp long_ago(1'000'000'000s + 5ns);
    ASSERT_TRUE(make_directory("D"));
    for (const bool held : {false, true}) {
        put(R"(D\A.SEC)", "old");
        ASSERT_TRUE(write_file("A.SEC", "new", Privacy::OwnerOnly));
        ASSERT_TRUE(File::open("A.SEC")->set_modified(long_ago));
        {
            // Both arms must have the type Result<File>, so an error stands in when there is no
            // holder. The inner block keeps the holder open through the commit and closes it
            // before the results are checked.
            const auto holder = held ? File::open("A.SEC") : Result<File>(Error::FileNotFound);
            auto staged = stage_move("A.SEC", R"(D\A.SEC)");
            ASSERT_TRUE(staged);
            EXPECT_EQ(contents(R"(D\A.SEC)"), "old") << "not before the commit";
            ASSERT_TRUE(staged->commit());
        }
        EXPECT_THAT(snapshot("D"), ElementsAre(Pair("A.SEC", "new")));
        EXPECT_EQ(file_info(R"(D\A.SEC)")->modified, long_ago);
        EXPECT_TRUE(file_info(R"(D\A.SEC)")->owner_only);
        EXPECT_EQ(exists("A.SEC"), held) << "a file that others have open is copied";
    }
}

TEST_F(Files, AReplacedFileIsOldOrNewWhateverFails) {
    const auto prepare = [] {
        put("SOURCE", "new");
        put(R"(D\F)", "old");
    };
    bool copied = false;
    // The reported result decides what the sweep expects: new after success, old after failure,
    // and in both cases nothing but F in the directory.
    const auto copy = [&] { copied = static_cast<bool>(copy_file("SOURCE", R"(D\F)")); };
    ASSERT_TRUE(make_directories("D"));
    // A scratch file takes its new contents by another way.
    for (const bool scratch : {false, true}) {
        std::optional<ScratchDirectory> declared;
        if (scratch) declared.emplace(R"(D\.)");
        for (const Fault fault : {Fault::FailOnce, Fault::FailFromThenOn}) {
            sweep_faults(fault, prepare, copy,
                         [&] { EXPECT_THAT(snapshot("D"), ElementsAre(Pair("F", copied ? "new" : "old"))); });
        }
        // A killed copy reports no result, so old and new are both allowed. The next write has to
        // work and leave F alone in the directory, whatever the interrupted copy left there.
        sweep_faults(Fault::Kill, prepare, copy, [] {
            EXPECT_THAT(contents(R"(D\F)"), AnyOf("old", "new"));
            EXPECT_TRUE(write_file(R"(D\F)", "again"));
            EXPECT_THAT(snapshot("D"), ElementsAre(Key("F")));
        });
    }
}

TEST_F(Files, AReaderGetsAWholeFileWhileItIsReplacedAgainAndAgain) {
    // The texts differ in length and in digit, so a cut or mixed reading equals neither.
    const std::string first(3'000, '1');
    const std::string second(5'000, '2');
    put("F", first);
    std::thread writer([&] {
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(write_file("F", i % 2 == 0 ? second : first));
    });
    for (int i = 0; i < 300; ++i) {
        const auto read = read_file("F");
        ASSERT_TRUE(read);
        EXPECT_THAT(*read, AnyOf(first, second));
    }
    writer.join();
}

TEST_F(Files, ALinkThatIsReplacedStaysALinkToTheNewFile) {
    put(R"(D\F)", "old");
    // The link does not exist yet; native_path() still gives the place where it is to be made.
    const std::string link = native_path("L").value();
    ASSERT_EQ(symlink(native_path(R"(D\F)").value().c_str(), link.c_str()), 0);
    ASSERT_TRUE(write_file("L", "new"));
    EXPECT_EQ(contents(R"(D\F)"), "new");
    struct stat status {};
    // lstat looks at the link itself, where stat would follow it and report the file behind it.
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST_F(Files, NothingInAScratchDirectoryIsFlushedWhileItIsDeclared) {
    ASSERT_TRUE(make_directories(R"(C:\WORK)"));
    ASSERT_TRUE(make_directories(R"(C:\KEPT)"));
    // This file has to be made before the fault plan is set, because a write outside a declared
    // scratch directory flushes and would then fail.
    put(R"(C:\WORK\OPENED)", "");
    // From here on every flush fails, so a write that succeeds has made none.
    plan_fault(FaultPlan{Fault::FailFromThenOn, 1, FileOperation::Flush});
    {
        const ScratchDirectory scratch(R"(C:\WORK\.)");
        EXPECT_TRUE(write_file(R"(C:\WORK\NEW)", "scratch"));
        EXPECT_TRUE(copy_file(R"(C:\WORK\NEW)", R"(C:\WORK\COPY)"));
        EXPECT_TRUE(File::open(R"(work\opened)", {Access::Write}).value().flush());
        // This check must come before the write to KEPT, which does flush and makes the fault
        // strike.
        EXPECT_FALSE(fault_has_struck());
        EXPECT_FALSE(write_file(R"(C:\KEPT\NEW)", "kept"));
    }
    // The declaration ended with the block, so a write to the same directory flushes again and
    // fails.
    EXPECT_FALSE(write_file(R"(C:\WORK\AFTER)", "kept"));
    plan_fault(std::nullopt);
    EXPECT_EQ(contents(R"(C:\WORK\COPY)"), "scratch");
}

TEST_F(Files, AChildProgramTakesItsFaultPlanFromTheEnvironment) {
    put("F", "text");
    const auto read_with = [this](FaultPlan plan) {
        return run(test_program("host_child"), {"read", "F"}, {{"TELLURIN_FAULT", plan.text()}});
    };
    // The child needs fewer than two read operations for F, so this plan does not strike. The next
    // plan names no operation; with other kinds counted too, the second one fails.
    EXPECT_EQ(read_with({Fault::FailOnce, 2, FileOperation::Read}).output, "text");
    EXPECT_FALSE(fault_has_struck());
    EXPECT_EQ(read_with({Fault::FailOnce, 2}).output, "unreadable");
    // Signal 9 is the kill, reported as 128 + 9 = 137 in the manner of shells. A strike in the
    // child can be seen from this process.
    EXPECT_EQ(read_with({Fault::Kill, 1}).status, 128 + 9);
    EXPECT_TRUE(fault_has_struck());
}

TEST_F(Files, ASystemProfileKeepsAnyBytes) {
    auto ini = IniFile::open("VPD.INI").value();
    // Brackets in an application name, = in a key, and line ends, a zero byte and % in a value
    // could each be mistaken for marks of the file's own format.
    ini.set("[App]", "a=b", "one\r\n\0\x1A%"sv);
    ini.set("Other", "gone", "");
    ini.set("[App]", "k", " two ");
    // Other loses its only key and so disappears from the applications. Erasing a key that was
    // never there does not keep the profile from being saved.
    ini.erase("Other", "gone");
    ini.erase("Other", "never there");
    ASSERT_TRUE(ini.save());

    const auto reread = IniFile::open("VPD.INI").value();
    EXPECT_THAT(reread.applications(), ElementsAre("[App]"));
    EXPECT_EQ(reread.get("[App]", "a=b"), "one\r\n\0\x1A%"sv);
    EXPECT_EQ(reread.get("[App]", "k"), " two ");
    // Each key counts with its zero byte, and one more ends the list: 4 for a=b, 2 for k and 1
    // make 7. The last is the zero that the literal adds by itself.
    EXPECT_EQ(reread.key_list_size("[App]"), sizeof "a=b\0k\0");

    // An escape that breaks off after one digit makes the whole profile fail to open, instead of
    // being taken as plain text.
    put("BAD.INI", "[A]\nk=%4");
    EXPECT_TRUE(IniFile::open("BAD.INI").failed_with(Error::DamagedFile));
}

}  // namespace
}  // namespace tellurin::host
