/*
 * Tests how trace records are stored in the ring, written out as binary or text, and kept when
 * something fails. The Ring tests drive the storage directly on local buffers. The Trace tests go
 * through requests, then read the file back into a list of headers and check it with
 * last_numbers(). Headers of the form "A 17" carry a running number, so a lost, doubled or
 * misplaced record shows up as a break in the sequence. A separate test at the end covers port
 * access.
 */
#include <tellurin/portpeek.h>

#include <atomic>
#include <list>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "base/text.h"
#include "fixture.h"
#include "host/drives.h"
#include "host/files.h"
#include "trace/ring.h"

namespace tellurin::testing {
namespace {

using namespace std::literals;
using ::testing::HasSubstr;
using Headers = std::vector<std::string>;

// A chunk starts with 4 bytes that hold its whole length, then 8 bytes of fields, so the header
// text begins at 12. Raw records lack those fields and must not be in the input.
Headers headers_in_binary(std::string_view file) {
    Headers headers;
    while (const auto head = load<ChunkHead>(text_bytes(file))) {
        headers.emplace_back(file.substr(12, load<TraceFields>(text_bytes(file), 4)->header_length));
        // A length of 0 would keep the loop in place for ever, and one beyond the end must not be
        // removed from the view. The clamp rules out both.
        file.remove_prefix(std::clamp<size_t>(head->length, 1, file.size()));
    }
    return headers;
}

Headers headers_in_text(std::string_view file) {
    Headers headers;
    for (const auto line : split(file, '\n')) {
        // A header line has 78 characters; splitting at the line feed leaves the carriage return
        // as the 79th. Data lines are shorter and drop out. The header text fills the first 64
        // columns, the time comes after it.
        if (line.size() == 79) headers.emplace_back(trim(line.substr(0, 64)));
    }
    return headers;
}

/// Headers are "writer number". Gives each writer's last number, and fails at a gap or a step back.
std::map<std::string, int64_t> last_numbers(const Headers& headers) {
    std::map<std::string, int64_t> last;
    for (const std::string& header : headers) {
        const auto words = split(header, ' ');
        // An unreadable number becomes -1, which does not continue a sequence.
        const int64_t number = parse_decimal(words.at(1)).value_or(-1);
        const auto [known, is_first] = last.emplace(words[0], number);
        // A writer's first number may be any, since older records may have been overwritten. After
        // that the stored number is raised by one and compared: 7 followed by 8 passes, 7 followed
        // by 9 fails. The comma reports the failure and still returns the map.
        if (!is_first && ++known->second != number) return ADD_FAILURE() << "out of order: " << header, last;
    }
    return last;
}

TEST(Ring, HoldsTheNewestRecordsWhateverTheirSizes) {
    std::mt19937 random(1);
    // Leaves room for 12 bytes of fixed fields and the 8 characters of "A 000000", so that this
    // data makes the longest record that can be stored.
    const ByteBuffer filling(trace::longest_stored_record - 12 - 8, 0xEE);
    for (const size_t count : {1, 3}) {
        ByteBuffer buffers(count * trace::buffer_stride);
        RingCursor cursor{};
        const trace::Ring ring{buffers, cursor};
        for (int number = 0; number < 1500; ++number) {
            const std::string header = concat("A ", decimal(number, 6));
            // Mostly short records below 300 bytes, every seventh up to 8999, and the longest
            // possible at 399, 799 and 1199, so that records meet the buffer ends in many ways.
            const size_t size = number % 400 == 399 ? filling.size() : random() % (number % 7 == 0 ? 9000 : 300);
            store_record(ring, {.header = text_bytes(header), .data = ByteView(filling).first(size)});

            const auto records = stored_records(ring);
            ASSERT_EQ(text_of(records.back().header), header);
            // The count fixes which record must be the oldest: with 4 records held after number 9,
            // it is number 6. Until the ring first wraps, nothing may be missing at all.
            ASSERT_EQ(text_of(records.front().header), concat("A ", decimal(number + 1 - records.size(), 6)));
            ASSERT_TRUE(cursor.wraps != 0 || records.size() == number + 1u);
        }
        EXPECT_GT(cursor.wraps, 3);
    }
}

TEST(Ring, StaysWithinDamagedBuffers) {
    std::mt19937 random(2);
    ByteBuffer buffers(2 * trace::buffer_stride);
    for (int round = 0; round < 40; ++round) {
        // About two thirds of the bytes are 0 and the others stay below round + 2, so damaged
        // lengths start tiny and grow. The first six rounds also put the cursor at 0xFFFF down to
        // 0xFFFA, values that chance would seldom hit.
        for (uint8_t& byte : buffers) byte = random() % 3 ? 0 : static_cast<uint8_t>(random() % (round + 2));
        RingCursor cursor{{static_cast<uint16_t>(round < 6 ? 0xFFFF - round : random()), static_cast<uint16_t>(round)},
                          1};
        const trace::Ring ring{buffers, cursor};
        store_record(ring, {.header = text_bytes("new")});
        for (const trace::Record& record : stored_records(ring)) {
            // What the records contain does not matter here, only that their data lies inside the
            // buffers.
            ASSERT_TRUE(fits(record.data.data() - buffers.data(), record.data.size(), buffers.size()));
        }
    }
}

TEST_F(Trace, RecordsHaveTheirDocumentedForms) {
    host::set_variable("TELLURIN_COUNTRY", "49");
    // The limit of 17 cuts the data of the first record just before "cut off". The raw record, 23
    // bytes long, is not cut.
    start_tracing(1, 17);
    const auto write_records = [] {
        // The sv suffix is needed for the zero byte in the text, at which a plain literal would
        // end.
        auto stamped = record("LINK1", "\xC8\x85\x93\x93\x96 ASCII\0\xFF\x7E\x7F\x40`cut off"sv);
        stamped.stamp_option = TRACE_STAMP_GIVEN;
        stamped.stamp = {9, 5, 7, 25};
        EXPECT_EQ(ask(stamped), done);
        auto raw = record("ignored", "raw\\data of any length\n");
        raw.kind = TRACE_RAW_RECORD;
        EXPECT_EQ(ask(raw), done);
        EXPECT_EQ(ask(record(std::string(300, 'h'))), done);
    };

    write_records();
    ASSERT_EQ(write_out(TRACE_AS_BINARY), done);
    // The lengths count the 4 bytes that hold them: 0x22 is 34 = 4 + 8 + 5 + 17, 0x1B is 27 = 4 +
    // 23 for the raw record, and 0x010C is 268 = 12 + 256, the header of 300 having been cut to
    // 256. A record without a stamp has four FF bytes in its place.
    EXPECT_EQ(contents(output),
              "\x22\0\0\0\x09\x05\x07\x19\x05\0\x11\0LINK1\xC8\x85\x93\x93\x96 ASCII\0\xFF\x7E\x7F\x40`"
              "\x1B\0\xFF\0raw\\data of any length\n"
              "\x0C\x01\0\0\xFF\xFF\xFF\xFF\0\x01\0\0"s +
                  std::string(256, 'h'));
    EXPECT_TRUE(host::file_info(output)->owner_only);
    // A successful write-out empties the ring, which is why the records are written anew for the
    // text form.
    EXPECT_EQ(write_out(), refused(TRACE_NOTHING_TRACED));

    write_records();
    ASSERT_EQ(write_out(TRACE_AS_TEXT), done);
    // The 256 characters kept of the long header fill four lines of 64.
    const std::string long_header = padded_to(std::string(64, 'h'), 78) + "\r\n";
    // Data is shown 16 bytes to a row, so the 17th gets a row of its own. The right column shows
    // 7E, 7F and 60 as their EBCDIC characters but 41 53 43 49 49 as ASCII. In raw text a
    // backslash and a line feed become \x5C and \x0A.
    EXPECT_EQ(contents(output), concat("\r\n", padded_to("LINK1", 67), "09:05:07,25\r\n",
                                       "    C8859393 96204153 43494900 FF7E7F40      <Hello ASCII..=\" > \r\n",
                                       "    60                                       <-               > \r\n",
                                       "\r\nraw\\x5Cdata of any length\\x0A\r\n", "\r\n", long_header, long_header,
                                       long_header, long_header));
}

TEST_F(Trace, LocateModeHandsOutTheStoredRecord) {
    start_tracing(1, 4);
    // No header or data is passed, only lengths. The limit lowers the 9 to 4, and the caller must
    // not fill in more than that.
    TRACE_RECORD_REQUEST request{.head = {TRACE_WRITE_RECORD}, .header_length = 2, .data_length = 9, .locate = 1};
    ASSERT_EQ(ask(request), done);
    ASSERT_EQ(request.data_length, 4);
    // The address returned is that of the record's fields, so the header goes behind them and the
    // data directly behind the header. The chunk is then 0x12 = 4 + 8 + 2 + 4 bytes long.
    std::memcpy(static_cast<char*>(request.data) + sizeof(TraceFields), "HDdata", 6);
    ASSERT_EQ(write_out(), done);
    EXPECT_EQ(contents(output), "\x12\0\0\0\xFF\xFF\xFF\xFF\x02\0\x04\0HDdata"s);
}

TEST_F(Trace, RefusesBadRecords) {
    ASSERT_EQ(component("FIRST"), done);
    EXPECT_EQ(ask(record("off")), refused(TRACE_IS_OFF));
    ASSERT_EQ(control(TRACE_ON), done);

    std::string large(UINT16_MAX, 'x');
    // Pairs on both sides of a limit: 24:00:00.00 is still a time, one hundredth more is not, and
    // raw data may have 65527 bytes but not 65528. The code is left out here and set in the loop.
    const std::pair<TRACE_RECORD_REQUEST, Answer> cases[] = {
        {{.stamp_option = TRACE_STAMP_GIVEN, .stamp = {24, 0, 0, 0}}, done},
        {{.stamp_option = TRACE_STAMP_GIVEN, .stamp = {24, 0, 0, 1}}, bad(TRACE_BAD_STAMP)},
        {{.stamp_option = TRACE_STAMP_GIVEN, .stamp = {23, 60, 0, 0}}, bad(TRACE_BAD_STAMP)},
        {{.stamp_option = TRACE_STAMP_GIVEN, .stamp = {12, 0, 0, 100}}, bad(TRACE_BAD_STAMP)},
        {{.stamp_option = 3}, bad(TRACE_BAD_STAMP_OPTION)},
        {{.destination = 2}, bad(TRACE_BAD_DESTINATION)},
        {{.destination = TRACE_TO_DUMP_FILE}, refused(TRACE_NO_DUMP_RUNNING)},
        {{.header_length = 1}, bad(TRACE_BAD_AREA)},
        {{.data = large.data(), .data_length = 65527, .kind = TRACE_RAW_RECORD}, done},
        {{.data = large.data(), .data_length = 65528, .kind = TRACE_RAW_RECORD}, bad(TRACE_BAD_AREA)},
    };
    for (auto [request, answer] : cases) {
        request.head.code = TRACE_WRITE_RECORD;
        EXPECT_EQ(ask(request), answer);
    }
    ASSERT_EQ(control(TRACE_OFF), done);
    EXPECT_EQ(ask(record("off")), refused(TRACE_IS_OFF));
}

// Three processes write 9000 records into two buffers, so the oldest are overwritten. What remains
// must be the end of each writer's sequence, without gaps.
TEST_F(Trace, SeveralProcessesLeaveAGaplessSuffix) {
    constexpr int records_each = 3000;
    start_tracing(2);
    for (const uint8_t format : {TRACE_AS_BINARY, TRACE_AS_TEXT}) {
        std::list<Fork> writers;
        for (const char name : {'A', 'B', 'C'}) {
            writers.emplace_back([name] {
                for (int number = 1; number <= records_each; ++number) {
                    if (ask(record(concat(name, ' ', number), std::string(number % 90, name))) != done) return 1;
                    if (number % 50 == 0) std::this_thread::yield();
                }
                return 0;
            });
        }
        for (Fork& writer : writers) ASSERT_EQ(writer.wait(), 0);
        ASSERT_GT(globals().cursor.wraps, 2);

        ASSERT_EQ(write_out(format), done);
        // The file's text is a temporary that lasts to the end of this statement; the headers are
        // copied out of it as strings.
        const Headers headers = (format == TRACE_AS_TEXT ? headers_in_text : headers_in_binary)(contents(output));
        EXPECT_GT(headers.size(), 1900u);
        // A writer that finished well before the others may have no record left. It is then absent
        // from the map and not checked.
        for (const auto& [writer, last] : last_numbers(headers)) EXPECT_EQ(last, records_each) << writer;
    }
}

TEST_F(Trace, AKilledWriterLeavesTheRingFreeAndSound) {
    start_tracing(2);
    for (int round = 0; round < 15; ++round) {
        Fork writer([] {
            for (int number = 0;; ++number) ask(record(concat("K ", number), std::string(number % 3000, 'k')));
            return 0;
        });
        // Waits until the ring has wrapped, so the kill comes while old records are being
        // overwritten. It falls at a different moment each round, perhaps in the middle of a
        // store.
        ASSERT_TRUE(eventually([] { return globals().cursor.wraps > 0; }));
        writer.kill();
        ASSERT_EQ(ask(record("LAST 1")), done);
        ASSERT_EQ(write_out(), done);
        const Headers headers = headers_in_binary(contents(output));
        EXPECT_EQ(last_numbers(headers).size(), 2u);
        EXPECT_EQ(headers.back(), "LAST 1");
    }
}

TEST_F(Trace, AFailedWriteOutLosesNothing) {
    start_tracing(2);
    Answer answer;
    std::set<uint16_t> results;
    // The three steps prepare, write out and check, with a fault planned for the middle one. After
    // a failure the earlier file must be untouched, and a second write-out must still find all 100
    // records.
    sweep_faults(
        host::Fault::FailOnce,
        [] {
            put(output, "earlier");
            for (int number = 0; number < 100; ++number) ask(record(concat("A ", number), std::string(900, 'a')));
        },
        [&] { answer = write_out(); },
        [&] {
            results.insert(answer.first);
            if (answer != done) {
                EXPECT_EQ(contents(output), "earlier");
                ASSERT_EQ(write_out(), done);
            }
            EXPECT_EQ(headers_in_binary(contents(output)).size(), 100u);
        });
    // The set is sorted, so the codes are listed in ascending order. It shows that the sweep
    // reached both kinds of failure as well as success.
    EXPECT_THAT(results, ::testing::ElementsAre(TRACE_DONE, TRACE_SYSTEM_FAILURE, TRACE_FILE_FULL));

    // Gives the three refused write-outs below something to lose; the cursor at the end shows that
    // it is still there.
    ask(record("A 1"));
    EXPECT_EQ(write_out(TRACE_AS_TEXT, TRACE_FILE_NEW), Answer(TRACE_FILE_EXISTS, 0));
    EXPECT_EQ(write_out(TRACE_AS_TEXT, TRACE_FILE_APPEND), bad(TRACE_BAD_FILE_MODE));
    EXPECT_EQ(write_out(2), bad(TRACE_BAD_OPTION));
    EXPECT_NE(globals().cursor.place.offset, 0);
}

TEST_F(Trace, RecordsWrittenDuringAFailingWriteOutAreKeptToo) {
    constexpr int count = 20000;
    // Takes the most buffers, since neither the first record nor any of the 20000 may be
    // overwritten.
    start_tracing(TRACE_MAX_BUFFERS);
    const std::string unprintable(30000, '\0');
    auto unshapable = record("", unprintable);
    unshapable.kind = TRACE_RAW_RECORD;
    ASSERT_EQ(ask(unshapable), done);

    std::atomic<bool> finished = false;
    std::thread writer([&] {
        for (int number = 0; number < count; ++number) ask(record(concat("A ", number)));
        finished = true;
    });
    // The raw record of zero bytes cannot be shaped into text, so each attempt fails while the
    // other thread keeps adding records.
    do {
        EXPECT_EQ(write_out(TRACE_AS_TEXT).first, TRACE_FORMATTER_FAILED);
    } while (!finished);
    writer.join();

    ASSERT_EQ(write_out(), done);
    // Skips the raw record, 4 bytes of head and 30000 of data, which headers_in_binary() could not
    // read.
    const Headers headers = headers_in_binary(contents(output).substr(4 + unprintable.size()));
    EXPECT_EQ(headers.size(), size_t{count});
    EXPECT_EQ(last_numbers(headers)["A"], count - 1);
}

using Ports = Sandbox;

// A plain file takes the place of the port device, with one byte for each of the 65536 ports.
TEST_F(Ports, ReachTheByteAtThePortsOffset) {
    std::string ports(0x10000, '\0');
    ports[0xFFFF] = '\xA5';
    put(R"(C:\PORTS)", ports);
    host::set_variable("TELLURIN_PORT_DEVICE", *host::native_path(R"(C:\PORTS)"));
    EXPECT_EQ(_INP(0xFFFF), 0x00A5);
    EXPECT_EQ(_OUTP(0x03F8, 0x1234), 0x34);
    ports[0x03F8] = 0x34;
    // Comparing the whole file shows that only the low byte of 0x1234 was written and the
    // neighbouring port was left alone.
    EXPECT_EQ(contents(R"(C:\PORTS)"), ports);

    host::set_variable("TELLURIN_PORT_DEVICE", scratch_directory() + "/absent");
    // Without a device a read gives 0xFF and leaves one line in the log that names the port.
    EXPECT_EQ(_INP(0x03F8), 0x00FF);
    const std::string log = contents(probe::failure_log);
    EXPECT_THAT(log, HasSubstr("port 03F8"));
    EXPECT_EQ(split_lines(log).size(), 1u);
}

}  // namespace
}  // namespace tellurin::testing
