/*
 * Tests the trace service across processes: its start and end, the registration of components and
 * groups, control, queries and dumps. Requests go through ask(), and forked processes act as
 * rival, waiting or killed callers. Components get numbers in the order they register, and item
 * words such as 0x02010000 refer to those numbers, so the order of the calls to component()
 * matters in the dump tests. Dumps are carried out by the test module, whose behaviour depends on
 * the component's name. The file C:\WAITING tells when a dump is under way and holds it there
 * until deleted.
 */
#include <list>

#include "base/text.h"
#include "fixture.h"
#include "formats/trace_records.h"
#include "host/files.h"
#include "host/queue.h"
#include "trace/area.h"

namespace tellurin::testing {
namespace {

using ::testing::ElementsAre;

constexpr const char* dump_file = R"(C:\OUT.DMP)";
constexpr const char* waiting_mark = R"(C:\WAITING)";

// Without items the dump takes in the registered components, and each is called with a count of 0.
// An item has the component number in its top byte, then the group and, in the low half, the
// point.
Answer dump(uint8_t mode, const std::vector<uint32_t>& items = {}, const char* file = dump_file) {
    return ask(
        TRACE_DUMP_REQUEST{{TRACE_DUMP}, mode, TRACE_AS_TEXT, static_cast<uint16_t>(items.size()), items.data(), file});
}

// Owns the points that the descriptor refers to. The service writes the active marks back into
// them, so the object must outlive the call and can be examined afterwards.
struct Group {
    const char* component;
    std::string name;
    std::vector<TRACE_POINT> trace_points;
    std::vector<TRACE_POINT> dump_points;

    Answer enter(uint16_t kind) {
        TRACE_GROUP_DESCRIPTOR descriptor{{},
                                          static_cast<uint16_t>(trace_points.size()),
                                          static_cast<uint16_t>(dump_points.size()),
                                          trace_points.data(),
                                          dump_points.data()};
        // The copy adds no final zero and stops at the size of the field; the rest of the field is
        // zero from its initialization.
        name.copy(descriptor.name, sizeof descriptor.name);
        return ask(TRACE_GROUP_REQUEST{{TRACE_REGISTER_GROUP}, kind, 0, component, &descriptor});
    }
};

ByteBuffer list(TRACE_LIST which) {
    ByteBuffer buffer(0x10000);
    TRACE_QUERY_REQUEST request{.head = {TRACE_QUERY}, .buffer = buffer.data()};
    request.wanted[which] = 1;
    EXPECT_EQ(ask(request), done);
    // The used length includes one closing byte after the lists, which is dropped here.
    buffer.resize(request.bytes_used - 1);
    return buffer;
}

/// "0101.1" for the second point of group 0x0101, with a "+" when it is active.
std::vector<std::string> points(TRACE_LIST brief_list = TRACE_LIST_TRACE_POINTS_BRIEF) {
    const ByteBuffer bytes = list(brief_list);
    std::vector<std::string> names;
    // Steps over the list's head, 18 bytes for trace points or 8 for dump points, and a component
    // entry. The loop ends when no whole point is left to load.
    size_t offset = (brief_list == TRACE_LIST_TRACE_POINTS_BRIEF ? 18 : 8) + sizeof(BriefComponent);
    for (; const auto point = load<BriefPoint>(bytes, offset); offset += sizeof(BriefPoint)) {
        names.push_back(concat(hex(point->group_id, 4), '.', point->index, point->active ? "+" : ""));
    }
    return names;
}

TEST_F(Trace, OnlySomeRequestsStartTheService) {
    EXPECT_EQ(OVKRASTI(nullptr), TRACE_BAD_BLOCK);
    TRACE_REQUEST unknown{75};
    EXPECT_EQ(OVKRASTI(&unknown), TRACE_UNKNOWN_CODE);
    auto for_the_product = record("x");
    // Writing a record is a valid request, but not at this entry point: the two accept different
    // codes.
    EXPECT_EQ(TRACEDMP(&for_the_product.head), TRACE_UNKNOWN_CODE);
    EXPECT_EQ(write_out(), Answer(TRACE_NOT_AVAILABLE, 0));
    EXPECT_EQ(end_service(), TRACE_NOT_AVAILABLE);

    std::list<Fork> starters;
    // Three processes register at once, with no service running yet. The count of 3 below shows
    // that they all reached the same one.
    for (const char* name : {"A", "B", "C"}) starters.emplace_back([name] { return component(name) != done; });
    for (Fork& starter : starters) EXPECT_EQ(starter.wait(), 0);
    EXPECT_EQ(globals().component_count, 3);
    EXPECT_THAT(run("OVKRASP.EXE").errors, ::testing::HasSubstr("running already"));

    EXPECT_EQ(ask(TRACE_WINDOW_REQUEST{{TRACE_REGISTER_WINDOW}, 4, 77}), done);
    EXPECT_EQ(globals().windows[2], 77u);
    EXPECT_EQ(ask(TRACE_WINDOW_REQUEST{{TRACE_REGISTER_WINDOW}, 6, 77}), bad(TRACE_BAD_SUBCODE));

    // The owner is noted while the queue still exists, to check later that this very process has
    // gone.
    const host::ProcessId service = host::Queue::open(trace::service_queue)->owner();
    EXPECT_EQ(end_service(), TRACE_DONE);
    // The answer is about components, not about a missing service: the request started a new one,
    // and it knows nothing of the earlier registrations.
    EXPECT_EQ(control(TRACE_ON), refused(TRACE_NO_COMPONENTS));
    EXPECT_TRUE(eventually([service] { return !host::is_alive(service); }));
}

TEST_F(Trace, AServiceThatNeverGetsReadyIsNotWaitedForForEver) {
    // Makes the scripts below run in place of the real service.
    host::set_variable("PATH", R"(C:\BIN)");
    put_script(R"(C:\BIN\OVKRASP.EXE)", "exit 1");
    EXPECT_EQ(control(TRACE_ON), Answer(TRACE_NOT_AVAILABLE, 0));
    put_script(R"(C:\BIN\OVKRASP.EXE)", "exit 0");
    // Set only for the second script, so the first case has to end without its help.
    host::set_variable("TELLURIN_WAIT_LIMIT", "200");
    EXPECT_EQ(control(TRACE_ON), Answer(TRACE_NOT_AVAILABLE, 0));
}

TEST_F(Trace, ComponentsFillHolesAndMeetTheirLimits) {
    // Case does not count in component names: four calls leave three components.
    for (const char* name : {"comp1", "COMP1", "TWO", "THREE"}) EXPECT_EQ(component(name, TRACE_KIND_OFF), done);
    EXPECT_EQ(globals().component_count, 3);
    EXPECT_EQ(component("TWO", TRACE_KIND_REMOVE), done);
    EXPECT_EQ(component("TWO", TRACE_KIND_REMOVE), refused(TRACE_NO_SUCH_COMPONENT));
    EXPECT_EQ(component("TWO", TRACE_KIND_CLEAR_POINTS), bad(TRACE_BAD_KIND));
    EXPECT_EQ(component("TENLETTERS"), done);
    // Agrees with the name before it in the first ten letters only, and is refused instead of
    // being taken for the same component.
    EXPECT_EQ(component("TENLETTERSMORE"), refused(TRACE_NAME_DIFFERS));

    // The chain keeps the order of arrival, also when its head goes.
    EXPECT_EQ((Group{"TENLETTERS", "G", {{}}}.enter(TRACE_KIND_OFF)), done);
    EXPECT_EQ((Group{"THREE", "G", {{}}}.enter(TRACE_KIND_OFF)), done);
    EXPECT_EQ(component("COMP1", TRACE_KIND_REMOVE), done);
    // TENLETTERS took number 2, left free by TWO, while THREE kept 3. THREE still comes first
    // because it arrived earlier.
    EXPECT_THAT(points(), ElementsAre("0301.0", "0201.0"));

    Group too_large{"THREE", "G", std::vector<TRACE_POINT>(1900)};
    EXPECT_EQ(too_large.enter(TRACE_KIND_OFF), Answer(TRACE_SYSTEM_FAILURE, 8));
    // 1900 points are too many at once, and three rounds of 1500 fit only if each removal gives
    // its room back.
    for (int round = 0; round < 3; ++round) {
        Group large{"THREE", "LARGE", std::vector<TRACE_POINT>(1500)};
        EXPECT_EQ(large.enter(TRACE_KIND_ON), done);
        EXPECT_EQ(large.enter(TRACE_KIND_REMOVE), done);
    }
    EXPECT_THAT(points(), ElementsAre("0301.0", "0201.0"));

    // Starts at 2 because THREE and TENLETTERS already hold two places.
    for (size_t i = 2; i < trace::component_capacity; ++i)
        EXPECT_EQ(component(concat(i).c_str(), TRACE_KIND_OFF), done);
    EXPECT_EQ(component("MORE"), refused(TRACE_TABLE_FULL));
}

TEST_F(Trace, ControlSwitchesPointsThatOutlastARegistration) {
    ASSERT_EQ(component("LINK"), done);
    // The component is found in either case, but "Grp" and "GRP" are two groups and get the
    // numbers 1 and 2.
    Group first{"link", "Grp", {{}, {}, {}}, {{}}};
    Group second{"LINK", "GRP", {{}}, {{}}};
    EXPECT_EQ(first.enter(TRACE_KIND_REMOVE), refused(TRACE_NO_SUCH_GROUP));
    EXPECT_EQ(first.enter(TRACE_KIND_OFF), done);
    EXPECT_EQ(second.enter(TRACE_KIND_ON), done);
    // The first group has a dump point too, but it was entered as off and is not listed.
    EXPECT_THAT(points(TRACE_LIST_DUMP_POINTS_BRIEF), ElementsAre("0102.0"));

    uint32_t items[] = {0x01020000, 0x01010000, 0x01010002};
    // The items are sorted in the caller's own array. 12000 and 16 are the largest data limit and
    // buffer count accepted; one more of either is refused at the end of the test.
    EXPECT_EQ(ask(TRACE_CONTROL_REQUEST{{TRACE_SET_TRACING}, TRACE_ON, 0, 3, items, 12000, 16}), done);
    EXPECT_THAT(items, ElementsAre(0x01010000, 0x01010002, 0x01020000));
    // After the sorting, the single item passed is 0x01010000. The other two points stay active.
    EXPECT_EQ(ask(TRACE_CONTROL_REQUEST{{TRACE_SET_TRACING}, TRACE_OFF, 0, 1, items}), done);
    EXPECT_EQ(first.enter(TRACE_KIND_ON), done);
    // Point 2 was switched on before this registration. Entering the group again keeps that and
    // reports it in the caller's copy.
    EXPECT_EQ(first.trace_points[2].active, 1);
    EXPECT_THAT(points(), ElementsAre("0101.0", "0101.1", "0101.2+", "0102.0+"));
    EXPECT_EQ(second.enter(TRACE_KIND_CLEAR_POINTS), done);
    EXPECT_THAT(points(), ElementsAre("0101.0", "0101.1", "0101.2+", "0102.0"));

    // Clearing the points of a group does not turn tracing off.
    EXPECT_EQ(ask(record("still on")), done);
    EXPECT_EQ(control(TRACE_RESET), done);
    EXPECT_EQ(write_out(), refused(TRACE_NOTHING_TRACED));
    EXPECT_EQ(control(2), bad(TRACE_BAD_ACTION));
    EXPECT_EQ(control(TRACE_ON, 17), bad(TRACE_TOO_MUCH_STORAGE));
    EXPECT_EQ(control(TRACE_ON, 16, 12001), bad(TRACE_DATA_LIMIT_TOO_LARGE));
}

TEST_F(Trace, AQueryLaysItsListsOutInOrder) {
    start_tracing(2, 100);
    ASSERT_EQ((Group{"FIRST", "G", {{"send", 7}, {"receive", 8}}, {{"state", 9}}}.enter(TRACE_KIND_ON)), done);
    ASSERT_EQ(ask(record("four")), done);

    constexpr uint32_t sizes[] = {18 + 52 + 2 * 40, 18 + 20 + 2 * 10, 12 + 52 + 40, 8 + 20 + 10};
    // The four lists take 150 + 58 + 104 + 38 = 350 bytes, and the closing byte makes 351. The
    // first request offers 350 and is told how many it needs.
    constexpr uint32_t needed = sizes[0] + sizes[1] + sizes[2] + sizes[3] + 1;
    ByteBuffer buffer(needed);
    TRACE_QUERY_REQUEST request{{TRACE_QUERY}, needed - 1, buffer.data(), 1, 0, {}, {1, 1, 1, 1}};
    EXPECT_EQ(ask(request), refused(TRACE_BUFFER_TOO_SMALL));
    EXPECT_EQ(std::pair(request.bytes_used, request.bytes_needed), std::pair(0u, needed));

    request.buffer_length = needed;
    ASSERT_EQ(ask(request), done);
    const auto words = [&](TRACE_LIST which, size_t count) {
        const auto* start = static_cast<const Le16*>(request.lists[which]);
        return std::vector<uint32_t>(start, start + count);
    };
    // The 2 and the 100 are the buffer count and data limit given to start_tracing(); 52 is the
    // size of a component entry.
    EXPECT_THAT(words(TRACE_LIST_TRACE_POINTS, 10), ElementsAre(1, sizes[0], 0, 2, 100, 0, 16, 0, 1, 52));
    EXPECT_THAT(words(TRACE_LIST_TRACE_POINTS_BRIEF, 2), ElementsAre(3, sizes[1]));
    EXPECT_THAT(words(TRACE_LIST_DUMP_POINTS, 7), ElementsAre(2, sizes[2], 0, 0, 0, 1, 52));
    EXPECT_THAT(words(TRACE_LIST_DUMP_POINTS_BRIEF, 5), ElementsAre(4, sizes[3], 0, 1, 20));
    const auto component = *load<ListedComponent>(buffer, 18);
    // The second point lies behind the list's head of 18 bytes, the component's 52 and the first
    // point's 40.
    const auto point = *load<ListedPoint>(buffer, 18 + 52 + 40);
    EXPECT_EQ(concat(component.name.trimmed(), component.description.trimmed(), component.point_count), "FIRSTA test2");
    EXPECT_EQ(concat(point.text.trimmed(), point.value, point.index), "receive81");
}

TEST_F(Trace, DumpsGoToANewAReplacedOrAnExtendedFile) {
    EXPECT_EQ(dump(TRACE_FILE_NEW), refused(TRACE_NO_COMPONENTS));
    for (const char* name : {"ONE", "TWO", "SILENT"}) ASSERT_EQ(component(name), done);
    ASSERT_EQ(component("NO MODULE", TRACE_KIND_ON, nullptr), done);

    // The only component asked writes nothing, so no new file is left. Further down, the same item
    // is accepted when appending to an existing file.
    EXPECT_EQ(dump(TRACE_FILE_NEW, {0x03010000}), refused(TRACE_NOTHING_DUMPED));
    EXPECT_FALSE(host::exists(dump_file));
    EXPECT_EQ(dump(TRACE_FILE_NEW), done);
    EXPECT_EQ(dump(TRACE_FILE_NEW), Answer(TRACE_FILE_EXISTS, 0));
    EXPECT_EQ(dump(TRACE_FILE_APPEND, {0x03010000}), done);
    // Two items of one component lead to a single call with a count of 2.
    EXPECT_EQ(dump(TRACE_FILE_APPEND, {0x02010000, 0x02010001}), done);
    EXPECT_EQ(contents(dump_file), "\r\nONE 0\r\n\r\nTWO 0\r\n\r\nTWO 2\r\n");
    EXPECT_EQ(dump(TRACE_FILE_REPLACE, {0x01010000}), done);
    EXPECT_EQ(contents(dump_file), "\r\nONE 1\r\n");
    EXPECT_TRUE(host::file_info(dump_file)->owner_only);
}

TEST_F(Trace, AFailedDumpSaysSoAndSpoilsNeitherEarlierNorLaterOnes) {
    for (const char* name : {"ONE", "FILLS", "FAILS"}) ASSERT_EQ(component(name), done);
    ASSERT_EQ(component("LOST", TRACE_KIND_ON, "ABSENT"), done);

    put(dump_file, "earlier");
    // The text written before the failure is taken back, as the contents checked below show.
    EXPECT_EQ(dump(TRACE_FILE_APPEND, {0x02010000}), Answer(TRACE_FILE_FULL, 0));
    // FAILS and LOST both fail, and the code of FAILS, which comes first, is reported. The record
    // of ONE stays in the file.
    EXPECT_EQ(dump(TRACE_FILE_APPEND, {0x01010000, 0x03010000, 0x04010000}), Answer(0x0777, 0));
    EXPECT_EQ(contents(dump_file), "earlier\r\nONE 1\r\n");
    EXPECT_EQ(dump(TRACE_FILE_REPLACE, {0x02010000}), Answer(TRACE_FILE_FULL, 0));
    // A failed replacement does not bring back the old file; nothing is left under the name.
    EXPECT_FALSE(host::exists(dump_file));
    EXPECT_EQ(dump(TRACE_FILE_NEW, {0x04010000}), Answer(TRACE_SYSTEM_FAILURE, to_number(host::Error::ModuleNotFound)));
    EXPECT_EQ(dump(TRACE_FILE_NEW, {}, R"(C:\NOWHERE\X.DMP)"), Answer(TRACE_SYSTEM_FAILURE, 3));
    EXPECT_EQ(dump(TRACE_FILE_REPLACE, {}, R"(C:\TLLOGS)"), Answer(TRACE_SYSTEM_FAILURE, 5));

    host::set_variable("PATH", R"(C:\BIN)");
    put_script(R"(C:\BIN\NAMECHEK.EXE)", "exit 123");
    // The exit code of the script arrives as the secondary result.
    EXPECT_EQ(dump(TRACE_FILE_NEW), Answer(TRACE_SYSTEM_FAILURE, 123));
    EXPECT_FALSE(host::exists(dump_file));
}

TEST_F(Trace, ADumpExcludesOthersUntilItsKilledRequesterIsServed) {
    start_tracing();
    ASSERT_EQ(component("WAITS"), done);
    // The dump runs in another process because the request does not return until the mark is
    // deleted.
    Fork requester([] { return dump(TRACE_FILE_NEW, {0x02010000}, R"(C:\FIRST.DMP)").first; });
    ASSERT_TRUE(eventually([] { return host::exists(waiting_mark); }));

    Fork bystander([] { return ask(record("x")) != refused(TRACE_DUMP_RUNNING); });
    EXPECT_EQ(bystander.wait(), 0);
    requester.kill();
    // The death of the requester does not end the dump, so other requests are still refused.
    EXPECT_EQ(dump(TRACE_FILE_NEW), refused(TRACE_DUMP_RUNNING));
    EXPECT_EQ(control(TRACE_OFF), refused(TRACE_DUMP_RUNNING));
    EXPECT_EQ(write_out(), refused(TRACE_DUMP_RUNNING));

    ASSERT_TRUE(eventually([] { return static_cast<bool>(host::delete_file(waiting_mark)); }));
    // The service gets free only after the module has noticed the deletion and written its last
    // record, hence the repeated tries.
    EXPECT_TRUE(eventually([] { return ask(record("x")) == done; }));
    EXPECT_EQ(dump(TRACE_FILE_NEW, {0x01010000}), done);
    EXPECT_EQ(contents(dump_file), "\r\nFIRST 1\r\n");
}

TEST_F(Trace, AKilledServiceHangsNobodyAndItsSuccessorKeepsTheRecords) {
    // Started by hand to have a process to kill. It must be ready before the first request, which
    // might otherwise start a service itself.
    auto service = host::Process::start("OVKRASP.EXE");
    ASSERT_TRUE(eventually([] { return globals().state == TraceServiceState::Ready; }));
    start_tracing();
    ASSERT_EQ(component("WAITS"), done);
    ASSERT_EQ(ask(record("before")), done);

    // The child returns 0 only if it is told that the service ended; a hanging request would show
    // in the wait.
    Fork requester([] { return dump(TRACE_FILE_NEW) != Answer(TRACE_SERVICE_ENDED, 0); });
    ASSERT_TRUE(eventually([] { return host::exists(waiting_mark); }));
    service->kill();
    EXPECT_EQ(requester.wait(), 0);

    // Unlike after an orderly end, tracing can be turned on without registering anything again.
    EXPECT_EQ(control(TRACE_ON), done);
    EXPECT_EQ(write_out(), done);
    EXPECT_THAT(contents(output), ::testing::EndsWith("before"));
}

}  // namespace
}  // namespace tellurin::testing
