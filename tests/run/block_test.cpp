// RUX_SHELL and RUX_CLEANUP as another installer than ours might call them.

#include <tellurin/respdrv.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "config/parameters.h"
#include "host/drives.h"
#include "host/files.h"
#include "profile/client.h"
#include "support/site.h"

namespace {

/// Allocations of this size or more fail, as when storage has run out.
std::atomic<size_t> refused_size = SIZE_MAX;

}  // namespace

// The replaced operators allocate with malloc and free with free; inlined, they look mismatched to GCC.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
    // A request for 0 bytes is made 1, because malloc(0) may return null, which would look like
    // storage running out.
    void* memory = size < refused_size ? std::malloc(size == 0 ? 1 : size) : nullptr;
    if (!memory) throw std::bad_alloc();
    return memory;
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return size < refused_size ? std::malloc(size == 0 ? 1 : size) : nullptr;
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// RUX_SHELL completes the fixture's buffers in place, and RUX_CLEANUP ends the run with the same
// block, so clean_up() comes after shell(). The buffers and the block carry their values over to a
// second run in the same test.
class Block : public Site {
protected:
    Block() {
        EXPECT_THAT(setup("TLUPDATETYPE = 0"), Succeeds());  // for the installer directory
        host::set_variable("WIB_LOG_FILE", log);
        store_text(response, R"(RSP\SITE)");
        store_text(source, "C");
    }

    // Writes the response file anew, runs the shell, and closes the profile that the run may hand
    // over open in the block.
    uint16_t shell(std::string_view lines = {}) {
        put(response_file, concat("TLUPDATETYPE = 1\nTLUSERCFG = demo\n", lines));
        const uint16_t code = RUX_SHELL(&block);
        if (block.profile_handle != 0) {
            EXPECT_TRUE(Profile(block.profile_handle).close());
        }
        return code;
    }

    // The return value covers the call itself. The outcome of the run goes in and out through
    // final_code, which a failed filing still changes to RUX_STOPPED.
    void clean_up(uint16_t final_code) {
        block.final_code = final_code;
        EXPECT_EQ(RUX_CLEANUP(&block), 0);
    }

    static constexpr const char* log = R"(C:\VNT\INSTALL\RUN.LOG)";
    char response[RUX_BUFFER_SIZE], source[RUX_BUFFER_SIZE];
    char product[RUX_BUFFER_SIZE] = {}, name[RUX_BUFFER_SIZE] = {}, target[RUX_BUFFER_SIZE] = {};
    char migrated[RUX_BUFFER_SIZE] = {};
    RUX_PARAMETERS block = {
        .response_file = response,
        .installer_directory = R"(C:\VNT\TLSETUP)",
        .source_path = source,
        .product_directory = product,
        .configuration_name = name,
        .target_directory = target,
        .migrated_file = migrated,
        .boot_drive = 'C',
        .workstation_code = RUX_WORKSTATION_CLIENT,
        .flags = RUX_FLAG_NO_WINDOW,
    };
};

TEST_F(Block, ComesBackFilledWithoutDriveTableOrStates) {
    // TLLIB2 starts like the product directory C:\TLLIB but is another one, so both must end up on
    // PATH.
    host::set_variable("PATH", R"(C:\TLLIB2)");
    block.flags = 0;
    // The cleared flags ask for a window whose program is now gone; the run must finish all the
    // same.
    ASSERT_TRUE(host::delete_file(R"(C:\VNT\TLSETUP\PACEVIEW.EXE)"));
    ASSERT_EQ(shell(), RUX_DONE) << contents(log);
    EXPECT_STREQ(response, response_file);
    EXPECT_STREQ(source, R"(C:\)");
    EXPECT_STREQ(product, R"(C:\TLLIB)");
    EXPECT_TRUE(host::exists(R"(C:\TLLIB\DLL)"));
    EXPECT_STREQ(name, "DEMO");
    EXPECT_STREQ(migrated, R"(C:\VNT\INSTALL\TLRI\SITE.MIG)");
    EXPECT_EQ(host::variable("PATH"), R"(C:\TLLIB;C:\RSP;C:\TLLIB2)");
    EXPECT_EQ(host::current_directory(), R"(C:\)");

    clean_up(RUX_RESTART_WITH_WARNINGS);
    EXPECT_FALSE(filed().empty());
    EXPECT_THAT(contents(R"(C:\TLLIB\RUN.LOG)"), HasSubstr("WIB0023I"));
    EXPECT_FALSE(host::exists(log));
    EXPECT_EQ(RUX_CLEANUP(&block), RUX_STOPPED) << "there is no work directory any more";
    EXPECT_EQ(block.final_code, RUX_STOPPED);
}

TEST_F(Block, StartupLinesReachTheInstallerAsOneBlock) {
    ASSERT_EQ(shell("CONFIGSYSLINE = ABC\nCONFIGSYSLINE =\nCONFIGSYSLINE = WXYZ"), RUX_DONE) << contents(log);
    ASSERT_NE(block.startup_lines, nullptr);
    // The empty line is left out. Each of the others ends in a null and one more closes the block:
    // 4 + 5 + 1 = 10 bytes. The length is given because a plain string would end at the first
    // null.
    EXPECT_EQ(std::string_view(block.startup_lines, 10), std::string_view("ABC\0WXYZ\0\0", 10));
    // The caller owns the block and releases it with free().
    std::free(block.startup_lines);
}

TEST_F(Block, ASourceDirectoryKeepsItsBackslash) {
    ASSERT_TRUE(host::make_directory(R"(C:\SRC)"));
    store_text(source, R"(C:\SRC\)");
    ASSERT_EQ(shell(), RUX_DONE) << contents(log);
    EXPECT_STREQ(source, R"(C:\SRC\)");
}

TEST_F(Block, ANameWithoutAColonIsOnNoDiskette) {
    // The response name RSP\SITE begins with R, which is a drive in this table, but without a
    // colon it is a directory.
    const DRIVE_TABLE drives = {2, {{'C' - 'A', 1, 0}, {'R' - 'A', 0, 1}}};
    block.drive_table = &drives;
    EXPECT_EQ(shell(), RUX_DONE) << contents(log);
}

TEST_F(Block, WithoutTheKeywordCheckTheFileItselfIsReadAndNothingIsMigrated) {
    block.flags |= RUX_FLAG_NO_MIGRATION;
    ASSERT_EQ(shell(), RUX_DONE) << contents(log);
    EXPECT_STREQ(migrated, "");
}

TEST_F(Block, AResponseFileInARootDirectoryPutsThatRootOnThePaths) {
    host::set_variable("PATH", "");
    host::unset_variable("DPATH");
    block.extra_directory = R"(C:\EXTRA)";
    put(R"(C:\SITE.RSP)", "TLUPDATETYPE = 0");
    store_text(response, R"(\site.rsp)");
    ASSERT_EQ(RUX_SHELL(&block), RUX_DONE) << contents(log);
    EXPECT_STREQ(response, R"(C:\SITE.RSP)");
    // The root keeps its backslash, where C:\EXTRA has none, and the empty PATH leaves a closing
    // semicolon.
    EXPECT_EQ(host::variable("PATH"), R"(C:\;C:\EXTRA;)");
    EXPECT_EQ(host::variable("DPATH"), R"(C:\;C:\EXTRA;C:\VNT\TLSETUP;)");
}

TEST_F(Block, InstallingThisReleaseOverItselfIsAnInstallTypeOfItsOwn) {
    ASSERT_EQ(shell(), RUX_DONE) << contents(log);
    EXPECT_EQ(block.install_type, RUX_INSTALL_NEW);
    clean_up(RUX_DONE);

    const DRIVE_STATE_NODE installed = {'C' - 'A', RUX_DRIVE_CURRENT_RELEASE, RUX_WORKSTATION_CLIENT, nullptr};
    block.drive_states = &installed;
    block.product_status = RUX_STATUS_CURRENT_RELEASE;
    // The block is not cleared between runs, so the count is set back to show that the second run
    // adds nothing.
    block.files_written = 0;
    ASSERT_EQ(shell(), RUX_DONE) << contents(log);
    EXPECT_EQ(block.install_type, RUX_INSTALL_NEW_OVER_CURRENT);
    EXPECT_EQ(block.files_written, 0) << "the installed product's own files stay";
    clean_up(RUX_DONE);

    // With the same installed state as before, a pending upgrade alone turns the type back into a
    // new installation.
    block.upgrade_pending = 1;
    ASSERT_EQ(shell(), RUX_DONE) << contents(log);
    EXPECT_EQ(block.install_type, RUX_INSTALL_NEW);
}

TEST_F(Block, AStopWhilePreparingLeavesNoProfileOpen) {
    EXPECT_EQ(shell("CONFIGSYSTEMMAXDUMPS = 7"), RUX_STOPPED);
    // shell() closes what the block holds without clearing the number, so 0 here means that the
    // run itself left nothing open.
    EXPECT_EQ(block.profile_handle, 0);
    clean_up(RUX_STOPPED);
    EXPECT_FALSE(host::exists(R"(C:\VNT\INSTALL\TLRI)"));
}

TEST_F(Block, AWorkstationCodeOfNoTypeIsRefusedForANewConfiguration) {
    block.workstation_code = 7;
    EXPECT_NE(shell(), RUX_DONE);
    EXPECT_THAT(contents(log),
                HasSubstr("WIB0236E: TLWORKSTATIONTYPE in the installed product has a value that it does "
                          "not accept; it takes a number from 1 to 3."));
}

TEST_F(Block, ARunOutOfStorageSaysSoAndStops) {
    constexpr size_t comment_lines = 4000;
    std::string lines;
    for (size_t line = 0; line < comment_lines; ++line) lines += "; a comment that makes the file large\n";
    put(response_file, concat("TLUPDATETYPE = 1\nTLUSERCFG = demo\n", lines));
    // The comment lines come to 4000 * 38 = 152000 bytes, so allocations of 76000 or more fail:
    // one that takes the whole file does, while small ones for the message still work. The limit
    // is in force just during the call, because put() above handles the whole text too.
    refused_size = lines.size() / 2;
    const uint16_t code = RUX_SHELL(&block);
    refused_size = SIZE_MAX;
    EXPECT_EQ(code, RUX_STOPPED);
    EXPECT_THAT(contents(log), HasSubstr("WIB0091E"));
    EXPECT_THAT(contents(log), HasSubstr("The run code is 3072."));
}

TEST_F(Block, AFailedInstallationPutsTheOldFilesBackAndKeepsALogThatIsInPlace) {
    put(R"(C:\TLLIB\LUPROF.DAT)", "old");
    ASSERT_EQ(shell(), RUX_DONE) << contents(log);
    EXPECT_NE(contents(R"(C:\TLLIB\LUPROF.DAT)"), "old");

    block.show_failure_box = 1;
    ::testing::internal::CaptureStderr();
    clean_up(RUX_INSTALLATION_FAILED);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("3084 (hexadecimal C0C)"));
    // The undo works both ways: the replaced file gets its old text back, and the added one goes.
    EXPECT_EQ(contents(R"(C:\TLLIB\LUPROF.DAT)"), "old");
    EXPECT_FALSE(host::exists(R"(C:\TLLIB\TL.INI)"));
    EXPECT_TRUE(filed().empty());
    EXPECT_EQ(block.files_written, 1);
    EXPECT_THAT(contents(log), HasSubstr("WIB0029I"));
}

TEST_F(Block, AFailedFilingStopsTheRunAndAFailedCopyKeepsTheLog) {
    ASSERT_EQ(shell(), RUX_DONE) << contents(log);
    // A directory of the same name makes the copy of the log fail, and the read-only file below
    // makes the filing fail. The log must then stay where it was written.
    ASSERT_TRUE(host::make_directory(R"(C:\TLLIB\RUN.LOG)"));
    put(R"(C:\TLLIB\DEMO.CFG)", "read-only");
    ASSERT_TRUE(host::set_read_only(R"(C:\TLLIB\DEMO.CFG)", true));
    clean_up(RUX_DONE);
    EXPECT_EQ(block.final_code, RUX_STOPPED);
    EXPECT_THAT(contents(log), HasSubstr("WIB0025I"));
}

TEST_F(Block, ARunLogInTheProductDirectoryStaysWhereItIs) {
    // Source and target of the log copy are the same here, so removing the source as usual would
    // lose the log.
    constexpr const char* in_place = R"(C:\TLLIB\RUN.LOG)";
    ASSERT_TRUE(host::make_directory(R"(C:\TLLIB)"));
    host::set_variable("WIB_LOG_FILE", in_place);
    ASSERT_EQ(shell(), RUX_DONE) << contents(in_place);
    clean_up(RUX_DONE);
    EXPECT_THAT(contents(in_place), HasSubstr("WIB0022I"));
}

TEST_F(Block, AMigratedFileThatFailedToParseIsKept) {
    ASSERT_EQ(shell(), RUX_DONE) << contents(log);
    // The file lies in the work directory TLRI, which the cleanup removes; with the flag set, it
    // has to turn up one level higher.
    put(migrated, "rewritten");
    block.flags |= RUX_FLAG_KEEP_MIGRATED;
    clean_up(RUX_STOPPED);
    EXPECT_EQ(contents(R"(C:\VNT\INSTALL\SITE.MIG)"), "rewritten");
    EXPECT_THAT(contents(log), Not(HasSubstr("WIB0076E")));
}

}  // namespace
}  // namespace tellurin::testing
