/*
 * Checks how configuration files are named, found, opened and replaced. Each opener turns a
 * failure into a code and a logged message, and tells a missing file from a busy one. A
 * replacement has two steps: Rewrite::begin, which can refuse, and commit, which puts the new text
 * in place. The tests therefore look at the code, the log and the files left behind, also after
 * injected faults and a signal.
 */
#include "nodedef/config_files.h"

#include <tellurin/nodedef.h>
#include <tellurin/nodedef2.h>

#include <csignal>
#include <map>

#include "fixture.h"
#include "formats/verbs/node_verbs.h"
#include "host/drives.h"

namespace tellurin::testing {
namespace {

using namespace nodedef;
using ::testing::HasSubstr;
using Files = std::map<std::string, std::string>;

class ConfigFiles : public CfgutilTest {
protected:
    // The file counts as written only if both steps succeed. The Rewrite object ends with this
    // function, so a failed one has been cleaned up by the time the caller looks.
    bool rewrite(FileKind kind, std::string_view text) {
        auto file = Rewrite::begin(kind, R"(C:\CFG\A)", control);
        return file && file->commit(text);
    }
    static host::FileInfo info(std::string_view name) { return host::file_info(concat("C:\\CFG\\", name)).value(); }

    /// Where a new node verb seeks its data file, as NODEDEF2 and NODEDEF make one. NODEDEF asks NODEDEF2.
    std::pair<std::string, std::string> data_file_of_new_nodes() {
        const auto& made = *static_cast<const LOCAL_CP_VERB*>(CREATE_APPN_VERB(
            &control, uint16_t(VerbList::LocalCp), 0, uint16_t(Opcode::LocalCp), 0, sizeof(LOCAL_CP_VERB), nullptr));
        // The verb follows its header directly. BUILD_DEFAULT_VERB gets the address of the header
        // but the size of the verb alone, and only the opcode is set beforehand.
        struct {
            VERB_HEADER header;
            LOCAL_CP_VERB node;
        } built{};
        built.node.control.opcode = Opcode::LocalCp;
        BUILD_DEFAULT_VERB(&built.header, sizeof built.node, 0);
        // The names are copied into strings, because the trimmed text of the first would otherwise
        // refer to a local variable.
        return {std::string(built.node.data_file_name.trimmed()), std::string(made.data_file_name.trimmed())};
    }
};

TEST_F(ConfigFiles, NamesGetTheWantedExtension) {
    // Both numbers are sets of bits for file kinds: what extension the name may already have, and
    // which one it is to get. So "MYNODE.cfg" with 0x03 allowed and 0x08 wanted becomes
    // "MYNODE.SEC", and the dot in "A.B" is left alone. An empty result means that the name is
    // refused, for example at 256 characters, for nine before an extension, or for a second dot.
    const struct {
        std::string name;
        uint8_t allowed, wanted;
        std::string made;
    } cases[] = {
        {"MYNODE", 0, 0x01, "MYNODE.NDF"},
        {R"(C:\A.B\MYNODE.cfg)", 0x03, 0x08, R"(C:\A.B\MYNODE.SEC)"},
        {"C:ABCDEFGH.ndfx", 0x01, 0x06, "C:ABCDEFGH.CF2"},
        {"ABCDEFGHIJKL", 0x01, 0, "ABCDEFGHIJKL.LOG"},
        {std::string(255, 'A'), 0, 0x10, std::string(255, 'A') + ".CTL"},
        {std::string(256, 'A'), 0, 0x10, ""},
        {"ABCDEFGHI.NDF", 0x01, 0x01, ""},
        {"MYNODE.SEC", 0x07, 0x01, ""},
        {"A.B.NDF", 0x3F, 0x01, ""},
    };
    for (const auto& [name, allowed, wanted, made] : cases) {
        char full_name[FULL_FILE_NAME_SIZE] = "";
        EXPECT_EQ(MAKE_FILE_NAME(name.c_str(), full_name, allowed, wanted, nullptr, nullptr), !made.empty()) << name;
        EXPECT_EQ(full_name, made);
    }
}

TEST_F(ConfigFiles, PathsAreSetOnceTheyCanBe) {
    host::set_variable("DPATH", "C:\\");
    ASSERT_TRUE(host::enter_directory(R"(C:\TLLIB)"));
    uint16_t host_result = 0;
    // The second attempt shows that a failure is not remembered as done: it fails and complains
    // again, and the call succeeds once DPATH is right.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(output_of([&] { EXPECT_EQ(SET_PATH_NAMES(nullptr, nullptr, &host_result), 75); }),
                    HasSubstr("APN0808E"));
    }
    EXPECT_EQ(host_result, 2);
    host::set_variable("DPATH", R"(C:\TLLIB)");
    EXPECT_EQ(SET_PATH_NAMES(nullptr, nullptr, &host_result), 0);

    // After a success, changing the directory and calling again leaves the data file where it was.
    ASSERT_TRUE(host::enter_directory("C:\\"));
    EXPECT_EQ(SET_PATH_NAMES(nullptr, nullptr, &host_result), 0);
    using Both = std::pair<std::string, std::string>;
    EXPECT_EQ(data_file_of_new_nodes(), Both(R"(C:\TLLIB\LUDIRS.DAT)", R"(C:\TLLIB\LUDIRS.DAT)"));
    SET_NORM_PATH_NAMES(nullptr, nullptr, nullptr);
    // The three characters are "C:\", separator included. Another separator is put in before the
    // file name, hence the two backslashes in the raw strings below.
    EXPECT_EQ(GETPATHLENGTH(), 3);
    SET_PC_PATH_NAMES();
    EXPECT_EQ(data_file_of_new_nodes(), Both(R"(C:\\LUDIRS.DAT)", R"(C:\\LUDIRS.DAT)"));
}

TEST_F(ConfigFiles, EachKindOfFileSaysInItsOwnWordsWhyItCannotBeOpened) {
    using Open = std::function<Opened<host::File>(std::string_view)>;
    const Open text = [&](auto name) { return OPEN_NDF_TEXT_FILE(name, control); };
    const Open profile = [&](auto name) { return OPEN_CFG_READ(name, control); };
    const auto binary = [&](IfMissing if_missing) -> Open {
        // The choice is copied into the function that is returned, as the parameter is gone by the
        // time that function is called.
        return [&, if_missing](auto name) { return OPEN_CF2_FILE(name, if_missing, control); };
    };
    const Open passwords = [&](auto name) { return OPEN_SEC_FILE(name, IfMissing::Error, control); };
    const struct {
        std::string file;
        Open open;
        uint16_t bad_name;
        std::string when_bad;
        uint16_t not_opened;
        std::string when_missing, when_busy;
    } openers[] = {
        {"A.NDF", text, 20, "APN0416E", 30, "APN0417W", "APN0417E"},
        {"A.CFG", profile, 23, "APN0425E", 33, "APN0419E", "APN0419E"},
        {"A.CF2", binary(IfMissing::Error), 22, "APN0426E", 32, "APN1005E", "APN1005E"},
        {"A.CF2", binary(IfMissing::Warning), 22, "APN0426E", 32, "APN0420W", "APN1005E"},
        {"A.SEC", passwords, 24, "APN0427E", 34, "APN0421E", "APN0421E"},
    };
    for (const auto& [file, open, bad_name, when_bad, not_opened, when_missing, when_busy] : openers) {
        EXPECT_EQ(open("A.TXT").error().code, bad_name) << file;
        // Each call of logged() gives only the messages since the last one, so every step can be
        // compared with a single message.
        EXPECT_EQ(logged(), Ids{when_bad}) << file;

        // The flag stays set once a warning has been seen, so it is cleared before each opener.
        // Only the messages ending in W may set it again.
        control.warning_seen = false;
        const OpenFailure missing = open("A").error();
        EXPECT_TRUE(missing.code == not_opened && missing.missing) << file;
        EXPECT_EQ(logged(), Ids{when_missing}) << file;
        EXPECT_EQ(control.warning_seen, when_missing.ends_with('W')) << file;

        put(file, "");
        {
            // A file held by someone else gives the same code as a missing one, but is not marked
            // as missing. IfMissing::Warning does not soften this case: the binary file then
            // reports APN1005E and not APN0420W. The inner block releases the file so that it can
            // be deleted.
            const auto holder = host::File::open(file, {.sharing = host::Sharing::DenyAll});
            const OpenFailure busy = open("A").error();
            EXPECT_TRUE(busy.code == not_opened && !busy.missing) << file;
            EXPECT_EQ(logged(), Ids{when_busy}) << file;
        }
        ASSERT_TRUE(host::delete_file(file));
    }
}

TEST_F(ConfigFiles, ARewriteIsRefusedBeforeItCanLoseWhatItCannotRead) {
    const struct {
        FileKind kind;
        std::string file;
        uint16_t bad_name, unreadable;
        Ids messages;
    } kinds[] = {
        {FileKind::Ndf, "A.NDF", 20, 53, {"APN0416E", "APN0792E"}},
        {FileKind::Cf2, "A.CF2", 22, 54, {"APN0426E", "APN0793E"}},
        {FileKind::Sec, "A.SEC", 24, 55, {"APN0427E", "APN0794E"}},
    };
    for (const auto& [kind, file, bad_name, unreadable, messages] : kinds) {
        EXPECT_EQ(Rewrite::begin(kind, "A.TXT", control).error().code, bad_name) << file;
        put(file, "old");
        {
            const auto holder = host::File::open(file, {.sharing = host::Sharing::DenyAll});
            // The refusal comes from begin, before there is any new text. A file that cannot be
            // read gets a code of its own, 53 to 55, different from that of a bad name.
            EXPECT_EQ(Rewrite::begin(kind, "A", control).error().code, unreadable) << file;
        }
        EXPECT_EQ(logged(), messages) << file;
        EXPECT_EQ(contents(file), "old") << file;
    }
}

TEST_F(ConfigFiles, TheKeywordFileHasMessagesOfItsOwn) {
    EXPECT_EQ(OPEN_KEYWORD_FILE("A.TXT", control).error().code, 21);
    EXPECT_EQ(OPEN_KEYWORD_FILE("A", control).error().code, 31);
    EXPECT_THAT(contents(probe::default_log), HasSubstr("(result 31)"));
    EXPECT_EQ(logged(), (Ids{"APN0424E", "APN0418E"}));
}

TEST_F(ConfigFiles, ACurrentDirectoryThatIsGoneIsRefused) {
    // The directory is removed while it is the current one, so no full path can be built from it.
    // The path length stays 0, and a relative name comes back empty.
    ASSERT_TRUE(host::make_directory(R"(C:\GONE)") && host::enter_directory(R"(C:\GONE)"));
    ASSERT_TRUE(host::remove_directory(R"(C:\GONE)"));
    EXPECT_THAT(output_of([] { EXPECT_EQ(SET_PATH_NAMES(nullptr, nullptr, nullptr), 76); }), HasSubstr("APN0415E"));
    EXPECT_EQ(GETPATHLENGTH(), 0);

    // Nor is a name made in a directory that would not do.
    char full_name[FULL_FILE_NAME_SIZE] = "";
    EXPECT_THAT(output_of([&] { EXPECT_EQ(MAKE_FILE_NAME("A", full_name, 0, FILE_KIND_NDF, nullptr, nullptr), 0); }),
                HasSubstr("APN0415E"));
    EXPECT_STREQ(full_name, "");
}

TEST_F(ConfigFiles, ABusyFileIsNotMissingAndIsNotReplaced) {
    EXPECT_EQ(OPEN_SEC_FILE("A.TXT", IfMissing::Warning, control).error().code, 24);
    EXPECT_TRUE(OPEN_SEC_FILE("A", IfMissing::Warning, control).error().missing);
    EXPECT_EQ(logged(), (Ids{"APN0427E", "APN0406W"}));
    EXPECT_TRUE(control.warning_seen);

    put("A.SEC", "old");
    {
        // DenyAll keeps the file from even being read, hence 55 from the rewrite. The later holder
        // denies only writing, so reading works and the rewrite fails with 34 instead.
        const auto holder = host::File::open("A.SEC", {.sharing = host::Sharing::DenyAll});
        const OpenFailure failure = OPEN_SEC_FILE("A", IfMissing::Warning, control).error();
        EXPECT_TRUE(failure.code == 34 && !failure.missing);
        EXPECT_EQ(Rewrite::begin(FileKind::Sec, "A", control).error().code, 55);
    }
    const auto reader = host::File::open("A.SEC", {.sharing = host::Sharing::DenyWrite});
    EXPECT_EQ(Rewrite::begin(FileKind::Sec, "A", control).error().code, 34);
    EXPECT_EQ(logged(), (Ids{"APN0421E", "APN0794E", "APN0421E"}));
}

TEST_F(ConfigFiles, TheKeywordFileComesFromDpathBeforeTheDataDirectory) {
    ASSERT_EQ(set_path_names(), 0);
    // At first the file is in neither place. Then the one in the current directory is found, until
    // one in C:\TLLIB takes precedence. A name given by the caller skips that search and finds the
    // near one again.
    EXPECT_EQ(OPEN_KEYWORD_FILE(nullptr, control).error().code, 31);
    put("VERBKEYS.CTL", "near");
    EXPECT_EQ(*OPEN_KEYWORD_FILE(nullptr, control), "near");
    put(R"(C:\TLLIB\VERBKEYS.CTL)", "installed");
    EXPECT_EQ(*OPEN_KEYWORD_FILE(nullptr, control), "installed");
    EXPECT_EQ(*OPEN_KEYWORD_FILE("verbkeys", control), "near");
}

TEST_F(ConfigFiles, AFailedRewriteLeavesTheOldFileAndNothingElse) {
    ASSERT_EQ(set_path_names(), 0);
    bool written = false;
    sweep_faults(
        host::Fault::FailOnce, [] { put(R"(C:\CFG\A.SEC)", "old"); }, [&] { written = rewrite(FileKind::Sec, "new"); },
        [&] {
            // Comparing the whole directory also catches a temporary file left behind. The text
            // must be the new one exactly when the rewrite reported success.
            EXPECT_EQ(snapshot(R"(C:\CFG)"), (Files{{"A.SEC", written ? "new" : "old"}}));
        });
    // The sweep has to end with a run that succeeds, or the cases above would prove only failures.
    // The new password file must be open to its owner alone.
    EXPECT_TRUE(written && info("A.SEC").owner_only);
}

TEST_F(ConfigFiles, SoDoesASignal) {
    const std::tuple<FileKind, const char*, const char*> writers[] = {
        {FileKind::Ndf, "A.NDF", "APN0796E"},
        {FileKind::Cf2, "A.CF2", "APN0797E"},
        {FileKind::Sec, "A.SEC", "APN0798E"},
    };
    for (const auto& [kind, file, message] : writers) {
        put(concat(R"(C:\CFG\)", file), "old");
        Fork writer([&] {
            // The rewrite needs a name: a temporary would end before the signal is raised, and
            // nothing would be interrupted.
            const auto rewrite = Rewrite::begin(kind, R"(C:\CFG\A)", control);
            return std::raise(SIGTERM);
        });
        // The child must still end as killed by the signal, with 128 plus its number, after it has
        // removed its traces and logged the message.
        EXPECT_EQ(writer.wait(), 128 + SIGTERM);
        EXPECT_EQ(snapshot(R"(C:\CFG)"), (Files{{file, "old"}}));
        EXPECT_EQ(logged(), Ids{message});
        ASSERT_TRUE(host::delete_file(concat(R"(C:\CFG\)", file)));
    }
}

TEST_F(ConfigFiles, TheLaterWriteHasTheLaterTimeWhoeverMakesIt) {
    put(R"(C:\CFG\A.NDF)", "");
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(rewrite(FileKind::Sec, "s") && rewrite(FileKind::Cf2, "b"));
        put(R"(C:\CFG\A.NDF)", "by hand");
        // The times must differ, not merely be in order, even for writes that follow each other at
        // once. Five rounds make a tie more likely to show.
        EXPECT_LT(info("A.SEC").modified, info("A.CF2").modified);
        EXPECT_LT(info("A.CF2").modified, info("A.NDF").modified);
    }
    // The text file is dated an hour ahead of the clock. The rewritten file must be later still,
    // so taking the current time would not be enough.
    const auto future = host::now() + std::chrono::hours(1);
    ASSERT_TRUE(host::File::open(R"(C:\CFG\A.NDF)", {.access = host::Access::Write})->set_modified(future));
    ASSERT_TRUE(rewrite(FileKind::Cf2, "b"));
    EXPECT_GT(info("A.CF2").modified, future);
}

}  // namespace
}  // namespace tellurin::testing
