#include <tellurin/envmgr.h>

#include <csignal>
#include <cstring>

#include "base/text.h"
#include "formats/kernel_requests.h"
#include "formats/kernel_status.h"
#include "formats/session_records.h"
#include "formats/workstation_items.h"
#include "host/files.h"
#include "host/semaphore.h"
#include "host/shared_segment.h"
#include "profile/skeleton.h"
#include "support/sandbox.h"

namespace tellurin {
namespace {

using namespace tellurin::testing;

EMULATOR_SESSION_RECORD session(char letter, SessionKind kind, std::string_view name, bool autostart = false) {
    EMULATOR_SESSION_RECORD record{.letter = letter, .kind = kind, .session_autostart = autostart};
    record.long_session_name.assign(name);
    record.partner_lu.assign("NET.HOST");
    return record;
}

ProfileBuilder branch_office() {
    ProfileBuilder builder = profile_skeleton();
    builder.header().application_features = application_feature::appc | application_feature::acdi |
                                            application_feature::sessions_3270_by_nau |
                                            application_feature::sessions_5250;
    builder.put_item(WORKSTATION_ITEM{.level = WorkstationLevel::Server});
    builder.put_record(session('A', SessionKind::Host3270ByNau, "ORDERS", true));
    builder.put_record(session('B', SessionKind::Host3270ByNau, "STOCK"));
    builder.put_record(session('C', SessionKind::Host5250, "PAYROLL"));
    builder.put_record(session('D', SessionKind::Host3270ByTerminal, "UNUSED"));
    return builder;
}

class Kernel : public Sandbox {
protected:
    Kernel() {
        put(R"(C:\TLLIB\TL.INI)", "TLDefaultCFG=DEMO.CFG\r\nTLWorkstationType=3\r\n");
        put(R"(C:\TLLIB\DEMO.CFG)", branch_office().bytes());
        host::set_variable("PATH", R"(C:\TLLIB)");
        use_real_kernel();
    }
    ~Kernel() override { signal_kernel(SIGKILL); }

    /// Through a script, which tells us the kernel's process.
    static void use_kernel(std::string_view command) {
        put_script(R"(C:\TLLIB\keldrun)", concat("echo $$ >PID\n", command));
    }

    static void use_real_kernel() { use_kernel(concat("exec '", host::program_directory(), "/keldrun' \"$@\"")); }

    static void signal_kernel(int signal) {
        if (const auto id = parse_decimal(trim(contents("PID"), "\n"))) kill(static_cast<pid_t>(*id), signal);
        if (signal == SIGKILL) put("PID", "");
    }

    /// From a process of its own, which has ended when this returns.
    static int start(std::optional<std::string> name = {}, uint16_t flags = 0, const char* parameters = nullptr) {
        return Fork([&] { return TLKKERNELREG(flags, name ? name->data() : nullptr, parameters); }).wait();
    }

    /// "result status name".
    static std::string query(uint16_t type, std::string name = "") {
        uint16_t status = 77;
        name.resize(9);
        const uint16_t result = TLKQUERYSTATUS(0, type, &status, name.data());
        return concat(result, ' ', status, ' ', unpadded(name));
    }

    static bool stops() {
        return eventually([] { return query(TLK_KERNEL) == "0 0 TLKernel"; });
    }
};

TEST_F(Kernel, StartsServesOneConfigurationAndEnds) {
    EXPECT_EQ(query(TLK_KERNEL), "0 0 TLKernel");
    EXPECT_EQ(query(TLK_APPC), "37 0 ");
    EXPECT_EQ(TLKDEACTIVATESERVICE(1, 0, TLK_KERNEL, nullptr, 0), 37);
    EXPECT_EQ(start("NINECHARS", TLK_DO_NOT_START), 39);
    EXPECT_EQ(start("DEMO", 0, "/a parameter text too long"), 22);
    EXPECT_EQ(start("DEMO", TLK_DO_NOT_START), 37);
    TLK_CONFIG_DEFAULTS defaults{};
    uint16_t count = 1;
    EXPECT_EQ(TLKQUERYSERVICES(TLK_KERNEL, 5, 0, &defaults, &count), 0);
    EXPECT_EQ(+defaults.workstation_level, 32);

    ASSERT_EQ(start(), 0);
    EXPECT_EQ(query(TLK_KERNEL), "0 2 TLKernel");
    EXPECT_EQ(query(TLK_ROLE), "0 2 CommSrvr");
    EXPECT_EQ(TLKQUERYSERVICES(TLK_KERNEL, 5, 0, &defaults, &count), 0);
    EXPECT_EQ(concat(defaults.default_name, ' ', defaults.active_name, ' ', +defaults.workstation_level),
              "DEMO DEMO 64");
    const std::pair<const char*, int> names[] = {{"demo.cfg", 0}, {"DEM", 42}, {"DEMO2", 42}};
    for (const auto& [name, result] : names) EXPECT_EQ(start(name), result) << name;
    EXPECT_EQ(start("OTHER", TLK_ANY_CONFIG), 0);

    EXPECT_EQ(TLKDEACTIVATESERVICE(0, 0, TLK_KERNEL, nullptr, 0), 0);
    EXPECT_TRUE(stops());
    EXPECT_TRUE(
        host::SharedSegment::open(KERNEL_STATUS_SEGMENT::segment_name).failed_with(host::Error::ObjectNotFound));
}

TEST_F(Kernel, ListsAndChangesServicesAndSessions) {
    ASSERT_EQ(start("DEMO", 0, "/I"), 0);
    TLK_SERVICE_STATUS service[1]{};
    uint16_t count = 1;
    EXPECT_EQ(TLKQUERYSERVICES(TLK_ALL_SERVICES, TLK_ANY_STATUS, 0, service, &count), 55);
    EXPECT_EQ(concat(count, ' ', +service[0].type), "2 2");
    EXPECT_EQ(TLKQUERYSERVICES(TLK_ALL_SERVICES, 5, 0, service, &count), 24);

    EXPECT_EQ(TLKDEACTIVATESERVICE(0, 0, TLK_APPC, nullptr, 0), 0);
    EXPECT_EQ(query(TLK_APPC), "0 0 APPC");
    EXPECT_EQ(TLKACTIVATESERVICE(0, TLK_SRPI, nullptr, 0), 23);
    for (const uint16_t type : {4, 6, 7, 9}) EXPECT_EQ(TLKACTIVATESERVICE(0, type, nullptr, 0), 22) << type;
    EXPECT_EQ(TLKACTIVATESERVICE(0, TLK_EMULATOR_3270, nullptr, 1), 22);
    EXPECT_EQ(TLKACTIVATESERVICE(0, TLK_EMULATOR_5250, service, 2000), 22);

    EXPECT_EQ(query(TLK_EMULATOR_3270, "a"), "0 2 A");
    EXPECT_EQ(query(TLK_EMULATOR_3270, "stocking"), "0 0 stocking");
    EXPECT_EQ(query(TLK_EMULATOR_3270, "C"), "44 77 C");
    EXPECT_EQ(query(TLK_EMULATOR_3270, "UNUSED"), "54 77 UNUSED");

    LONG_SERVICE_ENTRY entries[] = {{{7, "NONE"}}, {{7, "C"}}};
    EXPECT_EQ(TLKACTIVATESERVICE(0, TLK_EMULATOR_5250, entries, 2), 0);
    EXPECT_EQ(concat(+entries[0].entry.result, ' ', +entries[1].entry.result), "54 0");
    EXPECT_EQ(query(TLK_EMULATOR_5250, "        "), "0 2 5250EM");

    TLK_5250_SESSION_STATUS sessions[2]{};
    count = 2;
    EXPECT_EQ(TLKQUERYSERVICES(TLK_SESSIONS_5250, TLK_ACTIVE, 0, sessions, &count), 0);
    EXPECT_EQ(concat(count, sessions[0].session.letter, unpadded({sessions[0].partner_lu, 17})), "1CNET.HOST");
    count = 0;
    EXPECT_EQ(TLKQUERYSERVICES(TLK_SESSIONS_3270, TLK_ANY_STATUS, 0, nullptr, &count), 55);
    EXPECT_EQ(count, 2);
}

TEST_F(Kernel, RefusesAnUnusableConfiguration) {
    ProfileBuilder changed = branch_office();
    changed.header().status() = area_flag::changed;
    put(R"(C:\TLLIB\CHANGED.CFG)", changed.bytes());
    put(R"(C:\TLLIB\OLD.CFG)", ProfileBuilder({1, 3, 0}).bytes());
    put(R"(C:\TLLIB\TEXT.CFG)", "not a profile");

    const std::pair<const char*, int> refusals[] = {{"NONE", 45}, {"TEXT", 46}, {"CHANGED", 49}, {"OLD", 50}};
    for (const auto& [name, result] : refusals) {
        const volatile uint16_t* error = _ERRORDAT();
        EXPECT_EQ(start(name), result) << name;
        EXPECT_EQ(+*error, result);
        EXPECT_EQ(+*_KERNELSTATUS(), 0);
    }
}

TEST_F(Kernel, ThatDiesHangsNobodyAndCanBeStartedAgain) {
    ASSERT_EQ(start(), 0);
    // Only once it answers is it past its start, where a stop could catch it holding what every process needs.
    ASSERT_EQ(TLKACTIVATESERVICE(0, TLK_APPC, nullptr, 0), 0);
    signal_kernel(SIGSTOP);
    Fork stopper([] { return TLKDEACTIVATESERVICE(0, 0, TLK_KERNEL, nullptr, 0); });
    ASSERT_TRUE(eventually([] { return query(TLK_KERNEL) == "0 3 TLKernel"; }));
    EXPECT_EQ(TLKDEACTIVATESERVICE(0, 0, TLK_APPC, nullptr, 0), 51);
    EXPECT_EQ(start(), 51);

    signal_kernel(SIGKILL);
    EXPECT_EQ(stopper.wait(), 255);
    EXPECT_TRUE(stops());

    // Nothing of the old configuration may linger.
    ProfileBuilder bare = branch_office();
    bare.header().application_features = 0;
    put(R"(C:\TLLIB\BARE.CFG)", bare.bytes());
    ASSERT_EQ(start("BARE"), 0);
    uint16_t count = 0;
    EXPECT_EQ(TLKQUERYSERVICES(TLK_ALL_SERVICES, TLK_ANY_STATUS, 0, nullptr, &count), 0);
}

TEST_F(Kernel, ThatNeverSignalsFailsTheStart) {
    use_kernel("exit 1");
    EXPECT_EQ(start(), 255);
    EXPECT_EQ(query(TLK_KERNEL), "0 0 TLKernel");

    use_kernel("exec sleep 60");
    host::set_variable("TELLURIN_WAIT_LIMIT", "100");
    EXPECT_EQ(start(), 255);
    EXPECT_EQ(query(TLK_KERNEL), "0 1 TLKernel");
    EXPECT_EQ(run(host::program_directory() + "/keldrun", {"GUESS"}).status, 64);
}

TEST_F(Kernel, ThatSignalsWithoutAQueueIsStartedOnlyOnce) {
    use_kernel("echo started >>STARTS\nexec sleep 60");
    Fork starter([] { return TLKKERNELREG(0, nullptr, nullptr); });
    ASSERT_TRUE(eventually([] { return contents("STARTS") == "started\n"; }));
    host::NamedEvent::open(kernel_start_event).value().clear();
    EXPECT_EQ(starter.wait(), 255);
    EXPECT_EQ(contents("STARTS"), "started\n");

    signal_kernel(SIGKILL);
    ASSERT_TRUE(stops());
    use_real_kernel();
    EXPECT_EQ(start(), 0);
}

}  // namespace
}  // namespace tellurin
