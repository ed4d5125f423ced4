// The libraries keep state for as long as their process lives, so each test gets a process of its own. CTest asks for
// one test at a time; when several are asked for, this program starts itself again for each.
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> selected_tests(const testing::UnitTest& all) {
    std::vector<std::string> names;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const auto* suite = all.GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const auto* test = suite->GetTestInfo(t);
            if (test->should_run()) names.push_back(std::string(suite->name()) + '.' + test->name());
        }
    }
    return names;
}

bool passes_alone(const std::string& test) {
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + test;
    std::string brief = "--gtest_brief=1";
    char* arguments[] = {program.data(), filter.data(), brief.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

class OneProcessEach : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& all) override {
        const auto tests = selected_tests(all);
        if (tests.size() < 2) return;
        // The shard has been chosen. A child that chose again from its one test would mostly run nothing, and pass.
        for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"}) unsetenv(name);
        std::vector<std::string> failed;
        for (const auto& test : tests) {
            if (!passes_alone(test)) failed.push_back(test);
        }
        for (const auto& test : failed) std::printf("FAILED: %s\n", test.c_str());
        std::printf("%zu passed, %zu failed\n", tests.size() - failed.size(), failed.size());
        std::fflush(stdout);
        _exit(failed.empty() ? 0 : 1);
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach);
    return RUN_ALL_TESTS();
}
