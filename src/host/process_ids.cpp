// Short process ids. A table in the root's run directory names, for each id, the native process that has or had it.
// The kernel says whether that one still lives, so a killed process gives its id up like any other.
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "base/text.h"
#include "host/drives.h"
#include "host/native.h"
#include "host/process.h"

namespace tellurin::host {
namespace {

constexpr ProcessId highest_id = 4095;

/// Native ids are used again, but not with the same start time. Row 0 holds the id given out last instead.
struct Row {
    int64_t native_id = 0;
    int64_t start_time = 0;

    bool operator==(const Row&) const = default;
};

struct NativeProcess {
    Row row;
    bool ended;
};

// The fields of the kernel's status line of a process, counted from behind its name, which is in parentheses and may
// hold anything.
constexpr size_t state_field = 1;
constexpr size_t parent_field = 2;
constexpr size_t start_time_field = 20;

/// The views point into `line`; there are none when the process does not exist.
std::vector<std::string_view> status_fields(int64_t native_id, std::string& line) {
    line = native::read_plain(concat("/proc/", native_id, "/stat")).value_or("");
    return split(std::string_view(line).substr(line.rfind(')') + 1), ' ');
}

std::optional<NativeProcess> look_up(int64_t native_id) {
    std::string status;
    const auto fields = status_fields(native_id, status);
    if (fields.size() <= start_time_field) return std::nullopt;
    const bool ended = fields[state_field] == "Z" || fields[state_field] == "X";
    return NativeProcess{{native_id, parse_decimal(fields[start_time_field]).value_or(0)}, ended};
}

bool lives(const Row& row) {
    const auto process = row.native_id == 0 ? std::nullopt : look_up(row.native_id);
    return process && !process->ended && process->row == row;
}

File open_table() {
    const auto directory = native::run_directory();
    if (!directory) return File();
    return File(open((*directory + "/processes").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
}

bool write_row(const File& table, ProcessId id, const Row& row) {
    return pwrite(table.number(), &row, sizeof row, static_cast<off_t>(id * sizeof row)) == sizeof row;
}

struct OwnId {
    std::recursive_mutex mutex;
    pid_t process = 0;
    std::string root;
    ProcessId id = 0;
};

/// A process's native id changes only in the child of a fork, which is told.
std::atomic<pid_t> known_native_id = 0;

}  // namespace

int native::own_native_id() {
    static const bool told_of_forks = pthread_atfork(nullptr, nullptr, [] { known_native_id = 0; }) == 0;
    if (!told_of_forks) return getpid();
    if (known_native_id == 0) known_native_id = getpid();
    return known_native_id;
}

int native::parent_of_process(int native_id) {
    std::string status;
    const auto fields = status_fields(native_id, status);
    return fields.size() > parent_field ? static_cast<int>(parse_decimal(fields[parent_field]).value_or(0)) : 0;
}

ProcessId native::id_of_process(int native_id) {
    const auto process = look_up(native_id);
    const File table = open_table();
    if (!process || !table.is_open()) return 0;

    const Exclusively one_writer(table.number());
    std::vector<Row> rows(highest_id + 1);
    if (pread(table.number(), rows.data(), rows.size() * sizeof(Row), 0) < 0) return 0;
    // A parent and its child both ask for the child's id.
    for (ProcessId id = 1; id <= highest_id; ++id) {
        if (rows[id] == process->row) return id;
    }
    for (uint64_t step = 0; step < highest_id; ++step) {
        const auto id = static_cast<ProcessId>((rows[0].native_id + step) % highest_id + 1);
        if (!lives(rows[id])) return write_row(table, id, process->row) && write_row(table, 0, {id}) ? id : 0;
    }
    return 0;
}

ProcessId process_id() {
    const std::string current_root = root();
    auto& own = native::process_state<OwnId>();
    const std::lock_guard lock(own.mutex);
    if (own.id == 0 || own.process != native::own_native_id() || own.root != current_root) {
        own.process = native::own_native_id();
        own.root = current_root;
        own.id = native::id_of_process(own.process);
    }
    return own.id;
}

uint16_t thread_id() {
    static std::atomic<uint16_t> threads = 0;
    thread_local const uint16_t id = ++threads;
    return id;
}

bool is_alive(ProcessId id) {
    Row row;
    if (id == 0 || pread(open_table().number(), &row, sizeof row, static_cast<off_t>(id * sizeof row)) != sizeof row) {
        return false;
    }
    return lives(row);
}

}  // namespace tellurin::host
