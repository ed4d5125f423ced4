// Writing one record, and moving the stored ones to a file.
#include <algorithm>
#include <mutex>

#include "base/scope_exit.h"
#include "host/files.h"
#include "trace/activity.h"
#include "trace/record_format.h"
#include "trace/requests.h"

namespace tellurin::trace {
namespace {

constexpr size_t longest_dumped_record = UINT16_MAX;
constexpr size_t write_size = 0x10000;

constexpr bool is_time_of_day(const TRACE_STAMP& stamp) {
    if (stamp.hours == 24) return stamp.minutes == 0 && stamp.seconds == 0 && stamp.hundredths == 0;
    return stamp.hours < 24 && stamp.minutes < 60 && stamp.seconds < 60 && stamp.hundredths < 100;
}

Result<TRACE_STAMP> stamp_for(const TRACE_RECORD_REQUEST& request) {
    if (request.stamp_option == TRACE_STAMP_NONE) return no_stamp;
    if (request.stamp_option == TRACE_STAMP_NOW) {
        const host::DateTime now = host::local_time();
        return TRACE_STAMP{static_cast<uint8_t>(now.hour), static_cast<uint8_t>(now.minute),
                           static_cast<uint8_t>(now.second), static_cast<uint8_t>(now.hundredths)};
    }
    if (!is_time_of_day(request.stamp)) return bad_field(TRACE_BAD_STAMP);
    return request.stamp;
}

bool locates(const TRACE_RECORD_REQUEST& request) {
    return request.locate == 1 && request.destination == TRACE_TO_STORAGE;
}

/// The parts of a record that its caller will fill in are zeros meanwhile, not the remains of older records.
ByteView part_of(const TRACE_RECORD_REQUEST& request, const void* part, size_t length) {
    static uint8_t zeros[UINT16_MAX];
    return {locates(request) ? zeros : static_cast<const uint8_t*>(part), length};
}

Result<Record> record_of(const Area& area, const TRACE_RECORD_REQUEST& request) {
    const bool raw = request.kind == TRACE_RAW_RECORD;
    const bool stored = request.destination == TRACE_TO_STORAGE;
    const size_t header_length = std::min<size_t>(request.header_length, TRACE_MAX_HEADER);
    const size_t data_length =
        std::min<size_t>(request.data_length, stored && !raw ? area.globals().data_limit.get() : UINT16_MAX);
    if (!locates(request) && (is_missing(request.header, header_length) || is_missing(request.data, data_length))) {
        return bad_field(TRACE_BAD_AREA);
    }
    if (request.stamp_option > TRACE_STAMP_GIVEN) return bad_field(TRACE_BAD_STAMP_OPTION);
    if (request.destination > TRACE_TO_DUMP_FILE) return bad_field(TRACE_BAD_DESTINATION);

    const Record record{raw ? ChunkType::Raw : ChunkType::Trace, TRY(stamp_for(request)),
                        part_of(request, request.header, header_length), part_of(request, request.data, data_length)};
    if (record.length() > (stored ? longest_stored_record : longest_dumped_record)) return bad_field(TRACE_BAD_AREA);
    return record;
}

Result<ByteSpan> write_to_storage(const Area& area, const Record& record) {
    if (is_running(area, Activity::Dump)) return wrong_state(TRACE_DUMP_RUNNING);
    const std::lock_guard lock(area.shared().buffer_mutex);
    if (area.globals().tracing == 0 || area.ring().buffer_count() == 0) return wrong_state(TRACE_IS_OFF);
    return store_record(area.ring(), record);
}

host::Result<> write_at(std::string_view path, uint32_t position, std::string_view bytes) {
    if (!fits(position, bytes.size(), UINT32_MAX)) return host::Error::DiskFull;
    auto file = TRY(host::File::open(path, {host::Access::Write, host::Sharing::DenyAll,
                                            host::Disposition::OpenOrCreate, host::Privacy::OwnerOnly}));
    TRY(file.write_at(position, text_bytes(bytes)));
    return file.close();
}

Result<> write_to_dump_file(const Area& area, const Record& record) {
    if (!is_running(area, Activity::Dump)) return wrong_state(TRACE_NO_DUMP_RUNNING);
    const auto lock = host::hold_lock(dump_file_semaphore, host::long_wait(dump_file_wait));
    if (!probe::succeeded(lock, "take the semaphore", dump_file_semaphore)) return wrong_state(TRACE_DUMP_FILE_BUSY);

    RAS_GLOBALS& globals = area.globals();
    if (globals.dump_file_name == 0) return wrong_state(TRACE_NO_DUMP_RUNNING);
    if (globals.dump_file_full != 0) return {};

    std::string bytes;
    TRY(FORMAT_TRACE_RECORD(area, globals.dump_format, record, bytes));
    const std::string_view path = area.shared().dump_file_name.until_nul();
    const auto written = checked_output(write_at(path, globals.dump_position, bytes), "write the dump file", path);
    if (written) {
        globals.dump_position += static_cast<uint32_t>(bytes.size());
    } else if (written.error().primary == TRACE_FILE_FULL) {
        globals.dump_file_full = 1;
    }
    return written;
}

/// The ring as it was at one moment, so that tracing can go on while it is written out.
class RingCopy {
public:
    /// Leaves the shared ring empty.
    explicit RingCopy(const Area& area) : area_(area) {
        const std::lock_guard lock(area.shared().buffer_mutex);
        const Ring shared = area.ring();
        buffers_.assign(shared.buffers.begin(), shared.buffers.end());
        cursor_ = shared.cursor;
        RESET_TRACE_BUFFERS(shared);
    }

    Ring ring() { return {buffers_, cursor_}; }

    /// Puts the records back, in front of those that have been written since.
    void restore() {
        const std::lock_guard lock(area_.shared().buffer_mutex);
        const Ring shared = area_.ring();
        // A ring that has filled up again, or has been resized, would not hold them any more in any case.
        if (shared.cursor.wraps != 0 || shared.buffers.size() != buffers_.size()) return;
        for (const Record& record : stored_records(shared)) store_record(ring(), record);
        std::copy(buffers_.begin(), buffers_.end(), shared.buffers.begin());
        shared.cursor = cursor_;
    }

private:
    const Area& area_;
    ByteBuffer buffers_;
    RingCursor cursor_{};
};

Result<> write_records(const Area& area, const TRACE_WRITE_OUT_REQUEST& request, Ring ring, host::FileHandle file) {
    std::string output;
    const auto FLUSH_TRACE_OUTPUT = [&] {
        return checked_output(file.write(std::exchange(output, {})), "write the trace file", request.file_name);
    };
    for (const Record& record : stored_records(ring)) {
        TRY(FORMAT_TRACE_RECORD(area, request.format, record, output));
        if (output.size() >= write_size) TRY(FLUSH_TRACE_OUTPUT());
    }
    return FLUSH_TRACE_OUTPUT();
}

}  // namespace

Result<> WRITE_TRACE_RECORD(Area& area, TRACE_RECORD_REQUEST& request) {
    const Record record = TRY(record_of(area, request));
    if (request.destination == TRACE_TO_DUMP_FILE) return write_to_dump_file(area, record);

    const ByteSpan body = TRY(write_to_storage(area, record));
    if (locates(request)) {
        request.data = body.data();
        request.data_length = static_cast<uint16_t>(record.data.size());
    }
    return {};
}

Result<> WRITE_BUFFERS_TO_FILE(Area& area, TRACE_WRITE_OUT_REQUEST& request) {
    if (request.file_mode > TRACE_FILE_REPLACE) return bad_field(TRACE_BAD_FILE_MODE);
    if (request.format > TRACE_AS_BINARY) return bad_field(TRACE_BAD_OPTION);
    if (is_missing(request.file_name)) return bad_field(TRACE_BAD_AREA);

    const auto mark = TRY(ActivityMark::set(area, Activity::WriteOut));
    if (area.ring().is_unused()) return wrong_state(TRACE_NOTHING_TRACED);
    if (request.file_mode == TRACE_FILE_NEW && host::exists(request.file_name)) return Failure{TRACE_FILE_EXISTS};
    auto output = TRY(checked_output(host::Replacement::begin(request.file_name, host::Privacy::OwnerOnly),
                                     "create the trace file", request.file_name));

    RingCopy copy(area);
    ScopeExit restore([&copy] { copy.restore(); });
    TRY(write_records(area, request, copy.ring(), output.file()));
    TRY(checked_output(output.commit(), "finish the trace file", request.file_name));
    restore.dismiss();
    return {};
}

}  // namespace tellurin::trace
