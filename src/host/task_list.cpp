/*
 * Keeps the Task List as a fixed table in a shared segment, and the list of startable programs in
 * an INI file. Each TaskList method locks the table's mutex for its whole pass over the slots, so
 * processes see whole entries. Nothing is tidied when a process dies: its slot simply stops
 * counting as in use.
 */
#include "host/task_list.h"

#include <algorithm>
#include <mutex>

#include "base/dbcs.h"
#include "base/fields.h"
#include "base/text.h"
#include "host/files.h"
#include "host/ini_file.h"
#include "host/semaphore.h"

namespace tellurin::host {

namespace {

constexpr std::string_view program_list = R"(C:\VNT\PROGRAMS.INI)";
constexpr std::string_view programs = "PROGRAMS";

struct Slot {
    TaskList::Handle handle;  ///< 0 while the slot is free
    ProcessId process;
    bool visible;
    Text<TaskList::max_title_length> title;

    // A dead process's slot keeps its handle but counts as free, so `add` may reuse it.
    bool in_use() const { return handle != 0 && is_alive(process); }
};

// Lives in shared memory that starts as zeros, which already means free slots and a last handle of
// 0; only the mutex needs initializing. The first entry thus gets handle 1.
struct Table {
    SharedMutex mutex;
    TaskList::Handle last_handle;
    Slot slots[TaskList::max_entries];

    template <class Predicate>
    Slot* find(Predicate predicate) {
        Slot* slot = std::find_if(std::begin(slots), std::end(slots), predicate);
        return slot == std::end(slots) ? nullptr : slot;
    }

    Slot* entry(TaskList::Handle handle) {
        return find([handle](const Slot& slot) { return slot.handle == handle && slot.in_use(); });
    }
};

// Finds the entry and changes it under one lock, so the slot cannot be given to another entry in
// between. `change` must not keep the reference.
template <class Change>
Result<> change_entry(const SharedSegment& segment, TaskList::Handle handle, Change change) {
    auto& table = segment.as<Table>();
    const std::lock_guard lock(table.mutex);
    Slot* slot = table.entry(handle);
    if (!slot) return Error::InvalidHandle;
    change(*slot);
    return {};
}

}  // namespace

Result<TaskList> TaskList::open() {
    return TaskList(TRY(SharedSegment::open_or_create(R"(\SHAREMEM\TASKLIST)", sizeof(Table), [](ByteSpan bytes) {
        reinterpret_cast<Table*>(bytes.data())->mutex.initialize();
    })));
}

std::vector<TaskList::Entry> TaskList::entries() const {
    auto& table = segment_.as<Table>();
    const std::lock_guard lock(table.mutex);
    std::vector<Entry> entries;
    for (const Slot& slot : table.slots) {
        if (slot.in_use()) entries.push_back({slot.handle, slot.process, slot.visible, concat(slot.title.until_nul())});
    }
    return entries;
}

Result<TaskList::Handle> TaskList::add(std::string_view title) {
    auto& table = segment_.as<Table>();
    const std::lock_guard lock(table.mutex);
    Slot* slot = table.find([](const Slot& candidate) { return !candidate.in_use(); });
    if (!slot) return Error::NotEnoughMemory;
    *slot = {++table.last_handle, process_id(), true, {}};
    // The title is limited to whole characters, so that a double-byte one is not cut in half at
    // the end.
    slot->title.assign_nul_padded(whole_characters(title, max_title_length));
    return slot->handle;
}

Result<> TaskList::set_visible(Handle handle, bool visible) {
    return change_entry(segment_, handle, [visible](Slot& slot) { slot.visible = visible; });
}

Result<> TaskList::remove(Handle handle) {
    // A zero handle is enough to free the slot; `add` overwrites the other fields.
    return change_entry(segment_, handle, [](Slot& slot) { slot.handle = 0; });
}

Result<bool> has_program_entry(std::string_view path) {
    if (!TRY(is_present(program_list))) return false;
    return TRY(IniFile::open(program_list)).get(programs, DBCS_STRUPR(path)).has_value();
}

Result<> add_program_entry(std::string_view path, std::string_view title) {
    auto list = TRY(IniFile::open(program_list));
    // The key is folded just as has_program_entry folds it, or the lookup would miss it.
    list.set(programs, DBCS_STRUPR(path), title);
    return list.save();
}

}  // namespace tellurin::host
