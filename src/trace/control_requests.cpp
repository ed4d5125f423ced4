// The requests that the service carries out: they are checked here, and a dump's file is prepared and finished.
#include <algorithm>

#include "host/drives.h"
#include "host/files.h"
#include "trace/activity.h"
#include "trace/requests.h"
#include "trace/service_link.h"

namespace tellurin::trace {
namespace {

constexpr std::string_view name_checker = "NAMECHEK.EXE";

Result<> require_components(const Area& area) {
    if (area.globals().chain_count == 0) return wrong_state(TRACE_NO_COMPONENTS);
    return {};
}

Result<> check_name(const std::string& path) {
    const auto status = TRY(checked(host::run_program(name_checker, {path}), "run a program", name_checker));
    if (status.signal != 0) return system_failure(host::Error::NotAProgram);
    // That the file is open somewhere says nothing against its name.
    if (status.code == 0 || status.code == to_number(host::Error::SharingViolation)) return {};
    return Failure{TRACE_SYSTEM_FAILURE, status.code};
}

struct DumpFile {
    std::string path;
    bool appended_to;  ///< it existed, and what it held must stay
    uint32_t start;
};

host::Result<uint32_t> open_for_dump(const std::string& path, bool keep_contents) {
    const auto disposition = keep_contents ? host::Disposition::OpenOrCreate : host::Disposition::CreateOrTruncate;
    auto file = TRY(
        host::File::open(path, {host::Access::Write, host::Sharing::DenyNone, disposition, host::Privacy::OwnerOnly}));
    const uint64_t size = TRY(file.seek(0, host::Origin::End));
    TRY(file.close());
    if (size > UINT32_MAX) return host::Error::DiskFull;
    return static_cast<uint32_t>(size);
}

/// From here on, records can be written to the file.
Result<DumpFile> VALIDATE_TRACE_FILE_NAME(const Area& area, const TRACE_DUMP_REQUEST& request) {
    const std::string path = TRY(checked(host::full_path(request.file_name), "find the dump file", request.file_name));
    if (path.size() > max_path_length) return system_failure(host::Error::InvalidName);
    const auto info = host::file_info(path);
    if (!info.failed_with(host::Error::FileNotFound)) TRY(checked(info, "find the dump file", path));
    if (info && request.file_mode == TRACE_FILE_NEW) return Failure{TRACE_FILE_EXISTS};

    const bool appended_to = info && request.file_mode == TRACE_FILE_APPEND;
    if (!appended_to) TRY(check_name(path));
    const uint32_t start = TRY(checked_output(open_for_dump(path, appended_to), "open the dump file", path));

    RAS_GLOBALS& globals = area.globals();
    area.shared().dump_file_name.assign_nul_padded(path);
    globals.dump_format = request.format;
    globals.dump_position = start;
    globals.dump_file_full = 0;
    globals.dump_file_name = area.offset_of(&area.shared().dump_file_name);
    return DumpFile{path, appended_to, start};
}

/// Cuts off whatever a failed write has left behind the last whole record.
host::Result<> end_file_at(const std::string& path, uint32_t size) {
    auto file = TRY(host::File::open(path, {.access = host::Access::Write}));
    if (TRY(file.seek(0, host::Origin::End)) != size) TRY(file.resize(size));
    TRY(file.flush());
    return file.close();
}

Result<> take_back(const DumpFile& file) {
    return checked(file.appended_to ? end_file_at(file.path, file.start) : host::delete_file(file.path),
                   "take a dump back", file.path);
}

Result<> FINISH_TRACE_FILE(const Area& area, const TRACE_DUMP_REQUEST& request, const DumpFile& file) {
    // A record that another process is writing just now gets its time, but cannot keep the dump from ending.
    const auto lock = host::hold_lock(dump_file_semaphore, host::long_wait(dump_file_wait));
    RAS_GLOBALS& globals = area.globals();
    const uint32_t end = std::exchange(globals.dump_position, 0);
    const bool full = std::exchange(globals.dump_file_full, 0) != 0;
    globals.dump_file_name = 0;
    globals.dump_format = 0;

    if (!full && end != file.start) {
        return checked_output(end_file_at(file.path, end), "finish the dump file", file.path);
    }
    const auto taken_back = take_back(file);
    if (full) return Failure{TRACE_FILE_FULL};
    return request.file_mode == TRACE_FILE_APPEND ? taken_back : wrong_state(TRACE_NOTHING_DUMPED);
}

}  // namespace

Result<> TRACE_CONTROL(Area& area, TRACE_CONTROL_REQUEST& request) {
    if (request.action > TRACE_ON && request.action != TRACE_RESET) return bad_field(TRACE_BAD_ACTION);
    if (request.all_points > 1) return bad_field(TRACE_BAD_OPTION);
    if (is_missing(request.items, request.item_count)) return bad_field(TRACE_BAD_AREA);
    if (request.buffer_count > TRACE_MAX_BUFFERS) return bad_field(TRACE_TOO_MUCH_STORAGE);
    if (request.data_limit > TRACE_MAX_DATA_LIMIT) return bad_field(TRACE_DATA_LIMIT_TOO_LARGE);
    TRY(require_idle(area));
    TRY(require_components(area));

    const std::span given(request.items, request.item_count);
    std::sort(given.begin(), given.end());
    const auto items = TRY(area.copy_of(given));
    PostedControl copy{{TRACE_SET_TRACING}, request.action,     request.all_points,  request.item_count,
                       items.offset(),      request.data_limit, request.buffer_count};
    std::copy(std::begin(request.reserved), std::end(request.reserved), copy.reserved.begin());
    return post(area, copy);
}

Result<> DUMP_REQUEST(Area& area, TRACE_DUMP_REQUEST& request) {
    if (request.file_mode > TRACE_FILE_APPEND) return bad_field(TRACE_BAD_FILE_MODE);
    if (request.format > TRACE_AS_BINARY) return bad_field(TRACE_BAD_OPTION);
    if (is_missing(request.items, request.item_count) || is_missing(request.file_name))
        return bad_field(TRACE_BAD_AREA);
    TRY(require_components(area));

    const auto items = TRY(area.copy_of(std::span(request.items, request.item_count)));
    const auto mark = TRY(ActivityMark::set(area, Activity::Dump));
    const DumpFile file = TRY(VALIDATE_TRACE_FILE_NAME(area, request));

    PostedDump copy{{TRACE_DUMP},       request.file_mode, request.format,
                    request.item_count, items.offset(),    area.globals().dump_file_name};
    std::copy(std::begin(request.reserved), std::end(request.reserved), copy.reserved.begin());
    const auto dumped = post(area, copy);
    const auto finished = FINISH_TRACE_FILE(area, request, file);
    return dumped ? finished : dumped;
}

Result<> END_TRACE_SERVICE(Area& area, TRACE_REQUEST&) {
    const auto answer = post(area, PostedHead{TRACE_END_SERVICE});
    if (!answer && answer.error().primary == TRACE_SERVICE_ENDED) return {};
    return answer;
}

}  // namespace tellurin::trace
